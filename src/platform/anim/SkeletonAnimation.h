// A skeletal rig on a scene object: it plays animations on its skeleton every frame and
// draws the attachments of its skin, slot by slot in drawing order, all at its own
// sorting layer and order (so a rig sorts against other renderers as one picture).
//
// One pose update (LateUpdate, after the game's updates and the tweens):
//   1. the tracks move on by the frame time times `timeScale`;
//   2. the skeleton takes the setup pose plus the tracks' offsets;
//   3. UpdateLocal is raised: listeners change bones' local poses here (the game's
//      steering swing), and what they set holds for this frame's drawing;
//   4. skeleton-space transforms are made from the local poses;
//   5. UpdateComplete is raised: followers read bone transforms here.
// A pose update allocates nothing.
#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Signal.h"
#include "platform/render/Renderer.h"

namespace reef {

class SkeletonAnimation : public Renderer {
public:
    float timeScale = 1;
    Signal<SkeletonAnimation&> UpdateLocal;
    Signal<SkeletonAnimation&> UpdateComplete;

    // Makes the skeleton and its animation state for the rig (the setup pose, default
    // skin, no animation playing).
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }

    Skeleton& skeleton() { return *skeleton_; }
    const Skeleton& skeleton() const { return *skeleton_; }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    // Switches skin; false when the rig has none of that name (nothing changes).
    bool SetSkin(std::string_view skinName);
    // Shorthand for state().SetAnimation.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    Bone* FindBone(std::string_view boneName);

    // One pose update of dt seconds (LateUpdate runs it with the frame time).
    void UpdatePose(float dt);
    int poseUpdates() const { return poseUpdates_; }

    // The bone's transform in the scene: the object's world transform times the bone's.
    Affine2 BoneToWorld(const Bone& bone) const;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

protected:
    void LateUpdate() override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    int poseUpdates_ = 0;
};

}  // namespace reef

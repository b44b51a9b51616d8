// The pose of one copy of a rig: each bone's local transform (which animations and game
// code write) and its transform in skeleton space (which drawing and followers read), and
// the skin in use. Allocates only when made.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/SkeletonData.h"

namespace reef {

struct Bone {
    // Local pose, relative to the parent bone (degrees for the rotation).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space transform, valid after Skeleton::UpdateWorldTransform.
    Affine2 world;
    int parent = -1;
    int index = 0;

    Vector2 worldPosition() const { return {world.tx, world.ty}; }
    // The bone's +x axis angle in skeleton space, degrees.
    float worldRotation() const;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Every bone back to its setup pose.
    void SetToSetupPose();
    // Skeleton-space transforms from the local poses, parents first.
    void UpdateWorldTransform();

    size_t boneCount() const { return bones_.size(); }
    Bone& bone(size_t index) { return bones_[index]; }
    const Bone& bone(size_t index) const { return bones_[index]; }
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;

    // Switches to the named skin; false (the skin stays as it was) when there is none.
    bool SetSkin(std::string_view skinName);
    const SkinData* skin() const { return skin_; }
    // The attachment the slot shows: the skin's, else the default skin's; nullptr for none.
    const AttachmentData* AttachmentOf(size_t slot) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    const SkinData* skin_ = nullptr;
};

}  // namespace reef

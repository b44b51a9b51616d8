// The animator-state behaviour that starts a skeletal animation: on entering its state
// it finds the skeletal animation among the animator's children (the animator's own
// object included) and plays `animationName` on `track`, looping, with time scale
// `speed`. The rig found first is remembered.
#pragma once

#include <string>

#include "platform/anim/Animator.h"

namespace reef {

class SkeletonAnimation;

class SpineAnimation : public StateMachineBehaviour {
public:
    SpineAnimation() = default;
    SpineAnimation(std::string name, float speed_ = 1, int track_ = 0)
        : animationName(std::move(name)), speed(speed_), track(track_) {}

    std::string animationName;
    float speed = 1;
    int track = 0;
    // Seconds of cross-fade from what the track played before; negative: the rig's default.
    float mixDuration = -1;

    void OnStateEnter(Animator& animator, const AnimatorState& state) override;

private:
    SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace reef

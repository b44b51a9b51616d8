// The easing curves of tweens: each maps the linear progress t in [0, 1] onto the
// eased progress (0 at t = 0, 1 at t = 1; back and elastic overshoot in between).
#pragma once

#include <cstdint>

namespace reef {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress of `t` (clamped to [0, 1]).
float EaseEvaluate(Ease ease, float t);

// The overshoot of the back eases (how far out-back swings past its end).
inline constexpr float kEaseBackOvershoot = 1.70158f;

}  // namespace reef

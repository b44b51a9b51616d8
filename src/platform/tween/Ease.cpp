/*
 * Turns linear progress into eased progress. EaseEvaluate clamps its input, then picks a closed
 * formula by curve. Bounce and elastic are written once as out curves: the in form is 1 - Out(1 -
 * t), and the in-out form joins a half-size copy of each at t = 0.5. Nothing is stored between
 * calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace reef {

namespace {

// Four parabolas with one steepness. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75, and each later one dips to its added constant and returns to 1, so the pieces meet without
// a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic eases: a damped sine with a period of 0.3 of the tween.
constexpr float kElasticPeriod = 0.3f;

float OutElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so the ends are pinned to land exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float c = 2 * kPi / kElasticPeriod;
    return math::Exp2(-10 * t) * math::Sin((t - kElasticPeriod / 4) * c) + 1;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float s = kEaseBackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - math::Cos(t * kPi / 2);
        case Ease::OutSine: return math::Sin(t * kPi / 2);
        case Ease::InOutSine: return 0.5f * (1 - math::Cos(kPi * t));
        // Without the test, t = 0 would give 2^-10, a small jump at the start.
        case Ease::InExpo: return t <= 0 ? 0.0f : math::Exp2(10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - math::Exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? 0.5f * math::Exp2(20 * t - 10) : 1 - 0.5f * math::Exp2(-20 * t + 10);
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, so the larger overshoot keeps the swing near 10%, as in
            // the one-sided back curves.
            constexpr float s2 = s * 1.525f;
            if (t < 0.5f) { float u = 2 * t; return 0.5f * u * u * ((s2 + 1) * u - s2); }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InElastic: return 1 - OutElastic(1 - t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * (1 - OutElastic(1 - 2 * t)) : 0.5f * OutElastic(2 * t - 1) + 0.5f;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    return t;
}

}  // namespace reef

/*
 * Builds key lists sorted by time and evaluates them as cubic Hermite segments. Evaluate's search
 * relies on the order that AddKey keeps.
 */
#include "platform/ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace reef {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    // One key holding the end value avoids dividing by a zero time span.
    if (t0 == t1) {
        c.AddKey(t0, v1);
        return c;
    }
    // From (0, 0) to (2, 10) the slope is 5; with that tangent at both ends the cubic becomes a
    // straight line.
    float slope = (v1 - v0) / (t1 - t0);
    c.AddKey({t0, v0, 0, slope});
    c.AddKey({t1, v1, slope, 0});
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.AddKey({t0, v0, 0, 0});
    if (t1 != t0) c.AddKey({t1, v1, 0, 0});
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve c;
    c.AddKey({t0, value, 0, 0});
    if (t1 != t0) c.AddKey({t1, value, 0, 0});
    return c;
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with the time of an existing one goes after it, so two keys at one time make a jump.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::MakeLinear() {
    for (size_t i = 0; i + 1 < keys_.size(); ++i) {
        float dt = keys_[i + 1].time - keys_[i].time;
        // Keys at the same time get slope 0 instead of a division by zero.
        float slope = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
        keys_[i].outTangent = slope;
        keys_[i + 1].inTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`; the two returns above ensure that it has a key before
    // it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // With flat tangents from 0 to 10, a quarter of the way gives 1.5625 and halfway gives 5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace reef

/*
 * Stores one curve per pair of path and property, and writes all the curves' values at a given
 * time straight into the objects they name. The clip keeps no playback state, so one clip can
 * serve several players.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace reef {

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // Must come before the curve is moved into a binding below.
    length_ = std::max(length_, curve.lastTime());
    for (Binding& b : bindings_)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    bindings_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const Binding& b : bindings_) {
        // Paths are looked up again on each sample, so no object pointers are kept between calls.
        // A path that finds nothing is skipped and the other bindings still apply.
        GameObject* target = b.path.empty() ? &root : root.Find(b.path);
        if (!target) continue;
        float v = b.curve.Evaluate(time);
        switch (b.property) {
            case AnimatedProperty::PositionX: target->localPosition.x = v; break;
            case AnimatedProperty::PositionY: target->localPosition.y = v; break;
            case AnimatedProperty::PositionZ: target->localPosition.z = v; break;
            case AnimatedProperty::RotationX: target->localEulerAngles.x = v; break;
            case AnimatedProperty::RotationY: target->localEulerAngles.y = v; break;
            case AnimatedProperty::RotationZ: target->localEulerAngles.z = v; break;
            case AnimatedProperty::ScaleX: target->localScale.x = v; break;
            case AnimatedProperty::ScaleY: target->localScale.y = v; break;
            case AnimatedProperty::ScaleZ: target->localScale.z = v; break;
            case AnimatedProperty::GroupAlpha:
                // Without a canvas group on the target, the value is dropped.
                if (auto* g = target->GetComponent<ui::CanvasGroup>()) g->alpha = v;
                break;
        }
    }
}

}  // namespace reef

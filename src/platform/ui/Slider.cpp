/*
 * Keeps a value in its range and mirrors it in the anchors of the fill and handle. Pointer input
 * becomes a fraction of the slider's rectangle, controller input a step, and both end in Set,
 * which limits, stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would compare as changed on every call, so it becomes the lower limit.
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Redrawn even for an equal value, since the limits may have changed; value_ is stored before
    // listeners run.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    if (fillRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        // At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (reversed()) (axis ? mn.y : mn.x) = 1 - t;
        else (axis ? mx.y : mx.x) = t;
        fillRect->SetAnchors(mn, mx);
        fillRect->sizeDelta = {0, 0};
        fillRect->anchoredPosition = {0, 0};
    }
    if (handleRect) {
        // Equal anchors along the axis leave the handle's length to its own sizeDelta.
        float at = reversed() ? 1 - t : t;
        Vector2 mn{0, 0}, mx{1, 1};
        (axis ? mn.y : mn.x) = at;
        (axis ? mx.y : mx.x) = at;
        handleRect->SetAnchors(mn, mx);
        handleRect->anchoredPosition = {0, 0};
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area || !IsInteractable()) return;
    Vector2 local = area->ScreenToLocal(screen);
    const Rect& r = area->rect();
    // Local points are relative to the pivot, hence the subtraction: with x from -100 to 100, a
    // press at 50 gives 0.75.
    float t = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

bool Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
    return true;
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

bool Slider::OnMove(MoveDirection dir) {
    if (!IsInteractable()) return false;
    bool along = vertical() ? (dir == MoveDirection::Up || dir == MoveDirection::Down)
                            : (dir == MoveDirection::Left || dir == MoveDirection::Right);
    if (!along) return false;
    float sign = (dir == MoveDirection::Right || dir == MoveDirection::Up) ? 1.0f : -1.0f;
    if (reversed()) sign = -sign;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * keyStep;
    SetValue(value_ + sign * step);
    // Also true at either end of the range, so navigation does not leave the slider.
    return true;
}

}  // namespace reef::ui

/*
 * Scrolls by changing the content's anchoredPosition. Drags, the wheel, inertia and
 * SetNormalizedPosition all go through ScrollBy, which clamps the move and reports a real change.
 * A drag also builds up velocity_, which Update spends and decays once dragging_ is cleared.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

// Repeats the size and pivot arithmetic of RectTransform::ComputeLayout with the view as parent,
// so several moves in one frame each see the previous one.
Rect ScrollRect::ContentBounds() const {
    if (!content) return {};
    Rect view = ViewBounds();
    float w = view.width * (content->anchorMax.x - content->anchorMin.x) + content->sizeDelta.x;
    float h = view.height * (content->anchorMax.y - content->anchorMin.y) + content->sizeDelta.y;
    Vector2 p = content->PivotInParent(view);
    return {p.x - content->pivot.x * w, p.y - content->pivot.y * h, w, h};
}

float ScrollRect::CanvasScale() const {
    RectTransform* v = View();
    if (!v) return 1;
    const Affine2& m = v->worldMatrix();
    // The root of the determinant is the uniform scale (a factor of 2 on both axes gives 4, then
    // 2). The fallback of 1 keeps the division in OnDrag valid.
    float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return s > 1e-4f ? s : 1;
}

void ScrollRect::Clamp() {
    if (!content) return;
    Rect view = ViewBounds(), c = ContentBounds();
    Vector2 d{0, 0};
    // Content that fits is pinned to the left edge, and below to the top edge; larger content is
    // only pulled back when it leaves a gap.
    if (c.width <= view.width) d.x = view.x - c.x;
    else if (c.x > view.x) d.x = view.x - c.x;
    else if (c.xMax() < view.xMax()) d.x = view.xMax() - c.xMax();
    if (c.height <= view.height) d.y = view.yMax() - c.yMax();
    else if (c.yMax() < view.yMax()) d.y = view.yMax() - c.yMax();
    else if (c.y > view.y) d.y = view.y - c.y;
    // Only the axes that scroll are held in place.
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d.x != 0) velocity_.x = 0;
    if (d.y != 0) velocity_.y = 0;
    content->anchoredPosition += d;
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!content) return;
    Vector2 before = content->anchoredPosition;
    if (horizontal) content->anchoredPosition.x += delta.x;
    if (vertical) content->anchoredPosition.y += delta.y;
    Clamp();
    // Compared after clamping, so pushing against an end raises no event.
    if (content->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view = ViewBounds(), c = ContentBounds();
    Vector2 p{0, 0};
    if (c.width > view.width) p.x = Mathf::Clamp01((view.x - c.x) / (c.width - view.width));
    // With a view of 0 to 100 and content 300 high, content y -200 gives 1 (top) and 0 gives 0
    // (bottom). Content that fits reports the top, as Clamp places it.
    p.y = c.height > view.height ? Mathf::Clamp01((view.y - c.y) / (c.height - view.height)) : 1;
    return p;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content) return;
    Rect view = ViewBounds(), c = ContentBounds();
    Vector2 target{c.x, c.y};
    if (c.width > view.width) target.x = view.x - Mathf::Clamp01(p.x) * (c.width - view.width);
    if (c.height > view.height) target.y = view.y - Mathf::Clamp01(p.y) * (c.height - view.height);
    ScrollBy({target.x - c.x, target.y - c.y});
}

bool ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content || (!horizontal && !vertical)) return false;
    dragging_ = true;
    velocity_ = {};
    return true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    float s = CanvasScale();
    Vector2 d = e.delta / s;
    ScrollBy(d);
    float dt = Time::unscaledDeltaTime();
    // Averaging with the previous velocity smooths uneven pointer steps; a zero dt is skipped
    // because of the division.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

bool ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return false;
    Vector2 d = e.scrollDelta * scrollSensitivity;
    if (vertical && !horizontal) d = {0, -d.y};  // wheel away from the user shows what is above
    ScrollBy(d);
    return true;
}

void ScrollRect::Update() {
    if (dragging_ || !inertia || !content) return;
    // Exponential decay never reaches zero, so anything under one unit per second is stopped here.
    if (velocity_.SqrMagnitude() < 1) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    ScrollBy(velocity_ * dt);
    // The power makes decay independent of frame rate: two half-second steps slow it as much as
    // one full second.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace reef::ui

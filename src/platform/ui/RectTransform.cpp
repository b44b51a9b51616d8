/*
 * Turns anchors, pivot and size delta into a rectangle around the pivot and a matrix to canvas
 * space. ComputeLayout does this from the parent's results, so parents must be computed before
 * their children, and it keeps those inputs for LocalPositionForScreenPoint to invert later.
 * Separately, parts() caches the object's UI components behind a hash of their addresses.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"

namespace reef::ui {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
}

// Inverse of offsetMin() and offsetMax() for the current pivot. With pivot 0.5, offsets 10 and -10
// give a size delta of -20 and position 0, so a 200 wide stretched parent yields a 180 wide box.
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

const UiParts& RectTransform::parts() {
    const GameObject& go = gameObject();
    // The count and the addresses of the components: cheap to take every frame.
    uintptr_t signature = go.componentCount() * 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < go.componentCount(); ++i)
        signature ^= reinterpret_cast<uintptr_t>(go.GetComponentAt(i)) + (signature << 6) + (signature >> 2);
    if (signature == partsSignature_) return parts_;
    partsSignature_ = signature;
    // Start from empty slots so no pointer to a removed component survives. The first component of
    // a kind wins, and graphics beyond kMaxGraphics are left out.
    parts_ = UiParts{};
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (parts_.graphicCount < UiParts::kMaxGraphics) parts_.graphics[parts_.graphicCount++] = g;
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (!parts_.selectable) parts_.selectable = s;
        } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
            if (!parts_.layout) parts_.layout = l;
        } else if (auto* m = dynamic_cast<RectMask*>(c)) {
            if (!parts_.mask) parts_.mask = m;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
            if (!parts_.group) parts_.group = cg;
        }
    }
    return parts_;
}

// Takes the extremes of all four corners, since rotation can make any of them the outermost: a
// 100x20 box turned by 90 degrees has 20x100 bounds.
Rect RectTransform::worldRect() const {
    Vector2 c[4] = {world_.Apply({rect_.x, rect_.y}), world_.Apply({rect_.xMax(), rect_.y}),
                    world_.Apply({rect_.x, rect_.yMax()}), world_.Apply({rect_.xMax(), rect_.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::PivotInParent(const Rect& parentRect) const {
    Vector2 aMin{parentRect.x + parentRect.width * anchorMin.x, parentRect.y + parentRect.height * anchorMin.y};
    Vector2 aMax{parentRect.x + parentRect.width * anchorMax.x, parentRect.y + parentRect.height * anchorMax.y};
    // The pivot picks a point between the anchors: in a 200 wide parent, anchors 0.25 and 0.75
    // span 50 to 150, so pivot 0.5 gives 100.
    Vector2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    return reference + anchoredPosition;
}

void RectTransform::ComputeLayout(const Rect& parentRect, const Affine2& parentWorld, int64_t frame) {
    float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    rect_ = {-pivot.x * w, -pivot.y * h, w, h};
    const GameObject& go = gameObject();
    Vector2 place = PivotInParent(parentRect) + go.localPosition.xy();
    // LocalMatrix carries the object's own offset; the layout's place replaces its translation.
    Affine2 local = go.LocalMatrix();
    // Rotation and scale stay in the matrix; the local position is already part of `place`.
    local.tx = place.x;
    local.ty = place.y;
    world_ = parentWorld * local;
    parentRect_ = parentRect;
    parentWorld_ = parentWorld;
    layoutFrame_ = frame;
}

// Undoes the placement in ComputeLayout, so it needs an earlier ComputeLayout call; z is kept.
Vector3 RectTransform::LocalPositionForScreenPoint(Vector2 screenYUp) const {
    Vector2 inParent = parentWorld_.Inverse().Apply(screenYUp);
    Vector2 offset = inParent - PivotInParent(parentRect_);
    return {offset.x, offset.y, gameObject().localPosition.z};
}

}  // namespace reef::ui

// The layout box of a UI element. Its rectangle is placed inside the parent's rectangle
// by anchors (fractions of the parent's size), a pivot (the point of its own rectangle
// that sits on the anchored position) and a size delta (size beyond the anchors' span).
//
// The object's own local position, angles and scale are applied on top of that, around
// the pivot, so transitions and animators can move, turn and scale a widget from its
// laid-out place (local position (0, 0, 0) is "where the layout put it").
//
// Canvas space is screen pixels, origin bottom-left, y up; the canvas system fills in
// the world matrix and rectangles each layout pass.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef::ui {

class Graphic;
class Selectable;
class LayoutGroup;
class RectMask;
class CanvasGroup;

// The UI components of one object, found once instead of by type every frame.
struct UiParts {
    static constexpr int kMaxGraphics = 4;
    Graphic* graphics[kMaxGraphics] = {};
    int graphicCount = 0;
    Selectable* selectable = nullptr;
    LayoutGroup* layout = nullptr;
    RectMask* mask = nullptr;
    CanvasGroup* group = nullptr;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Shorthands for building trees.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    void SetAnchor(Vector2 both) { anchorMin = anchorMax = both; }
    // Fill the parent, inset by the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
    Vector2 offsetMax() const {
        return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsets(Vector2 min, Vector2 max);

    // ---- results of the last layout pass ----
    // The rectangle in the element's own space (the pivot at the origin).
    const Rect& rect() const { return rect_; }
    Vector2 size() const { return {rect_.width, rect_.height}; }
    // Own space -> canvas (screen) space, y up.
    const Affine2& worldMatrix() const { return world_; }
    // Bounds of the rectangle in screen pixels (y up).
    Rect worldRect() const;
    Vector2 ScreenToLocal(Vector2 screenYUp) const { return world_.Inverse().Apply(screenYUp); }
    Vector2 LocalToScreen(Vector2 local) const { return world_.Apply(local); }
    bool ContainsScreenPoint(Vector2 screenYUp) const { return rect_.Contains(ScreenToLocal(screenYUp)); }
    // Centre of the rectangle in screen pixels (y up).
    Vector2 worldCenter() const { return world_.Apply(rect_.center()); }
    int64_t layoutFrame() const { return layoutFrame_; }
    // Where the pivot is on screen (y up), and the local position that would put it at
    // `screen`: what "fly to that icon" effects tween to.
    Vector2 screenPosition() const { return {world_.tx, world_.ty}; }
    Vector3 LocalPositionForScreenPoint(Vector2 screenYUp) const;

    // The object's graphics, control, layout group, mask and canvas group (looked up
    // again whenever the object's set of components changes).
    const UiParts& parts();

    // Computes rect and world matrix from the parent's results (the canvas system calls
    // this top-down; tests and tools may call it on a single element).
    void ComputeLayout(const Rect& parentRect, const Affine2& parentWorld, int64_t frame);
    // The place of the pivot in the parent's space, before the object's own offset.
    Vector2 PivotInParent(const Rect& parentRect) const;
    // Sets the results directly (the canvas root).
    void SetLayoutResult(const Rect& rect, const Affine2& world, int64_t frame) {
        rect_ = rect;
        world_ = world;
        layoutFrame_ = frame;
    }

private:
    Rect rect_;
    Affine2 world_;
    Rect parentRect_;
    Affine2 parentWorld_;
    UiParts parts_;
    uintptr_t partsSignature_ = 0;
    int64_t layoutFrame_ = -1;
};

}  // namespace reef::ui

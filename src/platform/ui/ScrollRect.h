// A scroll view: its content (a child of the viewport) moves under drags, the wheel
// and a little inertia, clamped so the content never leaves the viewport. Put a
// RectMask on the viewport to clip the content.
#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class RectTransform;

class ScrollRect : public UiBehaviour {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;   // nullptr: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;     // velocity left after one second
    float scrollSensitivity = 40;        // canvas units per wheel step
    UiEvent<Vector2> onValueChanged;

    // 0..1 each axis; vertical 1 is the top, horizontal 0 the left edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Moves the content by delta canvas units (clamped).
    void ScrollBy(Vector2 delta);

    bool OnPointerDown(PointerEventData&) override { velocity_ = {}; return false; }
    bool OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    bool OnScroll(PointerEventData& e) override;

    // Content bounds in the viewport's space, from the current settings (not waiting
    // for a layout pass).
    Rect ContentBounds() const;
    Rect ViewBounds() const;

protected:
    void Update() override;

private:
    RectTransform* View() const;
    void Clamp();
    float CanvasScale() const;
    Vector2 velocity_;
    bool dragging_ = false;
};

}  // namespace reef::ui

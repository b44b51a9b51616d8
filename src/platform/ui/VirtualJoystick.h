// The on-screen stick: pressing its background takes the pointer, dragging moves the
// handle within the background's radius, and Direction reports the deflection with
// each axis in -1..1. isOnHandle is true from the press until the release; releasing
// re-centres the handle and zeroes the direction.
#pragma once

#include "platform/ui/PointerEvents.h"

namespace reef::ui {

class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

class VirtualJoystick : public UiBehaviour {
public:
    RectTransform* background = nullptr;  // nullptr: this object's rectangle
    RectTransform* handle = nullptr;
    float handleRange = 1;     // how far the handle travels, in background radii
    float deadZone = 0;        // deflections below this read as zero
    AxisOptions axisOptions = AxisOptions::Both;

    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool isOnHandle = false;

    bool OnPointerDown(PointerEventData& e) override;
    bool OnBeginDrag(PointerEventData&) override { return true; }
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool WantsImmediateDrag() const override { return true; }

protected:
    RectTransform* Background() const;

private:
    Vector2 input_;
};

}  // namespace reef::ui

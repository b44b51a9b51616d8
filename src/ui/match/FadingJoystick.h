// The match's joystick: its object is a touch zone (the left part of the screen); the
// stick's background jumps to wherever a finger lands in it, shows at full opacity
// while held and fades back to PercentFade when let go. When the zone changes shape (a
// turned phone) the background left where the last finger was is brought back inside.
#pragma once

#include <functional>

#include "platform/ui/VirtualJoystick.h"

namespace reef::ui {

class CanvasGroup;

class FadingJoystick : public VirtualJoystick {
public:
    float PercentFade = 0.35f;
    CanvasGroup* bgCanvasGroup = nullptr;
    // Told of every press (the tutorial starts its steering practice on it).
    std::function<void()> onPressed;

    bool OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* zone_ = nullptr;  // this object's, the touch zone
    bool placedByPress_ = false;
    Vector2 zoneSize_;
};

}  // namespace reef::ui

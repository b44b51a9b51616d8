// The desktop's hands on the player's fish: the arrow keys or WASD, or a controller's
// left stick, steer; Space or Shift, or a controller's A button or right trigger, rush.
// They reach the fish through the same SetMove and Rush calls as the on-screen
// joystick and rush button.
//
// The pointer path instead (the fish swims towards the pointer, the button held
// rushes) is the web build's on a computer; elsewhere the `mouse_control` setting
// switches it on.
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace reef {

class Input;

struct DesktopControls {
    static constexpr float kTriggerPressed = 0.5f;

    // The steering direction (unit length) or zero when nothing steers.
    static Vector2 Direction(const Input& input);
    static bool RushHeld(const Input& input);

    // Whether the match steers by pointer: a web build on a device that is not a phone
    // or tablet, or the setting "on" (also "true", "yes", "1"; any case).
    static bool UseMouseControl(bool webBuild, bool mobileDevice, std::string_view setting);
    // The same for this run: the web-host flow (with the host's answer to "is this a
    // phone") and the settings in use.
    static bool UseMouseControl();
};

}  // namespace reef

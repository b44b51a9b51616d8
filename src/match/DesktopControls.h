// The desktop's hands on the player's fish: the arrow keys or WASD, or a controller's
// left stick, steer; Space or Shift, or a controller's A button or right trigger, rush.
// They reach the fish through the same SetMove and Rush calls as the on-screen
// joystick and rush button.
#pragma once

#include "platform/core/Math.h"

namespace reef {

class Input;

struct DesktopControls {
    static constexpr float kTriggerPressed = 0.5f;

    // The steering direction (unit length) or zero when nothing steers.
    static Vector2 Direction(const Input& input);
    static bool RushHeld(const Input& input);
};

}  // namespace reef

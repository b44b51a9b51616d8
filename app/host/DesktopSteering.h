// Steering the player's fish on a desktop until the on-screen joystick arrives: the
// arrow keys or WASD, a game controller's left stick, or holding the left mouse button
// towards where the fish should swim. Space, the right mouse button or the
// controller's south button rushes.
#pragma once

#include "platform/core/Component.h"

namespace reef {

class StandInHud;

class DesktopSteering : public Component {
public:
    StandInHud* hud = nullptr;

protected:
    void Update() override;

private:
    bool rushing_ = false;
};

}  // namespace reef

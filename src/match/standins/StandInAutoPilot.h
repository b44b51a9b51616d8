// The headless pilot of the player's fish: it holds the HUD joystick towards the
// nearest pick-up and away from the borders.
#pragma once

#include "match/Pilot.h"
#include "platform/core/Component.h"

namespace reef {

class PlayerController;
class StandInHud;

class StandInAutoPilot : public Component {
public:
    // Connects the pilot to the HUD's joystick.
    void Attach(StandInHud* hud, PlayerController* player);

private:
    Pilot pilot_;
    PlayerController* player_ = nullptr;
};

}  // namespace reef

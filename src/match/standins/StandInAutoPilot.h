// The headless pilot of the player's fish: it holds the HUD joystick towards a fish it
// may kill when one is near (rushing at it from close by, energy allowing), otherwise
// towards the nearest pick-up and away from the borders.
#pragma once

#include "match/Pilot.h"
#include "platform/core/Component.h"

namespace reef {

class PlayerController;
class IGamePlayHud;

class StandInAutoPilot : public Component {
public:
    static constexpr float kHuntRange = 6;
    static constexpr float kHuntEnergyShare = 0.3f;
    static constexpr float kRushRange = 2.5f;

    // Connects the pilot to the HUD's joystick.
    void Attach(IGamePlayHud* hud, PlayerController* player);

protected:
    // Presses and releases the HUD's rush button.
    void Update() override;

private:
    Vector2 Steer();
    Pilot pilot_;
    Prey prey_;
    PlayerController* player_ = nullptr;
    IGamePlayHud* hud_ = nullptr;
    bool rushHeld_ = false;
};

}  // namespace reef

// The player's fish: steered from a joystick, it reports its energy to the HUD and its
// points to the ranking.
#pragma once

#include "match/FishBehavior.h"

namespace reef {

class PlayerController : public FishBehavior {
public:
    // A held handle with a deflection turns the fish; a released stick keeps the
    // last direction, so the fish swims on.
    void SetMove(Vector2 direction, bool isOnHandle);
    void UpdateEnergy(float value) override;
    void UpdatePoint(int point) override;
    void Rush(bool isActive) override;
    void CollectShushi() override;
    void Show(bool shown);
};

}  // namespace reef

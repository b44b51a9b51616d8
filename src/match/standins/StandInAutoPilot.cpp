/*
 * Steers the player's fish without a human. The HUD calls Steer for a direction, which heads for
 * prey when energy allows, and Update holds rush while that prey is close.
 */
#include "match/standins/StandInAutoPilot.h"

#include "match/PlayerController.h"
#include "match/ui/IGamePlayHud.h"

namespace reef {

void StandInAutoPilot::Attach(IGamePlayHud* hud, PlayerController* player) {
    player_ = player;
    hud_ = hud;
    if (!hud) return;
    hud->SetPilot([this]() -> Vector2 { return Steer(); });
}

Vector2 StandInAutoPilot::Steer() {
    prey_ = {};
    if (!player_ || !player_->isInited || player_->isDead) return {};
    if (player_->EnergyFraction() >= kHuntEnergyShare) prey_ = pilot_.FindPrey(*player_, kHuntRange);
    if (prey_) return prey_.at - player_->curPosition;
    return pilot_.Steer(player_->curPosition);
}

void StandInAutoPilot::Update() {
    if (!hud_ || !player_) return;
    bool want = prey_ && prey_.distance < kRushRange && player_->isInited && !player_->isDead;
    // Only changes reach the HUD: one press when rushing starts, one release when it ends.
    if (want == rushHeld_) return;
    rushHeld_ = want;
    hud_->PressRush(want);
}

}  // namespace reef

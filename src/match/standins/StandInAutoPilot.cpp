#include "match/standins/StandInAutoPilot.h"

#include "match/PlayerController.h"
#include "match/standins/StandInHud.h"

namespace reef {

void StandInAutoPilot::Attach(StandInHud* hud, PlayerController* player) {
    player_ = player;
    if (!hud) return;
    hud->pilot = [this]() -> Vector2 {
        if (!player_ || !player_->isInited || player_->isDead) return {};
        return pilot_.Steer(player_->curPosition);
    };
}

}  // namespace reef

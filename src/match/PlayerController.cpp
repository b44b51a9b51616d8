#include "match/PlayerController.h"

#include <cmath>

#include "core/Utils.h"
#include "match/GamePlayManager.h"
#include "match/ui/IMatchAudio.h"
#include "platform/core/GameObject.h"

namespace reef {

void PlayerController::SetMove(Vector2 direction, bool isOnHandle) {
    if (!isOnHandle || direction.SqrMagnitude() <= 0) return;
    Move(direction, Utils::ToAngle(direction));
}

void PlayerController::UpdateEnergy(float value) {
    FishBehavior::UpdateEnergy(value);
    if (GamePlayManager* gm = GamePlayManager::Instance)
        gm->UpdatePlayerEnergy(static_cast<int>(std::trunc(CurEnergy)), MaxEnergy());
}

void PlayerController::UpdatePoint(int point) {
    FishBehavior::UpdatePoint(point);
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NotifyPointChanged(Data.Id, Data.Point);
}

void PlayerController::Rush(bool isActive) {
    bool was = isRushing;
    FishBehavior::Rush(isActive);
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return;
    if (!was && isRushing) {
        if (gm->Audio) gm->Audio->PlaySound("fishRush");
    } else if (was && !isRushing) {
        if (gm->Audio) gm->Audio->StopAllSounds();
        // Rushing ends with the energy's whole part; the HUD shows what is left.
        gm->UpdatePlayerEnergy(static_cast<int>(CurEnergy), MaxEnergy());
    }
}

void PlayerController::CollectShushi() {
    FishBehavior::CollectShushi();
    if (GamePlayManager* gm = GamePlayManager::Instance)
        if (gm->Audio) gm->Audio->PlaySound("EatSushi");
}

void PlayerController::Show(bool shown) { gameObject().SetActive(shown); }

}  // namespace reef

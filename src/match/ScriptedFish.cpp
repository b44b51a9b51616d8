#include "match/ScriptedFish.h"

#include "core/Utils.h"
#include "match/GamePlayManager.h"
#include "platform/core/Time.h"

namespace reef {

void ScriptedFish::UpdatePoint(int point) {
    FishBehavior::UpdatePoint(point);
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NotifyPointChanged(Data.Id, Data.Point);
}

void ScriptedFish::Update() {
    if (isInited && !isDead) {
        GamePlayManager* gm = GamePlayManager::Instance;
        GameState state = gm ? gm->CurState() : GameState::Ready;
        if (state == GameState::Playing || state == GameState::End) {
            Vector2 d = pilot_.Steer(curPosition);
            if (d.SqrMagnitude() > 1e-6f) Move(d, Utils::ToAngle(d));
        }
    }
    FishBehavior::Update();
}

}  // namespace reef

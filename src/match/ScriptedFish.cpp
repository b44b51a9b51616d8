/*
 * Each frame of a running or ending match, this picks a direction from the pilot, either towards
 * prey or along its steering, and passes it to the base fish's movement. The base update follows
 * in any state. The other overrides let the base act first and then add their own step.
 */
#include "match/ScriptedFish.h"

#include "core/Utils.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace reef {

void ScriptedFish::UpdatePoint(int point) {
    FishBehavior::UpdatePoint(point);
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NotifyPointChanged(Data.Id, Data.Point);
}

void ScriptedFish::UpdateKill(FishBehavior& fishKilled) {
    FishBehavior::UpdateKill(fishKilled);
    Rush(false);  // a bot stops rushing after each of its kills
}

void ScriptedFish::Killed(FishBehavior* killer, bool /*isPlayerKilled*/) {
    FishBehavior::Killed(killer, false);
    if (OnDead) OnDead(*this);
}

void ScriptedFish::ReturnToPool() {
    FishBehavior::ReturnToPool();
    gameObject().SetActive(false);
}

void ScriptedFish::Update() {
    if (isInited && !isDead) {
        GamePlayManager* gm = GamePlayManager::Instance;
        GameState state = gm ? gm->CurState() : GameState::Ready;
        if (state == GameState::Playing || state == GameState::End) {
            Prey prey;
            // Below half energy the prey stays empty, so the fish steers for itself and a rush
            // under way is ended below.
            if (EnergyFraction() >= kHuntEnergyShare) prey = pilot_.FindPrey(*this, kHuntRange);
            Vector2 d = prey ? prey.at - curPosition : pilot_.Steer(curPosition);
            // A vector shorter than about 0.001 units gives no usable angle, so Move is skipped.
            if (d.SqrMagnitude() > 1e-6f) Move(d, Utils::ToAngle(d));
            if (prey && prey.distance < kRushRange) Rush(true);
            else if (isRushing) Rush(false);
        }
    }
    FishBehavior::Update();
}

}  // namespace reef

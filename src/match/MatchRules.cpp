#include "match/MatchRules.h"

#include "data/GameConfigManager.h"
#include "match/GamePlayManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"

namespace reef {

UserDataService* MatchRules::FindUserService() {
    if (UserDataService* registered = UserDataService::GetInstance(false)) return registered;
    // A match whose start found none (one run on its own) does not search the scenes
    // again for every bot it makes and every fish's new life.
    if (const GamePlayManager* match = GamePlayManager::Instance; match && match->userServiceMissing()) return nullptr;
    return FindExisting<UserDataService>();
}

float MatchRules::CurrentScaleSpeed() {
    if (UserDataService* service = FindUserService())
        if (service->userData()) return service->GetScaleSpeed();
    return ScaleSpeed(GameConfigManager::Instance()->GamePlayConfig, 1);
}

}  // namespace reef

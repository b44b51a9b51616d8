#include "match/MatchRules.h"

#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"

namespace reef {

UserDataService* MatchRules::FindUserService() { return FindExisting<UserDataService>(); }

float MatchRules::CurrentScaleSpeed() {
    if (UserDataService* service = FindUserService())
        if (service->userData()) return service->GetScaleSpeed();
    return ScaleSpeed(GameConfigManager::Instance()->GamePlayConfig, 1);
}

}  // namespace reef

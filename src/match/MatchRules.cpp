#include "match/MatchRules.h"

#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "platform/Engine.h"

namespace reef {

UserDataService* MatchRules::FindUserService() { return FindExisting<UserDataService>(); }

float MatchRules::CurrentScaleSpeed() {
    int level = 1;
    if (UserDataService* service = FindUserService())
        if (UserData* user = service->userData()) level = user->Level;
    return ScaleSpeed(GameConfigManager::Instance()->GamePlayConfig, level);
}

}  // namespace reef

/*
 * Caches the tutorial flag over the preference store; Reset empties the cache, so the next query
 * reads the store again.
 */
#include "persistence/session/GameSession.h"

#include "persistence/PlayerPrefKeys.h"
#include "persistence/PlayerPrefsHelper.h"

namespace reef {

bool GameSession::IsFinishTutorial() {
    // Tests whether a value is cached, not whether it is true.
    if (!isFinishTutorial_) {
        isFinishTutorial_ = PlayerPrefsHelper::GetInt(PlayerPrefKeys::IsFinishTutorial, 0) == 1;
    }
    return *isFinishTutorial_;
}

void GameSession::SetIsFinishTutorial(bool value) {
    isFinishTutorial_ = value;
    PlayerPrefsHelper::SetInt(PlayerPrefKeys::IsFinishTutorial, 1);
    PlayerPrefsHelper::Save();
}

void GameSession::Reset() { *this = GameSession{}; }

}  // namespace reef

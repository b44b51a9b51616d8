#include "persistence/session/GameSession.h"

#include "persistence/PlayerPrefKeys.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

bool GameSession::IsFinishTutorial() {
    if (!isFinishTutorial_) {
        PreferenceStore* prefs = PreferenceStore::Current();
        isFinishTutorial_ = prefs && prefs->GetInt(PlayerPrefKeys::IsFinishTutorial, 0) == 1;
    }
    return *isFinishTutorial_;
}

void GameSession::SetIsFinishTutorial(bool value) {
    isFinishTutorial_ = value;
    if (PreferenceStore* prefs = PreferenceStore::Current()) {
        prefs->SetInt(PlayerPrefKeys::IsFinishTutorial, 1);
        prefs->Save();
    }
}

void GameSession::Reset() { *this = GameSession{}; }

}  // namespace reef

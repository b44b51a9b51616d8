// The session being played, with one owner: the choices of the match being started or
// played, how it was reached, this run's remote configuration record and the player's
// tutorial progress. The game flow writes it before it loads a match; the match reads it.
#pragma once

#include <optional>

#include "core/GameFlowTypes.h"
#include "core/SingletonMono.h"
#include "data/FirebaseConfig.h"
#include "persistence/session/SessionData.h"

namespace reef {

class GameSession : public Singleton<GameSession> {
public:
    SessionData CurrentSession;
    GameMode GameplayMode = GameMode::Offline;
    FirebaseConfig FirebaseRemoteConfig;
    // The scripted tutorial session the current match plays; < 0: none.
    int TutorialSession = -1;
    // False until the start scene's services exist: a match scene opened without them
    // goes back to the start scene.
    bool HasGameService = false;
    // Developer flag: the HUD and ranking input buttons.
    bool EnableUI = true;

    // Whether the guided first match was finished, read once from the store.
    bool IsFinishTutorial();
    // The stored flag only ever records a finished tutorial.
    void SetIsFinishTutorial(bool value);
    // For a match started without the boot (tests, benchmarks): the flag for this run
    // only, the store untouched.
    void AssumeTutorialFinished(bool value) { isFinishTutorial_ = value; }

    // Back to the state of a fresh run (the boot's first frame; tests).
    void Reset();

private:
    std::optional<bool> isFinishTutorial_;
};

}  // namespace reef

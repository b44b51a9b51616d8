// What the match reads about the session that starts it: who plays, with which fish,
// blade and ocean, whether the guided tutorial is done, and the remote settings. The
// game service fills it before it loads the match scene; tests fill it directly.
#pragma once

#include <string>

#include "core/GameFlowTypes.h"
#include "data/FirebaseConfig.h"

namespace reef {

struct MatchContext {
    // False until the start scene's services exist; a match scene opened without them
    // goes back to the start scene.
    bool HasGameService = false;
    std::string PlayerName = "You";
    std::string FishId;
    std::string BladeId;
    std::string MapId;
    int TutorialSession = -1;      // < 0: no scripted session is running
    bool IsFinishTutorial = true;  // the match writes true when the overlay ends
    GameMode GameplayMode = GameMode::Offline;
    FirebaseConfig FirebaseRemoteConfig;
    int UserPlayedCount = 0;       // matches started, this one included
    std::string CountryCode;       // the player's flag in online matches without a location service
    bool EnableUI = true;          // developer flag: the HUD and ranking input buttons

    // The session of this process.
    static MatchContext& Current() {
        static MatchContext context;
        return context;
    }
};

}  // namespace reef

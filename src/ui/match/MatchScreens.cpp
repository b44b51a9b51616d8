#include "ui/match/MatchScreens.h"

#include "ui/match/UIGamePlay.h"
#include "ui/match/UIRanking.h"
#include "ui/match/UITutorial.h"

namespace reef {

void RegisterMatchScreens(Engine& engine) {
    RegisterGamePlayScreen(engine);
    RegisterRankingScreen(engine);
    RegisterTutorialScreen(engine);
}

}  // namespace reef

/*
 * Gathers the registration of four screens in one call, passing the same engine to each one's own
 * function.
 */
#include "ui/kit/SideScreens.h"

#include "ui/devconfig/GameConfig.h"
#include "ui/matchmaking/RandomNationality.h"
#include "ui/ocean/MapOcean.h"
#include "ui/rating/Rating.h"

namespace reef {

void RegisterSideScreens(Engine& engine) {
    RegisterMatchmakingScreen(engine);
    RegisterOceanScreen(engine);
    RegisterRatingScreen(engine);
    RegisterGameConfigScreen(engine);
}

}  // namespace reef

#include "ui/kit/SideScreens.h"

#include "ui/matchmaking/RandomNationality.h"
#include "ui/ocean/MapOcean.h"

namespace reef {

void RegisterSideScreens(Engine& engine) {
    RegisterMatchmakingScreen(engine);
    RegisterOceanScreen(engine);
}

}  // namespace reef

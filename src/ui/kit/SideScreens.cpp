#include "ui/kit/SideScreens.h"

#include "ui/matchmaking/RandomNationality.h"

namespace reef {

void RegisterSideScreens(Engine& engine) {
    RegisterMatchmakingScreen(engine);
}

}  // namespace reef

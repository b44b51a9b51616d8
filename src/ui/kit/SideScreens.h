// The screens around the match that the flow and the menus open by index: ocean
// selection, matchmaking, rating and the developer screen.
#pragma once

namespace reef {

class Engine;

void RegisterSideScreens(Engine& engine);

}  // namespace reef

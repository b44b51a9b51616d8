// The match's own screens: the HUD, the live ranking and the guided-match overlay,
// registered in their screen slots (the match scene opens them).
#pragma once

namespace reef {

class Engine;

void RegisterMatchScreens(Engine& engine);

}  // namespace reef

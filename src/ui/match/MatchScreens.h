// The match's own screens: the HUD, the live ranking and the guided-match overlay,
// registered in their screen slots (the match scene opens them).
#pragma once

namespace reef {

class Engine;

void RegisterMatchScreens(Engine& engine);
// For a match played on its own (HeadlessMatch): registers the match's screens and
// makes the screen manager that opens them, kept across scene loads.
void InstallMatchScreens(Engine& engine);

}  // namespace reef

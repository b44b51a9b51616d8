// Registers the screens around the end of a match: the revive question, the try
// offer, the progression offer, the ad-loading overlay and the end screen.
#pragma once

namespace reef {

class Engine;

void RegisterPopupScreens(Engine& engine);

}  // namespace reef

// The house ads upright: the canvas switches to the 1080 x 1920 reference (the banner
// keeps its size in pixels) and the full-screen ad stacks its tag, fish, pitch and play
// button down the taller screen.
#pragma once

namespace reef {
class GameObject;
}

namespace reef::ads {

void PortraitHouseAd(GameObject& canvas);

}  // namespace reef::ads

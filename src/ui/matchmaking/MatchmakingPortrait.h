// Matchmaking upright (its grid goes two across by itself): the hint above the banner
// strip.
#pragma once

namespace reef {
class GameObject;

void PortraitMatchmaking(GameObject& canvas);
}  // namespace reef

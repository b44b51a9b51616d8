// The end screen upright: the banner on top, the player's fish card under it, the heads
// bar under that, retry wide below, then home, map and shop in a row.
#pragma once

namespace reef {
class EndGameV2;
class GameObject;

void PortraitEndGame(EndGameV2& view, GameObject& canvas);
}  // namespace reef

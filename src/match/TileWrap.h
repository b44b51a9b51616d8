// The tile row rule of the scenery: a tile that has fallen off the trailing side of
// the view moves to the leading end of its row, so a few tiles cover an endless sea.
#pragma once

#include <span>

namespace reef {

class GameObject;

struct TileWrap {
    // directionX > 0: the camera moves right. viewCentreX / viewHalfWidth: the view.
    static void Apply(std::span<GameObject* const> tiles, float elementLength, float directionX, float viewCentreX,
                      float viewHalfWidth);
};

}  // namespace reef

// The floating points label shown where the player killed (PointFloating).
#pragma once

#include "platform/core/Math.h"

namespace reef {

class IPointFloating {
public:
    virtual ~IPointFloating() = default;
    // "+ <numberPoint>" rising from `lastLocalPos` and fading out.
    virtual void Init(int numberPoint, Vector2 lastLocalPos) = 0;
};

}  // namespace reef

// A simple steering for fish nobody holds: head for the nearest pick-up in sight,
// otherwise for a wander point, and turn back towards the middle near the borders.
// The headless autoplay and the scripted fish use it.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class EnvironmentManager;

class Pilot {
public:
    static constexpr float kSightRadius = 8;
    static constexpr float kBorderMargin = 1.5f;
    static constexpr int kMaxSeen = 16;

    // The direction to swim in from `position`.
    Vector2 Steer(Vector2 position);
    Vector2 wanderTarget() const { return wander_; }

private:
    std::array<Collider2D*, kMaxSeen> seen_{};
    Vector2 wander_;
    bool hasWander_ = false;
};

}  // namespace reef

// A simple steering for fish nobody holds: head for the nearest pick-up in sight,
// otherwise for a wander point, and turn back towards the middle near the borders; and
// a look around for prey, a fish near enough that its blade could kill it now. The
// headless autoplay and the scripted fish use it (both stand-ins for the real bots and
// the player's hand).
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class EnvironmentManager;
class FishBehavior;

// A fish worth going for.
struct Prey {
    FishBehavior* fish = nullptr;
    Vector2 at;         // its position
    float distance = 0;
    explicit operator bool() const { return fish != nullptr; }
};

class Pilot {
public:
    static constexpr float kSightRadius = 8;
    static constexpr float kBorderMargin = 1.5f;
    static constexpr int kMaxSeen = 16;

    // The direction to swim in from `position`.
    Vector2 Steer(Vector2 position);
    // A fish swimming this straight at the hunter would meet it blade to blade.
    static constexpr float kFacingCosine = 0.7f;

    // The nearest living fish within `range` of `hunter` that it may kill now (no
    // shield; a boss only when the hunter may catch bosses) and that is not swimming
    // straight at it; none when there is none.
    Prey FindPrey(const FishBehavior& hunter, float range);
    Vector2 wanderTarget() const { return wander_; }

private:
    std::array<Collider2D*, kMaxSeen> seen_{};
    Vector2 wander_;
    bool hasWander_ = false;
};

}  // namespace reef

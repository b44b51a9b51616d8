// The autoplay pilot: it holds the HUD's joystick and rush button for the player's fish
// the way a fair human would. It sees only what the match camera shows, reacts after a
// short delay, flees bosses and bigger fish, eats when low on energy, hunts weaker fish
// from behind, and rushes to catch prey or to escape. `skill` (0..1) sets how sharp it
// is: its reaction time, how much of the screen it takes in, how steady its aim is.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class FishBehavior;
class PlayerController;
class IGamePlayHud;

class Pilot : public Component {
public:
    static constexpr int kMaxSeen = 48;
    static constexpr float kBorderMargin = 1.5f;
    static constexpr float kBiggerScale = 1.12f;   // a fish this much bigger is a danger
    static constexpr float kFacingCosine = 0.7f;   // a fish swimming this straight at us
    static constexpr float kHeadOnRange = 2.2f;    // ... and this near meets us blade to blade

    float skill = 0.5f;

    // Connects the pilot to the HUD's joystick and rush button.
    void Attach(IGamePlayHud* hud, PlayerController* player);

    // What the pilot is doing, for tests and the debug overlay.
    enum class Intent { None, Wander, Eat, Hunt, Flee };
    Intent intent() const { return intent_; }
    Vector2 stick() const { return stick_; }

    // The seconds between two looks at the screen, by skill.
    static float ReactionSeconds(float skill);
    // How near a boss may come before the pilot turns away, for a fish of `myScale`: a
    // sharper player gives it a wider berth, a new one only notices it close by.
    static float BossBerth(float skill, float myScale);

protected:
    void Update() override;

private:
    void Decide();
    bool OnScreen(Vector2 p) const;
    static bool IsAlive(const FishBehavior* f);

    std::array<Collider2D*, kMaxSeen> seen_{};
    PlayerController* player_ = nullptr;
    const FishBehavior* prey_ = nullptr;  // a pooled bot or clone: it outlives the pilot's match
    IGamePlayHud* hud_ = nullptr;
    Intent intent_ = Intent::None;
    Vector2 stick_{1, 0};
    Vector2 wander_;
    bool hasWander_ = false;
    bool wantRush_ = false;
    bool rushHeld_ = false;
    float untilLook_ = 0;
};

}  // namespace reef

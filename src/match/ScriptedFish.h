// A computer fish with the simplest behaviour that fills an arena and fights: it goes
// for a fish it may kill when one is near and it has the energy to rush, otherwise for
// the nearest pick-up; it reports its points to the ranking, never kills a boss, and
// tells whoever made it when it dies. The real bots replace it.
#pragma once

#include <functional>

#include "match/FishBehavior.h"
#include "match/Pilot.h"

namespace reef {

class ScriptedFish : public FishBehavior {
public:
    static constexpr float kHuntRange = 3.5f;     // prey nearer than this is chased
    static constexpr float kHuntEnergyShare = 0.5f;  // ... with at least this share of energy
    static constexpr float kRushRange = 2.5f;     // and rushed at from this near

    // Told after the fish's death (the bot manager's BotDead).
    std::function<void(ScriptedFish&)> OnDead;

    bool CanCatchBoss() const override { return false; }
    void UpdatePoint(int point) override;
    void UpdateKill(FishBehavior& fishKilled) override;
    void Killed(FishBehavior* killer, bool isPlayerKilled) override;
    // Back to its maker: the object is switched off until it is used again.
    void ReturnToPool() override;

protected:
    void Update() override;

private:
    Pilot pilot_;
};

}  // namespace reef

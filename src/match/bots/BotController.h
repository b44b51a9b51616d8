// The fish of every computer-controlled player (regular bots, the boss and its clones):
// it picks a target by its difficulty level, points itself at the target's position of
// that moment and swims straight there, looking around again only when the target is
// lost, reached or out of the arena, or at fixed intervals while it merely wanders.
// Scans reuse one member buffer of 30 colliders: a bot allocates nothing per frame.
#pragma once

#include <array>
#include <cstdint>

#include "data/BotLevelBase.h"
#include "data/DataEnums.h"
#include "match/FishBehavior.h"
#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class LabelRenderer;
class ShapeRenderer;

class BotController : public FishBehavior {
public:
    static constexpr int kMaxScanHits = 30;
    static constexpr float kOutBoundOffset = 0.2f;
    static constexpr float kReachDistance = 0.1f;
    static constexpr int kWanderToPlayerPercent = 20;

    BotLevelBase BotLevel;
    int32_t BotID = 0;
    TargetEnum curTargetType = TargetEnum::None;
    // The collider of the fish, player or pick-up being chased. Every target is a
    // pooled object or the player's fish, which outlive the bots of a match, so a plain
    // pointer is safe; "gone" means its object has left play (inactive).
    Collider2D* CurTargetCollider = nullptr;
    LabelRenderer* enegeryDebug = nullptr;
    LabelRenderer* statusDebug = nullptr;
    float timeIntervalScan = 0;
    float timeIntervalUpdate = 0;
    Vector2 nextPosition;
    float dist = 0;
    Vector3 debugScanPos;
    float debugScanRadius = 0;

    // Debug drawing of every bot's scan circle and target line (F4 toggles it in debug
    // builds of the desktop game).
    static inline bool showScanGizmos = false;

    void InitBot(const BotLevelBase& botLevel, const FishBase& fishData, Vector2 position);
    // Food first at or below the level's energy share, prey otherwise.
    TargetEnum priorityTargetType() const;

    void UpdateEnergy(float value) override;
    void UpdateKill(FishBehavior& fishKilled) override;
    bool CanCatchBoss() const override { return false; }
    void Killed(FishBehavior* killer, bool isPlayerKilled) override;
    void UpdatePoint(int point) override;
    void ReturnToPool() override;

    // One decision step (the per-frame update runs it after the fish's own rules).
    void DecisionStep(float dt);
    bool IsTargetOver();
    void Scan();
    void Steer();
    void Wander();

    // The status label's text of the last step (kept even when labels are hidden, for
    // tests only when debug is on).
    bool debugShown() const { return debugShown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ForgetTarget() { CurTargetCollider = nullptr; }
    void MoveTowards(Vector2 point);
    void ShowEnergyLabel();
    void SetStatus(const char* text);
    bool TargetFishUsable(Collider2D* collider) const;
    void DrawGizmos();

    std::array<Collider2D*, kMaxScanHits> listHit_{};
    std::array<Collider2D*, kMaxScanHits> mainList_{};
    std::array<Collider2D*, kMaxScanHits> pelletList_{};
    bool debugShown_ = false;
    ShapeRenderer* scanGizmo_ = nullptr;
    ShapeRenderer* targetGizmo_ = nullptr;
};

}  // namespace reef

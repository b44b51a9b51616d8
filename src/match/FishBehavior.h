// The fish of the arena, shared by the player's fish and every bot and boss: its
// records, how it swims inside the bounds, rushes on energy, eats pick-ups and shows
// its size. Kills, blade levels and death live in the combat layer; skills hook in
// through the virtual operations below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "data/DataEnums.h"
#include "data/FishBase.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class FishRenderer;
struct GamePlayConfig;

class FishBehavior : public Component {
public:
    static constexpr int REDUCE_ENERGY_PER_SECOND = 10;
    static constexpr int kMaxEatColliders = 5;
    static constexpr float kEatRadiusPerScale = 2;

    FishBase Data;
    int CurKill = 0;
    int CurFishNeedForUpgrade = 0;
    int CurBladeLevel = 1;
    int CurLevel = 1;
    float CurSpeed = 0;
    float CurEnergy = 0;
    Vector2 CurDirection;
    float CurAngle = 0;
    float CurScale = 1;
    float plusScale = 0;
    float plusSpeed = 0;
    float plusSpeedRush = 0;
    float negativeSpeed = 0;
    bool isRushing = false;
    bool isDead = false;
    bool isInited = false;
    FishRenderer* fishRenderer = nullptr;
    Vector2 curPosition;
    int lastPointFishKilled = 0;
    float minScale = 1;
    float importalTimeout = 0;
    float expandSizeTimeout = 0;
    float rushIntervalSkill = 0;
    float rushSkillTime = 0;
    float percentEnegryComsume = 1;
    bool isFromDart = false;
    float plusEnegryPerSecond = 0;
    std::function<void()> OnEndOfSkillDuration;
    float SkillDuration = 0;
    float ChillyDebuffDuration = 0;
    int countReviveFromPassive = 0;
    int NumberKillToActiveSkill = 0;
    int AlgaeToActiveSkill = 0;
    int SushiToActiveSkill = 0;
    bool isActiveBlockDead = false;

    bool CanCatch() const { return importalTimeout <= 0; }

    virtual void Init(const FishBase& data, Vector2 position);
    // Keeps place, kills, size, points and blade; takes another fish record and body.
    virtual void Continue(const FishData& newFish);
    virtual void OnBodyCollider2D(Collider2D& /*collider*/) {}
    virtual void OnWordCollider2D(Collider2D& /*collider*/) {}
    virtual void OnRootCollider2D(Collider2D& /*collider*/) {}
    // `angle` is optional: NaN leaves the commanded heading as it is.
    virtual void Move(Vector2 direction, float angle);
    void Move(Vector2 direction) { Move(direction, kNoAngle); }
    virtual void Rush(bool isActive);
    virtual void UpdateEnergy(float value);
    virtual void CollectShushi();
    virtual void CollectAlgae();
    virtual void UpdatePoint(int point);
    virtual void AddScale(float scale);
    virtual void CheckPassiveSkill() {}
    virtual void RunPassiveSkill(SkillEnum /*skill*/, bool /*isActive*/) {}
    virtual void CheckPassiveSkillPerAlgae() {}
    virtual void CheckPassiveSkillPerSushi() {}
    virtual void ReturnToPool();

    void TeleportFishToPos(Vector2 pos) { curPosition = pos; }
    // The fish's position in screen pixels of the match camera (its world position
    // when there is no camera).
    Vector2 GetPositionInScreen() const;
    void SetFishState(FishState state);
    void SetCrown(int rank);
    void ShowOnTop();
    void ResetScale();

    // The fish record (an empty one when the fish has none).
    const FishData& fishData() const;
    int MaxEnergy() const;
    // CurEnergy as a share of MaxEnergy, 0 when the record holds no energy at all.
    float EnergyFraction() const;
    float SwimSpeed() const;
    float RushSpeed() const;
    float EffectiveSpeed() const { return CurSpeed + plusSpeed - negativeSpeed; }
    float SizeCap() const;
    float ShownScale() const;
    // Pick-ups eaten in this life (any kind).
    int pickupsEaten() const { return pickupsEaten_; }

    static inline const float kNoAngle = std::numeric_limits<float>::quiet_NaN();

protected:
    void Update() override;
    // One frame of the rules; the state decides what runs.
    void Tick(float dt);
    void MoveStep(float dt);
    void CountDowns(float dt);
    void EatPickups();
    void ApplyShownScale();
    static const GamePlayConfig& Config();

private:
    Routine IShowMoveAfterStart();
    std::array<Collider2D*, kMaxEatColliders> eatBuffer_{};
    int pickupsEaten_ = 0;
};

}  // namespace reef

// The fish of the arena, shared by the player's fish and every bot and boss: its
// records, how it swims inside the bounds, rushes on energy, eats pick-ups and shows
// its size (FishBehavior.cpp), and how it fights: blade hits, kills, blade levels,
// death with its spill of sushi, revive and continue (FishCombat.cpp).
// Its passive skills and the objects they leave in the water: FishSkills.cpp.
//
// Every delayed action of a death (the knock-back, the spill, the return to the pool,
// the revive by skill) belongs to one life of the fish: a counter that Init, Revive and
// Continue move on is taken when the action starts and checked after every wait, so a
// fish that was revived, continued or reused (a pooled bot is reused through Init)
// meanwhile is left alone. The return to the pool ends nothing by itself: the player's
// fish is only hidden by it and may still be revived by its skill.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "data/DataEnums.h"
#include "data/FishBase.h"
#include "match/BladeSweep.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace reef {

class Collider2D;
class FishDartForward;
class FishRenderer;
class GameObject;
struct Pool;
struct GamePlayConfig;

class FishBehavior : public Component {
public:
    static constexpr int REDUCE_ENERGY_PER_SECOND = 10;
    static constexpr int kMaxEatColliders = 5;
    static constexpr float kEatRadiusPerScale = 2;
    // Combat.
    static constexpr int kUpgradeToLevel2 = 4;  // CurFishNeedForUpgrade at blade level 1
    static constexpr int kUpgradeToLevel3 = 6;  // at blade level 2
    static constexpr int kBossKillProgress = 3;
    static constexpr float kKnockBackSeconds = 0.5f;
    static constexpr float kSpillSeconds = 0.5f;     // spread over the pieces
    static constexpr float kAfterSpillSeconds = 0.3f;
    static constexpr float kSushiLifeSeconds = 10;
    static constexpr float kSushiFloatSeconds = 1;
    static constexpr float kSushiMinLength = 2, kSushiMaxLength = 4;
    static constexpr float kReviveBySkillSeconds = 3;  // game time after the death
    static constexpr float kReviveRecheckSeconds = 0.1f;  // while the player has paused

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
    // Back from the dead with a shield of `timeImportal` seconds; kills, size, blade
    // and points are kept.
    virtual void Revive(float timeImportal);
    virtual void OnBodyCollider2D(Collider2D& /*collider*/) {}
    // A contact of this fish's blade: the blade-hit rules.
    virtual void OnWordCollider2D(Collider2D& collider);
    virtual void OnRootCollider2D(Collider2D& /*collider*/) {}
    // `angle` is optional: NaN leaves the commanded heading as it is.
    virtual void Move(Vector2 direction, float angle);
    void Move(Vector2 direction) { Move(direction, kNoAngle); }
    virtual void Rush(bool isActive);
    virtual void UpdateEnergy(float value);
    virtual void CollectShushi();
    virtual void CollectAlgae();
    // Credit a kill to this fish: points, size, blade level.
    virtual void UpdateKill(FishBehavior& fishKilled);
    // May this fish kill a boss? Bots may not.
    virtual bool CanCatchBoss() const { return true; }
    // This fish dies; `killer` may be none.
    virtual void Killed(FishBehavior* killer, bool isPlayerKilled);
    // After a blade upgrade.
    virtual void UpgradeFishSword() {}
    virtual void UpdatePoint(int point);
    virtual void AddScale(float scale);
    // The passive skills (FishSkills.cpp). Each Check walks the record's skill list in
    // order and runs the rule of every entry; an entry listed twice runs twice.
    virtual void CheckPassiveSkill();
    virtual void RunPassiveSkill(SkillEnum skill, bool isActive);
    virtual void CheckPassiveSkillPerAlgae();
    virtual void CheckPassiveSkillPerSushi();
    virtual void RunPassiveSkillPerSushi(SkillEnum skill);
    virtual void RunPassiveSkillPerAlgae(SkillEnum skill);
    virtual void CheckPassiveSkillPerKill(FishBehavior& fishKilled);
    virtual void RunPassiveSkillPerKill(SkillEnum skill, FishBehavior& fishKilled);
    // Stops at the first rule that holds the death for a revive; isActiveBlockDead
    // := that answer (false when none does).
    virtual void CheckPassiveSkillWhenDie();
    virtual bool RunPassiveSkillWhenDie(SkillEnum skill);
    // Every rush frame, before the energy cost.
    void CheckPassiveSkillWhenRush(float deltaTime);
    void RunPassiveSkillWhenRush(SkillEnum skill, float deltaTime);
    // The skill objects, placed at the fish and made children of the match's object.
    virtual void SpawnDartFloating(bool isFromPlayer);
    virtual void SpawnDartForward();
    virtual void SpawnInkFloating();
    virtual void SpawnChillyWaveFloating(bool isFromPlayer);
    void SpawnClone();
    // Hit by ink: only the player's view is covered.
    virtual void OnFishGotInk() {}
    // Hit by a chilly wave: slowed for a while; a new wave starts the time again.
    virtual void OnFishGotChillyWave();
    // A forward dart touched `collision`: the hit counts as this fish's blade, and a
    // dart that killed is spent.
    void TriggerCheckKillFromDart(Collider2D& collision, FishDartForward& dart);
    // One of this fish's own skills took effect (the player's fish shows it).
    virtual void OnSkillFired(SkillEnum /*skill*/) {}
    // A shield of `seconds` (replacing what is left of an earlier one).
    void GiveShield(float seconds);
    // Rules of this fish's own skills that took effect in this life (the match's start
    // shield is not counted).
    int skillsFired() const { return skillsFired_; }
    // The frost shown while the chilly debuff lasts.
    bool chilled() const { return ChillyDebuffDuration > 0; }
    // The revive by skill: the match revives the player, the progress towards the next
    // blade level is lost and the blade of the level is made again.
    virtual void ReviveAndResetCurrentBladeProgress();
    virtual void ReturnToPool();

    // A head start of kills for a new bot: at most one blade level per call.
    void AddFishHeadByGenerate(int numberOfHead);
    // The shield is gone.
    void TriggerBreakShield();
    // ReviveAndResetCurrentBladeProgress `delay` seconds of game time from now, unless
    // this life of the fish is over by then (revived, continued or reused) or the match
    // has gone on to its end; while the player has paused, it waits for the resume.
    void ScheduleReviveFromSkill(float delay = kReviveBySkillSeconds);
    // Whether a pending revive by skill may land now, later (the match is paused), or
    // never (the match has gone on to its end).
    enum class ReviveDue { Now, Later, Never };
    static ReviveDue ReviveFromSkillDue();
    // The n-th life of this object (see the top of this file).
    uint64_t life() const { return life_; }
    // Where the knock-back of the last death pushes the fish.
    Vector2 knockBackTarget() const { return knockBackTarget_; }
    // Sushi pieces the last death spilled so far.
    int spilledPieces() const { return spilledPieces_; }
    // The spill's piece count for this fish now: clamp(CurKill, 5, 10), a boss's
    // clamp(CurKill, 10, 12).
    int SpillPieces() const;

    // A jump, not a swim: the blade check does not sweep along it.
    void TeleportFishToPos(Vector2 pos) {
        curPosition = pos;
        sweep_.reset = true;
    }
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
    // The speed scale of the player's level, taken at the start of each life.
    float SpeedScale() const;
    float SwimSpeed() const;
    float RushSpeed() const;
    float EffectiveSpeed() const { return CurSpeed + plusSpeed - negativeSpeed; }
    float SizeCap() const;
    float ShownScale() const;
    // Pick-ups eaten in this life (any kind).
    int pickupsEaten() const { return pickupsEaten_; }

    static inline const float kNoAngle = std::numeric_limits<float>::quiet_NaN();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The blade contacts of the frame, once every fish has moved (BladeSweep).
    void LateUpdate() override;
    // One frame of the rules; the state decides what runs.
    void Tick(float dt);
    void MoveStep(float dt);
    void CountDowns(float dt);
    void EatPickups();
    void ApplyShownScale();
    static const GamePlayConfig& Config();

    // A new life begins: delayed actions of the old one lapse.
    void NextLife();
    // A rule took effect (counted for the match report).
    void NoteSkillFired(SkillEnum skill);
    // Shows or hides the frost of the chilly debuff.
    void ShowChilly(bool shown);
    // One step of the shared timer of the spawning rush skills: true when an object is due.
    bool RushSpawnDue(float interval, float deltaTime);
    // A free object of the skill pool `kind` (SkillTemplates::Kind), under the match's
    // object at the fish's place, active; null (logged) when there is none.
    GameObject* TakeSkillObject(int kind);
    Pool* SkillPool(int kind);
    // The trigger contacts of the blade from the physics layer.
    void OnBladeContact(Collider2D& collider);
    // The level rule of a kill: the level reached from `level` with the current
    // progress (resetting it when a threshold is met); `level` itself when none.
    int LevelAfterProgress(int level);
    // The blade of the level, the upgrade hook and the glow size.
    void ChangeBladeLevel(int level, bool isUpgrade);
    const std::string& BladeAssetId() const;
    void KnockBack(Vector2 killerPosition);
    // The spill of a death, then the return to the pool.
    Routine IShowFishRemain(bool isPlayerKilled, uint64_t life);
    void SpillPiece(int index, int pieces, bool onTop);

private:
    friend class BladeSweep;
    Routine IShowMoveAfterStart();
    std::array<Collider2D*, kMaxEatColliders> eatBuffer_{};
    int pickupsEaten_ = 0;
    uint64_t life_ = 0;
    FishSweepRecord sweep_;
    Tween knockBack_;
    Tween reviveBySkill_;
    GameObject* chillyEffect_ = nullptr;
    int skillsFired_ = 0;
    float speedScale_ = -1;  // none taken yet
    Vector2 knockBackTarget_;
    int spilledPieces_ = 0;
};

}  // namespace reef

// The animated body of a fish, taken from the pool "<AssetId>Body": a skeletal rig
// whose animator states follow the fish's state, the points where the blade, the crown,
// the head and the front shoulder sit, the effects (blade glow, horn, waves, slash,
// trail), the blade's scale feedback, and the steering swing of tail and fins. Its
// body collider (tagged "FishBody") forwards contacts to the fish while it is out of
// the pool.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/DataEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"

namespace reef {

class Animator;
class BoneFollower;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;

class FishBody : public Component, public ITriggerListener {
public:
    // Animator trigger names.
    static constexpr const char* IsIdle = "IsIdle";
    static constexpr const char* IsMove = "IsMove";
    static constexpr const char* IsRush = "IsRush";
    static constexpr const char* IsDead = "IsDead";
    static constexpr const char* IsDead2 = "IsDead2";
    static constexpr float kMaxSteering = 20;
    static constexpr int kOnTopSkeletonOrder = 98;

    Vector3 NormalGloveScale{0.6f, 0.6f, 0.6f};
    Vector3 PowerGloveScale{1, 1, 1};
    std::function<void(Collider2D&)> OnContactEvent;

    // Child points (set by the template).
    GameObject* BladeParent = nullptr;
    GameObject* BladeRushPosition = nullptr;
    GameObject* CrownParent = nullptr;
    GameObject* HeadPosition = nullptr;
    GameObject* FrontShoulderPosition = nullptr;
    // Effects (any may be absent).
    GameObject* EffectBlade = nullptr;
    ParticleSystem* GlovePower = nullptr;
    GameObject* EffectWaveSlow = nullptr;
    GameObject* EffectWaveFast = nullptr;
    ParticleSystem* EffectSlash = nullptr;
    GameObject* EffectTrail = nullptr;

    Animator* animator = nullptr;
    SkeletonAnimation* skeletonAnim = nullptr;
    reef::BoneFollower* BoneFollower = nullptr;

    FishState curState = FishState::Idle;
    bool isDestroy = true;
    bool isSpine = false;
    Vector3 cachedBladeParentPos;
    Vector3 cachedBladeParentRotation;
    Sequence gloveScalingSequence;
    float CurSteering = 0;
    bool IsKilledFromBehind = false;
    int cachedSkeletonAnimSortingOrder = 0;

    void Init(const std::string& bodySkinId);
    void SetSkin(std::string_view skinName);
    void SetState(FishState state, bool force = false);
    // Sends the state's animator trigger and nothing else (the end screen's pose).
    void ForceChangeBodyAnim(FishState fishState);
    GameObject* GetBladeParent() const { return BladeParent; }
    GameObject* GetCrownParent() const { return CrownParent; }
    // World position of BladeParent (the body's when it has none).
    Vector2 GetGlovePos() const;
    void PlayHornEffect(float time);
    void SetDieDirection(bool killedFromBehind) { IsKilledFromBehind = killedFromBehind; }
    // The blade has flown off (DropGlove) and not been put back yet.
    bool IsGloveDropped() const { return gloveDropped_; }
    static bool IsRushing(FishState state);
    // Tweens the held blade to the power or normal scale over 0.5 s.
    void ScaleGlove(bool isPowerUp);
    // The blade held at BladeParent (nullptr for none).
    GameObject* HeldBlade() const;
    // Gives a newly held blade the scale of the current state at once.
    void FitHeldBlade();
    void ShortPowerUpGlove();
    void AttachGlove();
    void DropGlove();
    void UpdateGlovePowerLevel(int level);
    void PlaySlashEffect(Vector2 pos);
    void ResetEffect();
    void ShowOnTop();
    void AddSteering(float value);
    void ReturnToPool();

    // The animator trigger of a state ("IsDead2" for Dead when killed from behind).
    const char* TriggerOf(FishState state) const;
    // Steps the steering back towards zero (Update does it once a frame).
    void DecaySteering();

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplySteering(SkeletonAnimation& rig);
    void FindBones();
    Routine IHorn(float time);
    int hip_ = -1, legDown_ = -1, legDown2_ = -1;
    RoutineHandle horn_;
    bool awake_ = false;
    bool gloveDropped_ = false;
};

}  // namespace reef

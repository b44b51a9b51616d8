#include "match/FishBody.h"

#include <cmath>

#include "core/pool/PoolManager.h"
#include "match/Blade.h"
#include "match/EnvironmentManager.h"
#include "match/ParticleSystemUtil.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Particles.h"
#include "platform/tween/Tweens.h"

namespace reef {

namespace {
constexpr const char* kWaveSlow = "Effect_wave_slow";
constexpr const char* kWaveFast = "Effect_wave_fast";
constexpr const char* kSlash = "Effect_Slash";
}  // namespace

void FishBody::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    if (!skeletonAnim) skeletonAnim = GetComponentInChildren<SkeletonAnimation>(true);
    if (!BoneFollower && BladeParent) BoneFollower = BladeParent->GetComponent<reef::BoneFollower>();
    if (BladeParent) {
        cachedBladeParentPos = BladeParent->localPosition;
        cachedBladeParentRotation = BladeParent->localEulerAngles;
    }
    if (skeletonAnim) cachedSkeletonAnimSortingOrder = skeletonAnim->sortingOrder;
    FindBones();
    awake_ = true;
}

void FishBody::OnDestroy() {
    if (skeletonAnim) skeletonAnim->UpdateLocal.Disconnect(this);
    gloveScalingSequence.Kill();
}

void FishBody::FindBones() {
    if (!skeletonAnim || !skeletonAnim->valid()) return;
    const SkeletonData& data = skeletonAnim->skeleton().data();
    hip_ = data.FindBone("hip");
    legDown_ = data.FindBone("leg_down");
    legDown2_ = data.FindBone("leg_down2");
}

void FishBody::Init(const std::string& bodySkinId) {
    if (!awake_) Awake();
    curState = FishState::Idle;
    isDestroy = false;
    IsKilledFromBehind = false;
    gloveDropped_ = false;  // the cached blade point is restored below
    if (EffectBlade) EffectBlade->SetActive(false);
    if (horn_) StopCoroutine(horn_);
    // Undo a dropped blade.
    if (BladeParent) {
        Tweens::Kill(BladeParent);
        BladeParent->localPosition = cachedBladeParentPos;
        BladeParent->localEulerAngles = cachedBladeParentRotation;
    }
    gloveScalingSequence.Kill();
    CurSteering = 0;
    if (!bodySkinId.empty()) SetSkin(bodySkinId);
    if (skeletonAnim) skeletonAnim->UpdateLocal.Connect(this, [this](SkeletonAnimation& rig) { ApplySteering(rig); });
}

void FishBody::SetSkin(std::string_view skinName) {
    if (skeletonAnim) skeletonAnim->SetSkin(skinName);
}

bool FishBody::IsRushing(FishState state) {
    return state == FishState::Rush || state == FishState::Rush_Lvl2 || state == FishState::Rush_Lvl3;
}

const char* FishBody::TriggerOf(FishState state) const {
    switch (state) {
        case FishState::Idle: return IsIdle;
        case FishState::Move: return IsMove;
        case FishState::Rush:
        case FishState::Rush_Lvl2:
        case FishState::Rush_Lvl3: return IsRush;
        case FishState::Dead: return IsKilledFromBehind ? IsDead2 : IsDead;
    }
    return IsIdle;
}

void FishBody::SetState(FishState state, bool force) {
    if ((isDestroy || curState == state) && !force) return;
    curState = state;
    ParticleSystemUtil::SetActive(EffectSlash, false);
    const bool rushing = IsRushing(state);
    ScaleGlove(rushing);
    if (GlovePower) {
        if (rushing) {
            GlovePower->gameObject().SetActive(true);
            GlovePower->Play();
        } else {
            GlovePower->Stop();
            GlovePower->Clear();
        }
    }
    if (EffectSlash && EffectTrail) EffectTrail->SetActive(state != FishState::Dead);
    ForceChangeBodyAnim(state);
    if (state == FishState::Dead && EffectSlash) {
        EffectSlash->gameObject().SetActive(true);
        ParticleSystemUtil::SetActive(EffectSlash, true);
    }
}

void FishBody::ForceChangeBodyAnim(FishState fishState) {
    if (!animator) {
        Log::Error("Can't found animator of " + gameObject().name);
        animator = GetComponentInChildren<Animator>(true);
        if (!animator) return;
    }
    animator->SetTrigger(TriggerOf(fishState));
}

Vector2 FishBody::GetGlovePos() const { return (BladeParent ? BladeParent : &gameObject())->position().xy(); }

void FishBody::PlayHornEffect(float time) {
    if (!EffectBlade) return;
    if (horn_) StopCoroutine(horn_);
    if (isActiveAndEnabled()) horn_ = StartCoroutine(IHorn(time));
}

Routine FishBody::IHorn(float time) {
    EffectBlade->SetActive(true);
    if (auto* p = EffectBlade->GetComponent<ParticleSystem>()) p->Restart();
    co_await Seconds(time);
    EffectBlade->SetActive(false);
}

GameObject* FishBody::HeldBlade() const {
    if (!BladeParent) return nullptr;
    for (size_t i = 0; i < BladeParent->childCount(); ++i) {
        GameObject* c = BladeParent->GetChild(i);
        if (c->GetComponent<Blade>()) return c;
    }
    return nullptr;
}

void FishBody::FitHeldBlade() {
    if (GameObject* held = HeldBlade()) held->localScale = IsRushing(curState) ? PowerGloveScale : NormalGloveScale;
}

void FishBody::ScaleGlove(bool isPowerUp) {
    gloveScalingSequence.Kill();
    GameObject* held = HeldBlade();
    if (!held) return;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(held, isPowerUp ? PowerGloveScale : NormalGloveScale, 0.5f));
    s.SetTarget(held);
    gloveScalingSequence = s;
}

void FishBody::ShortPowerUpGlove() {
    if (IsRushing(curState)) return;
    GameObject* held = HeldBlade();
    if (!held) return;
    gloveScalingSequence.Kill();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(held, PowerGloveScale * 1.5f, 0.1f).SetEase(Ease::OutBack));
    s.Append(Tweens::Scale(held, NormalGloveScale, 1.0f));
    s.SetTarget(held);
    gloveScalingSequence = s;
}

void FishBody::AttachGlove() {
    gloveDropped_ = false;
    if (!BladeParent) return;
    Tweens::Kill(BladeParent);
    if (BoneFollower) {
        BoneFollower->SetEnabled(true);
        BoneFollower->Follow();
    }
}

void FishBody::DropGlove() {
    gloveDropped_ = true;
    if (!BladeParent) return;
    if (BoneFollower) BoneFollower->SetEnabled(false);
    Vector2 from = BladeParent->localPosition.xy();
    Vector2 target;
    if (EnvironmentManager* env = EnvironmentManager::Instance) {
        target = env->RandomPointWithAngleAndLength(from, 2, 4, 10, 40);
    } else {
        Random& rng = gameObject().engine().random();
        float a = rng.RangeFloat(10, 40) * kDeg2Rad;
        float l = rng.RangeFloat(2, 4);
        target = {from.x + l * math::Cos(a), from.y + l * math::Sin(a)};
    }
    float spin = gameObject().localEulerAngles.z + static_cast<float>(gameObject().engine().random().RangeInt(-720, 720));
    Tweens::Kill(BladeParent);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(BladeParent, Vector3(target.x, target.y, BladeParent->localPosition.z), 1.0f));
    s.Join(Tweens::Rotate(BladeParent, Vector3(0, 0, spin), 1.0f, RotateMode::FastBeyond360));
    s.SetTarget(BladeParent);
}

void FishBody::UpdateGlovePowerLevel(int level) {
    if (!GlovePower) return;
    float s = 0.8f * (1 + 0.3f * static_cast<float>(level - 1));
    GlovePower->gameObject().localScale = Vector3(s, s, s);
}

void FishBody::PlaySlashEffect(Vector2 pos) {
    if (!EffectSlash) return;
    GameObject& o = EffectSlash->gameObject();
    o.SetActive(true);
    o.SetPosition(Vector3(pos.x, pos.y, o.position().z));
    EffectSlash->Restart();
}

void FishBody::ResetEffect() {
    GameObject* owner = animator ? &animator->gameObject() : &gameObject();
    for (const char* name : {kWaveSlow, kWaveFast, kSlash})
        if (GameObject* child = owner->Find(name)) child->SetActive(false);
}

void FishBody::ShowOnTop() {
    if (skeletonAnim) skeletonAnim->sortingOrder = kOnTopSkeletonOrder;
}

void FishBody::AddSteering(float value) {
    if (std::fabs(value) > 300) return;  // the wrap from 360 to 0, not a turn
    CurSteering = Mathf::Clamp(CurSteering + value, -kMaxSteering, kMaxSteering);
}

void FishBody::DecaySteering() {
    CurSteering = Mathf::MoveTowards(CurSteering, 0, 1);
    if (std::fabs(CurSteering) <= 1) CurSteering = 0;
}

void FishBody::Update() { DecaySteering(); }

void FishBody::ApplySteering(SkeletonAnimation& rig) {
    if (CurSteering == 0) return;
    Skeleton& s = rig.skeleton();
    if (hip_ >= 0) s.bone(static_cast<size_t>(hip_)).rotation -= CurSteering;
    if (legDown_ >= 0) s.bone(static_cast<size_t>(legDown_)).rotation -= 0.5f * CurSteering;
    if (legDown2_ >= 0) s.bone(static_cast<size_t>(legDown2_)).rotation -= 0.5f * CurSteering;
}

void FishBody::ReturnToPool() {
    isDestroy = true;
    OnContactEvent = nullptr;
    gloveScalingSequence.Kill();
    if (BladeParent) Tweens::Kill(BladeParent);
    if (horn_) StopCoroutine(horn_);
    if (BoneFollower) BoneFollower->SetEnabled(true);
    UpdateGlovePowerLevel(1);
    ResetEffect();
    if (EffectBlade) EffectBlade->SetActive(false);
    if (skeletonAnim) {
        skeletonAnim->sortingOrder = cachedSkeletonAnimSortingOrder;
        skeletonAnim->UpdateLocal.Disconnect(this);
    }
    GameObject& o = gameObject();
    o.SetActive(false);
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) o.SetParent(container);
}

void FishBody::OnTriggerEnter2D(Collider2D& other) {
    if (!isDestroy && OnContactEvent) OnContactEvent(other);
}

}  // namespace reef

#include "match/FishBehavior.h"

#include <cmath>

#include "core/GameFlowTypes.h"
#include "data/GameConfigManager.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/MatchRules.h"
#include "match/SushiCollect.h"
#include "match/skills/SkillTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/core/Time.h"

namespace reef {

namespace {
const FishData& EmptyFish() {
    static const FishData empty;
    return empty;
}
}  // namespace

const GamePlayConfig& FishBehavior::Config() { return GameConfigManager::Instance()->GamePlayConfig; }

const FishData& FishBehavior::fishData() const { return Data.FishData ? *Data.FishData : EmptyFish(); }

int FishBehavior::MaxEnergy() const { return std::max(fishData().MaxEnergy, 0); }

float FishBehavior::EnergyFraction() const {
    int max = MaxEnergy();
    return max > 0 ? Mathf::Clamp01(CurEnergy / static_cast<float>(max)) : 0.0f;
}

float FishBehavior::SpeedScale() const { return speedScale_ >= 0 ? speedScale_ : MatchRules::CurrentScaleSpeed(); }
float FishBehavior::SwimSpeed() const { return fishData().MoveSpeed * SpeedScale(); }
float FishBehavior::RushSpeed() const { return fishData().RushSpeed * SpeedScale(); }

float FishBehavior::SizeCap() const {
    const GamePlayConfig& c = Config();
    return Data.IsBoss ? c.MaxScaleBoss : c.MaxScale;
}

float FishBehavior::ShownScale() const {
    float cap = SizeCap();
    return Mathf::Clamp(CurScale + plusScale, std::min(minScale, cap), cap);
}

void FishBehavior::NextLife() {
    ++life_;
    // The player's level, and so the speed scale, holds for a life: it is looked up once
    // (a search of the scene where no user service is registered), not at every rush.
    speedScale_ = MatchRules::CurrentScaleSpeed();
    knockBack_.Kill();
    reviveBySkill_.Kill();
    sweep_.reset = true;
    sweep_.touching.clear();
}

void FishBehavior::OnEnable() {
    sweep_.reset = true;
    BladeSweep::Of(gameObject().engine()).Join(this);
}

void FishBehavior::OnDisable() { BladeSweep::Of(gameObject().engine()).Leave(this); }

void FishBehavior::LateUpdate() { BladeSweep::Of(gameObject().engine()).ResolveFrame(Time::frameCount()); }

void FishBehavior::Init(const FishBase& data, Vector2 position) {
    NextLife();
    isRushing = false;
    isDead = false;
    importalTimeout = 0;
    Data = data;
    Data.Point = 0;
    CurScale = 1;
    CurKill = 0;
    CurFishNeedForUpgrade = 0;
    lastPointFishKilled = 0;
    spilledPieces_ = 0;
    CurBladeLevel = 1;
    CurLevel = 1;
    minScale = 1;
    CurSpeed = SwimSpeed();
    CurEnergy = static_cast<float>(MaxEnergy());
    CurDirection = {};
    curPosition = position;
    rushIntervalSkill = 0;
    SkillDuration = 0;
    countReviveFromPassive = 0;
    percentEnegryComsume = 1;
    plusScale = plusSpeed = plusSpeedRush = negativeSpeed = 0;
    pickupsEaten_ = 0;
    skillsFired_ = 0;

    GameObject& go = gameObject();
    go.localPosition = Vector3(position.x, position.y, go.localPosition.z);
    fishRenderer = GetComponentInChildren<FishRenderer>(true);
    if (!fishRenderer) {
        Log::Error("Can't found fishRenderer");
    } else {
        fishRenderer->OnBladeCollider2D = [this](Collider2D& c) { OnBladeContact(c); };
        fishRenderer->OnFishBodyCollider2D = [this](Collider2D& c) { OnBodyCollider2D(c); };
        fishRenderer->Init(Data.Name, fishData().Id, fishData().AssetId, Data.BladeData ? Data.BladeData->AssetId : "",
                           CurBladeLevel, Data.IsBoss, Data.CountryCode);
    }
    ApplyShownScale();
    chillyEffect_ = go.Find(SkillTemplates::kChillyEffectName);
    ShowChilly(false);
    if (isActiveAndEnabled()) StartCoroutine(IShowMoveAfterStart());
    CheckPassiveSkill();
    isInited = true;
}

void FishBehavior::Continue(const FishData& newFish) {
    NextLife();
    isRushing = false;
    importalTimeout = 0;
    Data.FishData = newFish;
    CurSpeed = SwimSpeed();
    CurEnergy = static_cast<float>(MaxEnergy());
    // Another body for the new species; blade and crown stay.
    if (fishRenderer) fishRenderer->ChangeBody(newFish.AssetId, newFish.Id);
    SetFishState(FishState::Move);
    CheckPassiveSkill();
    isDead = false;
    isInited = true;
}

Routine FishBehavior::IShowMoveAfterStart() {
    co_await RealSeconds(0.1f);
    SetFishState(FishState::Move);
}

void FishBehavior::Move(Vector2 direction, float angle) {
    if (!isInited || isDead) return;
    // Scaled up first so that the shortest stick deflection still gives a unit vector.
    Vector2 big = direction * 1000000.0f;
    float m = big.Magnitude();
    CurDirection = m > 0 ? big / m : Vector2{};
    if (!std::isnan(angle)) {
        CurAngle = angle;
        if (fishRenderer) fishRenderer->SetAngle(angle);
    }
}

void FishBehavior::Rush(bool isActive) {
    if (isActive) {
        if (!isInited || isDead || isRushing || CurEnergy <= 0) return;
        CurSpeed = RushSpeed();
        isRushing = true;
        SetFishState(static_cast<FishState>(std::clamp(CurBladeLevel, 1, 3) + 1));
    } else {
        if (!isRushing) return;
        isRushing = false;
        CurSpeed = SwimSpeed();
        CurEnergy = std::trunc(CurEnergy);  // fractions spent during the rush are dropped
        SetFishState(FishState::Move);
    }
}

void FishBehavior::UpdateEnergy(float value) {
    CurEnergy = Mathf::Clamp(value, 0.0f, static_cast<float>(MaxEnergy()));
}

void FishBehavior::CollectShushi() {
    AddScale(Config().ScalePerSushi);
    CheckPassiveSkillPerSushi();
}

void FishBehavior::CollectAlgae() { CheckPassiveSkillPerAlgae(); }

void FishBehavior::UpdatePoint(int point) {
    lastPointFishKilled = point;
    Data.Point += point;
}

void FishBehavior::AddScale(float scale) {
    CurScale = Mathf::Clamp(CurScale + scale, 1.0f, SizeCap());
    ApplyShownScale();
}

void FishBehavior::ResetScale() {
    CurScale = 1;
    gameObject().localScale = Vector3(1, 1, 1);
}

void FishBehavior::ApplyShownScale() {
    float s = ShownScale();
    gameObject().localScale = Vector3(s, s, 1);
}

void FishBehavior::ReturnToPool() {
    ShowChilly(false);
    if (fishRenderer) fishRenderer->ReturnToPool();
    ResetScale();
}

Vector2 FishBehavior::GetPositionInScreen() const {
    GamePlayManager* gm = GamePlayManager::Instance;
    Vector3 world = position();
    if (!gm || !gm->MatchCamera) return world.xy();
    return gm->MatchCamera->WorldToScreenPoint(world).xy();
}

void FishBehavior::SetFishState(FishState state) {
    if (fishRenderer) fishRenderer->SetFishState(state);
}

void FishBehavior::SetCrown(int rank) {
    if (fishRenderer) fishRenderer->CreateCrown(rank);
}

void FishBehavior::ShowOnTop() {
    if (fishRenderer) fishRenderer->ShowOnTop();
}

void FishBehavior::Update() { Tick(Time::deltaTime()); }

void FishBehavior::Tick(float dt) {
    if (!isInited || isDead) return;
    GamePlayManager* gm = GamePlayManager::Instance;
    GameState state = gm ? gm->CurState() : GameState::Ready;
    if (state == GameState::Tututorial) {
        MoveStep(dt);
        return;
    }
    if (state != GameState::Playing && state != GameState::End) return;
    if (isRushing) {
        CheckPassiveSkillWhenRush(dt);
        UpdateEnergy(CurEnergy - REDUCE_ENERGY_PER_SECOND * percentEnegryComsume * dt);
        if (CurEnergy <= 0) {
            CurEnergy = 0;
            Rush(false);
        }
    }
    MoveStep(dt);
    CountDowns(dt);
    EatPickups();
}

void FishBehavior::MoveStep(float dt) {
    curPosition += CurDirection * (EffectiveSpeed() * dt);
    if (EnvironmentManager* env = EnvironmentManager::Instance) curPosition = env->ClampToBounds(curPosition);
    GameObject& go = gameObject();
    go.localPosition.x = curPosition.x;
    go.localPosition.y = curPosition.y;
}

void FishBehavior::CountDowns(float dt) {
    if (importalTimeout > 0) {
        importalTimeout -= dt;
        if (importalTimeout <= 0) {
            importalTimeout = 0;
            RunPassiveSkill(SkillEnum::Immortal10s, false);
        }
    }
    if (expandSizeTimeout > 0) {
        expandSizeTimeout -= dt;
        if (expandSizeTimeout <= 0) {
            expandSizeTimeout = 0;
            plusScale = 0;
            ApplyShownScale();
        }
    }
    if (SkillDuration > 0) {
        SkillDuration -= dt;
        if (SkillDuration <= 0) {
            SkillDuration = 0;
            if (OnEndOfSkillDuration) OnEndOfSkillDuration();
        }
    }
    if (ChillyDebuffDuration > 0) {
        ChillyDebuffDuration -= dt;
        if (ChillyDebuffDuration <= 0) {
            ChillyDebuffDuration = 0;
            negativeSpeed = 0;
            ShowChilly(false);
        }
    }
}

void FishBehavior::EatPickups() {
    // Only pick-ups take the five places of the query: the fish's own colliders and
    // other fish never crowd them out.
    int n = Physics2D::OverlapCircle(curPosition, kEatRadiusPerScale * CurScale, kMaxEatColliders, eatBuffer_,
                                     TagName::Collectable);
    const GamePlayConfig& c = Config();
    const FishData& fish = fishData();
    for (int i = 0; i < n; ++i) {
        Collider2D* col = eatBuffer_[static_cast<size_t>(i)];
        if (!col) continue;
        Collectable* item = col->GetComponentInParent<Collectable>();
        if (!item || !item->CanCatch()) continue;
        bool sushi = item->IsSushi();
        item->Catch(curPosition);
        float gain;
        if (sushi) {
            const bool doubled = fish.HasSkill(SkillEnum::EncreaseDoubleEnergyGetShushi);
            gain = static_cast<float>(c.EnergyShushiValue) * (doubled ? 2.0f : 1.0f);
            if (doubled) NoteSkillFired(SkillEnum::EncreaseDoubleEnergyGetShushi);
        } else {
            const bool rich = fish.HasSkill(SkillEnum::Energy9PointsAddittional);
            gain = static_cast<float>(rich ? c.EnvergySkillValue : c.EngergyValue);
            if (rich) NoteSkillFired(SkillEnum::Energy9PointsAddittional);
        }
        ++pickupsEaten_;
        UpdateEnergy(CurEnergy + gain);
        UpdatePoint(item->PointValue);
        if (sushi) CollectShushi();
        else CollectAlgae();
        if (isDead || !isInited) break;
    }
}

}  // namespace reef

// FishBehavior, the skills half: the rule of every passive skill at the start of a
// life, per kill, per sushi, per energy pick-up, at death and in every rush frame, and
// the skill objects the rules leave in the water.
#include <cmath>

#include "core/pool/Pool.h"
#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/FishBehavior.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/bots/BotManager.h"
#include "match/skills/FishChillyWaveFloating.h"
#include "match/skills/FishDartFloating.h"
#include "match/skills/FishDartForward.h"
#include "match/skills/FishInkFloating.h"
#include "match/skills/SkillTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

namespace reef {

namespace {
constexpr float kImmortalSeconds = 6;            // the long start shield
constexpr float kFirstPlayImmortalSeconds = 5;   // the match's start shield
constexpr float kShieldPerKillSeconds = 2;

// Counts one step of a shared counter; true (and the counter back at 0) when it has
// reached `needed`.
// Runs `rule` for every entry of the fish's skill list, in order (an entry listed twice
// runs twice). By index, so that the walk never holds on to the list across a rule.
template <typename Rule> void ForEachSkill(const FishBase& data, Rule&& rule) {
    for (size_t i = 0; data.FishData && data.FishData->Skills && i < data.FishData->Skills->size(); ++i)
        rule((*data.FishData->Skills)[i]);
}

bool CountTo(int& counter, int needed) {
    ++counter;
    if (counter < needed) return false;
    counter = 0;
    return true;
}
}  // namespace

void FishBehavior::NoteSkillFired(SkillEnum skill) {
    if (skill == SkillEnum::FirstPlayImmortal5s) return;
    ++skillsFired_;
    OnSkillFired(skill);
}

void FishBehavior::GiveShield(float seconds) {
    importalTimeout = seconds;
    if (fishRenderer) fishRenderer->SetShield(true);
}

// ---- the walks over the skill list ----------------------------------------------------

// ---- the walks over the skill list ----------------------------------------------------

void FishBehavior::CheckPassiveSkill() {
    ForEachSkill(Data, [this](SkillEnum skill) { RunPassiveSkill(skill, true); });
}

void FishBehavior::CheckPassiveSkillPerKill(FishBehavior& fishKilled) {
    ForEachSkill(Data, [this, &fishKilled](SkillEnum skill) { RunPassiveSkillPerKill(skill, fishKilled); });
}

void FishBehavior::CheckPassiveSkillPerSushi() {
    ForEachSkill(Data, [this](SkillEnum skill) { RunPassiveSkillPerSushi(skill); });
}

void FishBehavior::CheckPassiveSkillPerAlgae() {
    ForEachSkill(Data, [this](SkillEnum skill) { RunPassiveSkillPerAlgae(skill); });
}

void FishBehavior::CheckPassiveSkillWhenDie() {
    // The first rule that holds the death stops the walk.
    bool blocked = false;
    ForEachSkill(Data, [this, &blocked](SkillEnum skill) {
        if (!blocked) blocked = RunPassiveSkillWhenDie(skill);
    });
    isActiveBlockDead = blocked;
}

void FishBehavior::CheckPassiveSkillWhenRush(float deltaTime) {
    ForEachSkill(Data, [this, deltaTime](SkillEnum skill) { RunPassiveSkillWhenRush(skill, deltaTime); });
}

// ---- the rules ------------------------------------------------------------------------

void FishBehavior::RunPassiveSkill(SkillEnum skill, bool isActive) {
    if (!isActive) {
        // The shield's time is up.
        if (skill == SkillEnum::Immortal10s || skill == SkillEnum::FirstPlayImmortal5s)
            if (fishRenderer) fishRenderer->SetShield(false);
        return;
    }
    const GamePlayConfig& c = Config();
    switch (skill) {
        case SkillEnum::Immortal10s:
            GiveShield(kImmortalSeconds);
            break;
        case SkillEnum::FirstPlayImmortal5s:
            if (fishData().HasSkill(SkillEnum::Immortal10s)) return;
            GiveShield(kFirstPlayImmortalSeconds);
            break;
        case SkillEnum::StartWith3Horn:
            CurFishNeedForUpgrade += 3;
            break;
        case SkillEnum::NoStaminaComsume:
            percentEnegryComsume = 0;
            break;
        case SkillEnum::ExpandAtBegin:
            CurScale += c.PreExpandSkill;
            ApplyShownScale();
            break;
        case SkillEnum::FishClonePassive:
            minScale = CurScale = c.CloneRushSpawnScale;
            ApplyShownScale();
            break;
        default:
            return;
    }
    NoteSkillFired(skill);
}

void FishBehavior::RunPassiveSkillPerKill(SkillEnum skill, FishBehavior& fishKilled) {
    const GamePlayConfig& c = Config();
    switch (skill) {
        case SkillEnum::Gain4sShieldPerKill:
            GiveShield(kShieldPerKillSeconds);
            break;
        case SkillEnum::FireDartPerKill:
            // No chain: a kill by a forward dart fires none.
            if (isFromDart) return;
            SpawnDartForward();
            break;
        case SkillEnum::ExpandPerKill:
            expandSizeTimeout = c.ExpandPerKillTimeout;
            plusScale = c.ExpandPerKillSize;
            ApplyShownScale();
            break;
        case SkillEnum::GainSizeAfterKillEnemies:
            if (!CountTo(NumberKillToActiveSkill, c.NumberKillToGainSize)) return;
            CurScale += c.SizePercentGainAfterKillEnemies;
            ApplyShownScale();
            break;
        case SkillEnum::ResetSizeAfterKillEnemies:
            if (!CountTo(NumberKillToActiveSkill, c.NumberKillToResetSize)) return;
            CurScale = 1;
            ApplyShownScale();
            break;
        case SkillEnum::GainShieldAfterKillEnemies:
            if (!CountTo(NumberKillToActiveSkill, c.NumberKillToGainShield)) return;
            GiveShield(c.TimeoutShieldFromKillEnemies);
            break;
        case SkillEnum::GainShieldAfterKillBoss:
            if (!fishKilled.Data.IsBoss) return;
            GiveShield(c.TimeoutShieldFromKillBoss);
            break;
        case SkillEnum::GainShieldAfterKillEnemies_2:
            if (!CountTo(NumberKillToActiveSkill, c.NumberKillToGainShield_2)) return;
            GiveShield(c.TimeoutShieldFromKillEnemies_2);
            break;
        default:
            return;
    }
    NoteSkillFired(skill);
}

void FishBehavior::RunPassiveSkillPerSushi(SkillEnum skill) {
    if (skill != SkillEnum::GainSpeedAfterEatSushi) return;
    const GamePlayConfig& c = Config();
    // On the sushi after the count: with 5, every sixth one.
    if (++SushiToActiveSkill <= c.NumberSushiToActiveGainSpeed) return;
    SushiToActiveSkill = 0;
    plusSpeed += fishData().MoveSpeed * c.SpeedPercentGainAfterEatSushi;
    NoteSkillFired(skill);
}

void FishBehavior::RunPassiveSkillPerAlgae(SkillEnum skill) {
    const GamePlayConfig& c = Config();
    switch (skill) {
        case SkillEnum::GainSpeedAfterEatAlgaes:
            if (!CountTo(AlgaeToActiveSkill, c.NumberAlgaesToGainSpeed)) return;
            plusSpeed += c.SpeedGainAfterEatAlgaes;
            break;
        case SkillEnum::GainSizeAfterEatAlgaes:
            if (!CountTo(AlgaeToActiveSkill, c.NumberAlgaesToGainSize)) return;
            CurScale += c.SizeGainAfterEatAlgaes;
            ApplyShownScale();
            break;
        default:
            return;
    }
    NoteSkillFired(skill);
}

bool FishBehavior::RunPassiveSkillWhenDie(SkillEnum /*skill*/) {
    // The revive once per match is the player's alone (PlayerController); every other
    // fish dies for good.
    return false;
}

bool FishBehavior::RushSpawnDue(float interval, float deltaTime) {
    // One timer for every spawning rush skill: the first to run sets its interval, and
    // the time left over carries into the next rush.
    if (rushIntervalSkill == 0) rushIntervalSkill = interval;
    rushSkillTime += deltaTime;
    if (rushSkillTime < rushIntervalSkill) return false;
    rushSkillTime -= rushIntervalSkill;
    return true;
}

void FishBehavior::RunPassiveSkillWhenRush(SkillEnum skill, float deltaTime) {
    const GamePlayConfig& c = Config();
    switch (skill) {
        case SkillEnum::RushSpawnDart:
            if (!RushSpawnDue(c.IntervalDartFloating, deltaTime)) return;
            SpawnDartFloating(false);
            break;
        case SkillEnum::RushSpawnInk:
            if (!RushSpawnDue(c.IntervalInkFloating, deltaTime)) return;
            SpawnInkFloating();
            break;
        case SkillEnum::RushSpawnChillyWave:
            if (!RushSpawnDue(c.IntervalChillyWaveFloating, deltaTime)) return;
            SpawnChillyWaveFloating(false);
            break;
        case SkillEnum::RushSpawnClone:
            if (!RushSpawnDue(c.IntervalRushSpawnClone, deltaTime)) return;
            SpawnClone();
            break;
        case SkillEnum::GainSpeedRushWhenFullEnergy: {
            // Much faster while the tank is well filled, at a tenth more energy.
            const bool full = EnergyFraction() >= c.PercentFullManaToActiveSkill;
            const bool was = plusSpeedRush > 0;
            percentEnegryComsume = full ? c.PercentEnergyCost : 1;
            // The rush speed is what the rush set, without last frame's extra (no lookup
            // of the speed scale per frame).
            const float rushSpeed = CurSpeed - plusSpeedRush;
            plusSpeedRush = full ? c.SpeedGainWhenFullEnergy : 0;
            CurSpeed = rushSpeed + plusSpeedRush;
            if (!full || was) return;
            break;
        }
        default:
            return;
    }
    NoteSkillFired(skill);
}

// ---- skill objects --------------------------------------------------------------------

Pool* FishBehavior::SkillPool(int kind) { return SkillTemplates::PoolOf(static_cast<SkillTemplates::Kind>(kind)); }

GameObject* FishBehavior::TakeSkillObject(int kind) {
    Pool* pool = SkillPool(kind);
    GameObject* o = pool ? pool->GetPooledObject(false) : nullptr;
    if (!o) {
        Log::Error("[Skills] No object to take from the pool \"" +
                   std::string(SkillTemplates::kPoolNames[static_cast<size_t>(kind)]) + "\"");
        return nullptr;
    }
    GamePlayManager* gm = GamePlayManager::Instance;
    GameObject* parent = gm ? &gm->gameObject() : gameObject().parent();
    o->SetParent(parent);
    const Vector2 at = parent ? parent->InverseTransformPoint(position().xy()) : position().xy();
    o->localPosition = Vector3(at.x, at.y, 0);
    o->localEulerAngles = Vector3::Zero();
    o->localScale = Vector3::One();
    o->SetActive(true);
    return o;
}

void FishBehavior::SpawnDartFloating(bool isFromPlayer) {
    GameObject* o = TakeSkillObject(SkillTemplates::DartFloating);
    if (auto* dart = o ? o->GetComponent<FishDartFloating>() : nullptr)
        dart->Init(*this, isFromPlayer, Config().DartFloatingTimeout);
}

void FishBehavior::SpawnDartForward() {
    GameObject* o = TakeSkillObject(SkillTemplates::DartForward);
    auto* dart = o ? o->GetComponent<FishDartForward>() : nullptr;
    if (!dart) return;
    const GamePlayConfig& c = Config();
    const Vector2 direction = CurDirection;
    o->localPosition.x += direction.x * FishDartForward::kStartAhead;
    o->localPosition.y += direction.y * FishDartForward::kStartAhead;
    dart->Init(*this, direction, c.DartForwardSpeed, c.DartForwardTimeout);
    // The shot's flash, left in the water where the dart set off.
    Pool* pool = SkillPool(SkillTemplates::DartEffectShoot);
    if (GameObject* shot = pool ? pool->GetPooledObject(false) : nullptr) {
        EnvironmentManager* env = EnvironmentManager::Instance;
        GameObject* parent = env ? &env->gameObject() : o->parent();
        shot->SetParent(parent);
        const Vector2 at = parent ? parent->InverseTransformPoint(o->position().xy()) : o->position().xy();
        shot->localPosition = Vector3(at.x, at.y, 0);
        shot->SetActive(true);
        dart->sfxShot = shot;
    }
}

void FishBehavior::SpawnInkFloating() {
    GameObject* o = TakeSkillObject(SkillTemplates::InkFloating);
    if (auto* ink = o ? o->GetComponent<FishInkFloating>() : nullptr) ink->Init(*this, Config().InkFloatingTimeout);
}

void FishBehavior::SpawnChillyWaveFloating(bool isFromPlayer) {
    GameObject* o = TakeSkillObject(SkillTemplates::ChillyWaveFloating);
    if (auto* wave = o ? o->GetComponent<FishChillyWaveFloating>() : nullptr)
        wave->Init(*this, isFromPlayer, Config().ChillyWaveTimeout);
}

void FishBehavior::SpawnClone() {
    if (BotManager* bots = BotManager::Instance) bots->CreateCloneBoss(*this);
}

// ---- reactions ------------------------------------------------------------------------

void FishBehavior::OnFishGotChillyWave() {
    const GamePlayConfig& c = Config();
    ChillyDebuffDuration = c.ChillyWaveDebuffDuration;
    negativeSpeed = fishData().MoveSpeed * c.ChillyWaveReduceSpeedPercent;
    ShowChilly(true);
}

void FishBehavior::ShowChilly(bool shown) {
    if (chillyEffect_ && chillyEffect_->activeSelf() != shown) chillyEffect_->SetActive(shown);
}

void FishBehavior::TriggerCheckKillFromDart(Collider2D& collision, FishDartForward& dart) {
    isFromDart = true;
    const int kills = CurKill;
    OnWordCollider2D(collision);
    if (CurKill != kills) dart.currentTime += FishDartForward::kSpentTime;
    isFromDart = false;
}

}  // namespace reef

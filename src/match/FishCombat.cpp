// FishBehavior, the combat half: blade hits, kill credit, blade levels,
// death with its knock-back and spill of sushi, revive, and the head start of new bots.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/FishBehavior.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/SushiCollect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

namespace reef {

namespace {
constexpr std::array<std::string_view, 3> kFishMeatPools = {"fishMeat1", "fishMeat2", "fishMeat3"};

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// A world point in the space of `parent` (the world itself for a root).
Vector2 ToLocal(const GameObject* parent, Vector2 world) { return parent ? parent->InverseTransformPoint(world) : world; }
}  // namespace

const std::string& FishBehavior::BladeAssetId() const { return Data.BladeData ? Data.BladeData->AssetId : EmptyText(); }

// ---- blade hits ----------------------------------------------------------------------

void FishBehavior::OnBladeContact(Collider2D& collider) {
    if (collider.CompareTag(TagName::FishBody)) {
        const uint64_t id = collider.gameObject().id();
        if (sweep_.IsTouching(id)) return;  // the swept check has had this contact already
        if (isInited && !isDead) sweep_.touching.push_back(id);
    }
    OnWordCollider2D(collider);
}

void FishBehavior::OnWordCollider2D(Collider2D& collider) {
    // 1. Only a living fish hits, and only bodies.
    if (!isInited || isDead) return;
    if (!collider.CompareTag(TagName::FishBody)) return;
    // 2. Not its own body.
    if (collider.gameObject().IsChildOf(&gameObject())) return;
    // 3. The fish that owns the body, searching upwards; a dead one is no target.
    FishBehavior* victim = collider.GetComponentInParent<FishBehavior>();
    if (!victim || victim == this || victim->isDead) return;
    // 4. A shield takes the hit and breaks.
    if (victim->importalTimeout > 0) {
        victim->TriggerBreakShield();
        return;
    }
    // 5. Bots never kill a boss.
    if (victim->Data.IsBoss && !CanCatchBoss()) return;
    // 6. The kill.
    victim->Killed(this, false);
    UpdateKill(*victim);
}

void FishBehavior::TriggerBreakShield() {
    importalTimeout = 0;
    if (fishRenderer) fishRenderer->SetShield(false);
}

// ---- kill credit and blade levels -----------------------------------------------------

void FishBehavior::UpdateKill(FishBehavior& fishKilled) {
    const GamePlayConfig& config = Config();
    ++CurKill;
    CurFishNeedForUpgrade += fishKilled.Data.IsBoss ? kBossKillProgress : 1;
    if (fishRenderer) {
        fishRenderer->ShortPowerUpGlove();
        fishRenderer->PlaySlashEffect(fishKilled.position().xy());
    }
    UpdatePoint(config.GetFishPoint(CurKill));
    AddScale(config.ScalePerKill);
    CheckPassiveSkillPerKill(fishKilled);
    const int level = LevelAfterProgress(CurBladeLevel);
    if (level != CurBladeLevel) ChangeBladeLevel(level, true);
}

int FishBehavior::LevelAfterProgress(int level) {
    switch (level) {
        case 3:
            return 3;
        case 2:
            if (CurFishNeedForUpgrade < kUpgradeToLevel3) return 2;
            CurFishNeedForUpgrade = 0;
            return 3;
        case 1:
            if (CurFishNeedForUpgrade < kUpgradeToLevel2) return 1;
            CurFishNeedForUpgrade = 0;
            return 2;
        default:
            Log::Error("Unexpect curBlade: " + std::to_string(level));
            return level;
    }
}

void FishBehavior::ChangeBladeLevel(int level, bool isUpgrade) {
    CurBladeLevel = level;
    if (fishRenderer) fishRenderer->CreateBlade(BladeAssetId(), level, isUpgrade);
    if (isUpgrade) UpgradeFishSword();
    if (fishRenderer) fishRenderer->UpdateGlovePowerLevel(level);
}

void FishBehavior::AddFishHeadByGenerate(int numberOfHead) {
    const int startLevel = CurBladeLevel;
    int level = startLevel;
    const int assets = static_cast<int>(GameConfigManager::Instance()->FishAssetsConfig.FishAssets.size());
    Random& random = gameObject().engine().random();
    for (int i = 0; i < numberOfHead; ++i) {
        ++CurKill;
        ++CurFishNeedForUpgrade;
        (void)random.RangeInt(0, assets);  // a head of a random fish; which one is not kept
        // Against the level the call began with: one call raises the blade one level at
        // most, and each threshold reached starts the count again.
        const int reached = LevelAfterProgress(startLevel);
        if (reached != startLevel) level = reached;
    }
    UpdatePoint(Config().GetFishPoint(CurKill));
    if (level != CurBladeLevel) ChangeBladeLevel(level, false);
}

// ---- death ---------------------------------------------------------------------------

void FishBehavior::Killed(FishBehavior* killer, bool isPlayerKilled) {
    if (killer) {
        const Vector2 killerAt = killer->position().xy();
        KnockBack(killerAt);
        if (fishRenderer) {
            const float toHead = Vector2::Distance(killerAt, fishRenderer->HeadPoint());
            const float toShoulder = Vector2::Distance(killerAt, fishRenderer->FrontShoulderPoint());
            fishRenderer->SetDieDirection(toHead <= toShoulder);
            fishRenderer->DropGlove();
        }
    }
    // A rush ends with the life (a later Rush(false), say from the match's end, must
    // not turn the dead body back to Move).
    isRushing = false;
    ShowChilly(false);
    SetFishState(FishState::Dead);
    CheckPassiveSkillWhenDie();
    isDead = true;
    isInited = false;
    spilledPieces_ = 0;
    if (isActiveAndEnabled()) StartCoroutine(IShowFishRemain(isPlayerKilled, life_));
}

void FishBehavior::KnockBack(Vector2 killerPosition) {
    GameObject& go = gameObject();
    const Vector2 p = go.position().xy();
    knockBackTarget_ = p + (p - killerPosition);
    const Vector2 to = ToLocal(go.parent(), knockBackTarget_);
    const uint64_t life = life_;
    knockBack_.Kill();
    knockBack_ = Tweens::To([this] { return gameObject().localPosition.xy(); },
                            [this, life](Vector2 v) {
                                if (life_ != life) return;  // revived or reused meanwhile
                                curPosition = v;
                                gameObject().localPosition.x = v.x;
                                gameObject().localPosition.y = v.y;
                            },
                            to, kKnockBackSeconds)
                     .SetTarget(&go);
}

int FishBehavior::SpillPieces() const {
    return Data.IsBoss ? std::clamp(CurKill, 10, 12) : std::clamp(CurKill, 5, 10);
}

Routine FishBehavior::IShowFishRemain(bool isPlayerKilled, uint64_t life) {
    const int pieces = SpillPieces();
    for (int i = 0; i < pieces; ++i) {
        SpillPiece(i, pieces, isPlayerKilled);
        co_await Seconds(kSpillSeconds / static_cast<float>(pieces));
        if (life_ != life) co_return;  // this fish lives again: its old death is over
    }
    co_await Seconds(kAfterSpillSeconds);
    if (life_ != life) co_return;
    ReturnToPool();
}

void FishBehavior::SpillPiece(int index, int pieces, bool onTop) {
    Engine& engine = gameObject().engine();
    const int look = engine.random().RangeInt(0, static_cast<int>(kFishMeatPools.size()));
    Pool* pool = PoolManager::GetPoolByName(kFishMeatPools[static_cast<size_t>(look)]);
    GameObject* piece = pool ? pool->GetPooledObject(false) : nullptr;
    if (!piece) return;
    // The pieces join the match's pick-ups (the fish's parent in the rules), so the
    // match's clean-up gives them back to their pools before the scene goes away.
    GamePlayManager* gm = GamePlayManager::Instance;
    GameObject* parent = gm ? &gm->gameObject() : gameObject().parent();
    piece->SetParent(parent);
    const Vector2 centre = ToLocal(parent, position().xy());
    const Vector2 at = fishRenderer ? ToLocal(parent, fishRenderer->HeadPoint()) : centre;
    piece->localPosition = Vector3(at.x, at.y, 0);
    piece->localScale = Vector3::One();
    piece->SetActive(true);
    ++spilledPieces_;
    auto* sushi = piece->GetComponent<SushiCollect>();
    if (!sushi) return;
    const int sector = 360 / pieces;  // whole degrees, rounded down
    sushi->InitWithDriftDelay(Config().EnergyShushiValue, centre, kSushiFloatSeconds,
                              static_cast<float>(sector * index), static_cast<float>(sector * (index + 1)),
                              kSushiMinLength, kSushiMaxLength);
    sushi->DisableAfter(kSushiLifeSeconds);
    if (onTop) sushi->ShowOnTop();
}

// ---- revive --------------------------------------------------------------------------

void FishBehavior::Revive(float timeImportal) {
    NextLife();
    CurSpeed = SwimSpeed();
    CurEnergy = static_cast<float>(MaxEnergy());
    UpdateEnergy(CurEnergy);
    importalTimeout = timeImportal;
    isRushing = false;
    isDead = false;
    isInited = true;
}

void FishBehavior::ScheduleReviveFromSkill(float delay) {
    // A delayed call on game time rather than a routine of this component: the dead
    // player's fish is hidden (and its routines end) before the revive is due.
    const uint64_t life = life_;
    reviveBySkill_.Kill();
    reviveBySkill_ = Tweens::DelayedCall(delay, [this, life] {
                         reviveBySkill_ = {};
                         if (life_ != life || !isDead) return;  // revived or reused meanwhile
                         switch (ReviveFromSkillDue()) {
                             case ReviveDue::Now:
                                 ReviveAndResetCurrentBladeProgress();
                                 break;
                             case ReviveDue::Later:
                                 ScheduleReviveFromSkill(kReviveRecheckSeconds);
                                 break;
                             case ReviveDue::Never:
                                 Log::Info("[Skills] The match has ended; no revive by skill");
                                 break;
                         }
                     }).SetTarget(&gameObject());
}

FishBehavior::ReviveDue FishBehavior::ReviveFromSkillDue() {
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return ReviveDue::Now;
    // Once the match has gone on to its end (the clock ran out, or a loss was booked),
    // the end flow owns the player's fish: a revive must never land in it.
    if (gm->matchEnded()) return ReviveDue::Never;
    switch (gm->CurState()) {
        case GameState::Playing:
            return ReviveDue::Now;
        case GameState::Pausing:
            // The player paused: the revive waits for the match to go on.
            return ReviveDue::Later;
        default:
            return ReviveDue::Never;
    }
}

void FishBehavior::ReviveAndResetCurrentBladeProgress() {
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->ReviveFromPassiveSkill();
    CurFishNeedForUpgrade = 0;
    if (fishRenderer) fishRenderer->CreateBlade(BladeAssetId(), CurBladeLevel, true);
}

}  // namespace reef

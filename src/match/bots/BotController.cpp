/*
 * Decides where a bot fish swims and when it rushes. After the base update, DecisionStep runs down
 * two timers: Scan chooses a target or falls back to Wander, and Steer turns that choice into
 * movement. They share curTargetType, CurTargetCollider and nextPosition, and IsTargetOver tells
 * each frame whether the choice has run its course. The energy and kill overrides can drop a
 * target between steps.
 */
#include "match/bots/BotController.h"

#include <cmath>
#include <string>

#include "core/GameFlowTypes.h"
#include "core/Utils.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/text/LabelRenderer.h"

namespace reef {

namespace {
constexpr const char* kTagFish = "Fish";
constexpr const char* kTagCollectable = "Collectable";
constexpr const char* kTagPlayer = "Player";
constexpr const char* kTagMoving = "Moving";

// The tags a scan looks for, in order, by what the level hunts first and what the bot
// wants now.
int TagList(TargetEnum first, TargetEnum priority, std::array<const char*, 2>& out) {
    const bool food = priority == TargetEnum::Collectable;
    switch (first) {
        case TargetEnum::Fish:
            if (food) break;
            out = {kTagFish, kTagCollectable};
            return 2;
        case TargetEnum::Moving:
            out = {kTagMoving, nullptr};
            return 1;
        case TargetEnum::Player:
            if (food) break;
            out = {kTagPlayer, kTagFish};
            return 2;
        case TargetEnum::Collectable:
        case TargetEnum::None:
            break;
    }
    out = {kTagCollectable, nullptr};
    return 1;
}

bool InList(const std::array<const char*, 2>& tags, int count, const Collider2D& c) {
    for (int i = 0; i < count; ++i)
        if (c.CompareTag(tags[static_cast<size_t>(i)])) return true;
    return false;
}

LabelRenderer* MakeLabel(GameObject& root, const char* name, float y) {
    GameObject* o = root.CreateChild(name);
    o->localPosition = Vector3(0, y, 0);
    auto* label = o->AddComponent<LabelRenderer>();
    label->height = 0.35f;
    // Labels start hidden; InitBot shows them when the debug setting is on.
    o->SetActive(false);
    return label;
}

const GamePlayConfig& PlayConfig() { return GameConfigManager::Instance()->GamePlayConfig; }
}  // namespace

void BotController::Awake() {
    // Debug labels over the bot; switched on only in gameplay debug mode.
    enegeryDebug = MakeLabel(gameObject(), "enegeryDebug", 1.4f);
    statusDebug = MakeLabel(gameObject(), "statusDebug", 1.8f);
}

void BotController::InitBot(const BotLevelBase& botLevel, const FishBase& fishData, Vector2 position) {
    GameObject& go = gameObject();
    // Only x and y come from the caller; the depth is kept.
    go.localPosition = Vector3(position.x, position.y, go.localPosition.z);
    debugShown_ = PlayConfig().IsDebug;
    if (enegeryDebug) enegeryDebug->gameObject().SetActive(debugShown_);
    if (statusDebug) statusDebug->gameObject().SetActive(debugShown_);
    BotLevel = botLevel;
    nextPosition = position;
    Init(fishData, position);
    timeIntervalScan = 0;
    timeIntervalUpdate = 0;
    // The target kind and collider are kept on purpose: a reused bot ends any old
    // target on its first frame (it stands on nextPosition) and scans on the next.
}

// Food is wanted at or below the level's switch share. With a share of 0.5 and a maximum of 200,
// energy 100 asks for pick-ups and 101 for fish. A maximum of 0 counts as an empty fish and avoids
// the division.
TargetEnum BotController::priorityTargetType() const {
    int max = MaxEnergy();
    float share = max > 0 ? CurEnergy / static_cast<float>(max) : 0.0f;
    return share <= BotLevel.PercentSwitchTarget ? TargetEnum::Collectable : TargetEnum::Fish;
}

// ---- overrides -------------------------------------------------------------------------

void BotController::UpdateEnergy(float value) {
    FishBehavior::UpdateEnergy(value);
    ShowEnergyLabel();
    // A pick-up target is dropped on each call, whatever the value, without checking that it was
    // the one eaten.
    if (curTargetType == TargetEnum::Collectable) ForgetTarget();
}

void BotController::UpdateKill(FishBehavior& fishKilled) {
    FishBehavior::UpdateKill(fishKilled);
    ShowEnergyLabel();
    Rush(false);
    // A player target is not dropped here; IsTargetOver ends it once that fish is dead.
    if (curTargetType == TargetEnum::Fish) ForgetTarget();
}

void BotController::Killed(FishBehavior* killer, bool /*isPlayerKilled*/) {
    // The base is told false whatever the caller passed. The manager hears of the death after the
    // base has handled it.
    FishBehavior::Killed(killer, false);
    if (BotManager* manager = BotManager::Instance) manager->BotDead(BotID);
}

void BotController::UpdatePoint(int point) {
    FishBehavior::UpdatePoint(point);
    // The base runs first, so the ranking receives Data.Point as it stands after the change.
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NotifyPointChanged(Data.Id, Data.Point);
}

void BotController::ReturnToPool() {
    FishBehavior::ReturnToPool();
    // Without a pool container the bot stays under its present parent and is just switched off.
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) gameObject().SetParent(container);
    gameObject().SetActive(false);
}

// ---- the decision step -----------------------------------------------------------------

void BotController::Update() {
    FishBehavior::Update();
    DecisionStep(Time::deltaTime());
    // Once the shapes exist this keeps running with the flag off, so that DrawGizmos can hide
    // them.
    if (showScanGizmos || scanGizmo_) DrawGizmos();
}

void BotController::DrawGizmos() {
    // Debug only (a key toggles it): the circle of the last scan and a line to where the
    // bot swims. Rebuilt every frame while shown, which a release match never does.
    GameObject& root = gameObject();
    if (!scanGizmo_) {
        GameObject* circle = root.CreateChild("ScanGizmo");
        scanGizmo_ = circle->AddComponent<ShapeRenderer>();
        scanGizmo_->SetFill(std::nullopt);
        scanGizmo_->SetOutline(Color(0.2f, 1, 0.4f, 0.8f), 0.05f);
        scanGizmo_->sortingOrder = 45;
        GameObject* line = root.CreateChild("TargetGizmo");
        targetGizmo_ = line->AddComponent<ShapeRenderer>();
        targetGizmo_->SetFill(Paint::Solid(Color(1, 0.9f, 0.2f, 0.8f)));
        targetGizmo_->sortingOrder = 46;
    }
    const bool shown = showScanGizmos && isInited && !isDead;
    scanGizmo_->gameObject().SetActive(shown);
    targetGizmo_->gameObject().SetActive(shown && curTargetType != TargetEnum::None);
    if (!shown) return;
    // The shapes are children of the bot, so world sizes are divided by its shown scale: a range
    // of 6 at scale 2 becomes a local radius of 3. The floor of 0.01 keeps the divisor off zero.
    const float scale = std::max(ShownScale(), 0.01f);
    Vector2 centre = root.InverseTransformPoint(debugScanPos.xy());
    scanGizmo_->gameObject().localPosition = Vector3(centre.x, centre.y, 0);
    scanGizmo_->SetCircle(debugScanRadius / scale);
    Vector2 to = root.InverseTransformPoint(nextPosition);
    // The line is a thin four-cornered shape. This vector is perpendicular to its direction, and
    // adding or subtracting it at both ends gives the corners, 0.03 units to each side.
    Vector2 side = Vector2{-to.y, to.x}.Normalized() * (0.03f / scale);
    targetGizmo_->SetPolygon({side, to + side, to - side, side * -1.0f});
}

// Scan, Steer and the end-of-target check must keep this order: a scan zeroes the steering timer
// so that its choice is acted on in the same frame, and the check then judges the new
// nextPosition.
void BotController::DecisionStep(float dt) {
    if (!isInited || isDead) return;
    timeIntervalScan -= dt;
    timeIntervalUpdate -= dt;
    // A bot after a fish, a player or a pick-up skips this block, so it neither scans nor steers
    // again until that target is over. Its nextPosition therefore stays where the target was when
    // the bot last steered.
    if (curTargetType == TargetEnum::None || curTargetType == TargetEnum::Moving) {
        if (timeIntervalScan <= 0) Scan();
        if (timeIntervalUpdate <= 0) {
            Steer();
            // The random interval applies to wandering, where steering is repeated.
            timeIntervalUpdate = gameObject().engine().random().RangeFloat(BotLevel.IntervalMin, BotLevel.IntervalMax);
        }
    }
    if (IsTargetOver()) {
        ForgetTarget();
        // With the timer at 0 and no target, the next step scans at once. While the bot is out of
        // bounds this happens every frame, so it keeps choosing anew until it is back inside.
        timeIntervalScan = 0;
        curTargetType = TargetEnum::None;
    }
    if (!debugShown_ || !statusDebug) return;
    // Debug only: these texts are built every frame, which a release match never does.
    if (curTargetType == TargetEnum::Moving) {
        statusDebug->SetText("Moving: " + std::to_string(Vector2::Distance(curPosition, nextPosition)));
    } else if (CurTargetCollider) {
        GameObject& target = CurTargetCollider->gameObject();
        // A fish's collider sits on a child object, so the parent's name is shown; a pick-up or an
        // object without a parent gives its own.
        const GameObject* named = target.GetComponent<Collectable>() || !target.parent() ? &target : target.parent();
        statusDebug->SetText("Tracking: " + std::string(ToName(curTargetType)) + " Name: " + named->name +
                             " d: " + std::to_string(Vector2::Distance(curPosition, target.position().xy())));
    }
}

// A target ends when the bot leaves the bounds, when the thing pursued is gone, switched off, dead
// or no longer catchable, or when the bot arrives. A wandering bot has just the bounds and arrival
// checks.
bool BotController::IsTargetOver() {
    if (curTargetType == TargetEnum::None) return true;
    if (EnvironmentManager* env = EnvironmentManager::Instance)
        if (env->IsOutBound(curPosition, kOutBoundOffset)) return true;
    if (curTargetType == TargetEnum::Fish || curTargetType == TargetEnum::Player) {
        if (!CurTargetCollider || !CurTargetCollider->gameObject().activeInHierarchy()) return true;
        FishBehavior* fish = CurTargetCollider->GetComponentInParent<FishBehavior>();
        if (fish && fish->isDead) return true;
    } else if (curTargetType == TargetEnum::Collectable) {
        if (!CurTargetCollider || !CurTargetCollider->gameObject().activeInHierarchy()) return true;
        Collectable* item = CurTargetCollider->GetComponentInParent<Collectable>();
        if (item && !item->CanCatch()) return true;
    }
    // Distance is measured to the point last steered for, not to where the target is now.
    dist = Vector2::Distance(curPosition, nextPosition);
    return dist < kReachDistance;
}

// Used for players and other fish alike: the collider must belong to a living, catchable fish that
// is not a boss.
bool BotController::TargetFishUsable(Collider2D* collider) const {
    FishBehavior* fish = collider->GetComponentInParent<FishBehavior>();
    return fish && !fish->isDead && fish->CanCatch() && !fish->Data.IsBoss;
}

// Picks a new target in three stages: sort the colliders in range into lists, choose one
// candidate, then test it. Whatever fails on the way ends in Wander, so a full scan leaves the bot
// with a target or a place to go.
void BotController::Scan() {
    // Set before the early return below, so that way out also waits a full interval.
    timeIntervalScan = BotLevel.IntervalScan;
    const TargetEnum priority = priorityTargetType();
    if (CurTargetCollider) {
        if (priority != curTargetType) ForgetTarget();
        else if (!CurTargetCollider->gameObject().activeInHierarchy()) ForgetTarget();
        else return;
    }
    ForgetTarget();
    curTargetType = TargetEnum::None;
    debugScanPos = position();
    debugScanRadius = BotLevel.Range;

    std::array<const char*, 2> tags{};
    const int tagCount = TagList(BotLevel.TargetFirst, priority, tags);
    // This compares pointers, not text, which works because TagList hands out these same
    // constants.
    const bool onlyWanders = tags[0] == kTagMoving;
    int hits = onlyWanders ? 0 : Physics2D::OverlapCircle(curPosition, BotLevel.Range, kMaxScanHits, listHit_);
    if (hits > 0) {
        int mainCount = 0, pelletCount = 0;
        for (int i = 0; i < hits; ++i) {
            Collider2D* c = listHit_[static_cast<size_t>(i)];
            if (!c || !InList(tags, tagCount, *c)) continue;
            if (c->CompareTag(kTagFish) && c->gameObject().parent() == &gameObject()) continue;  // its own
            if (c->CompareTag(kTagCollectable)) {
                Collectable* item = c->GetComponentInParent<Collectable>();
                // Sushi competes in the main list, while other pick-ups are kept aside as a last
                // resort. A collider without a Collectable lands there too and is passed over
                // later.
                if (!item || !item->IsSushi()) {
                    pelletList_[static_cast<size_t>(pelletCount++)] = c;
                    continue;
                }
            }
            mainList_[static_cast<size_t>(mainCount++)] = c;
        }
        const Vector3 here = position();
        Collider2D* chosen = nullptr;
        // Tag order outranks distance: the second tag is looked at only if the first has no
        // candidate. With player before fish, a player 5 units away is chosen over a fish 1 unit
        // away.
        for (int t = 0; t < tagCount && !chosen; ++t) {
            float best = 0;
            for (int i = 0; i < mainCount; ++i) {
                Collider2D* c = mainList_[static_cast<size_t>(i)];
                if (!c->CompareTag(tags[static_cast<size_t>(t)])) continue;
                // A player is taken on sight, with no distance compared.
                if (c->CompareTag(kTagPlayer)) {
                    chosen = c;
                    break;
                }
                float d = (c->gameObject().position() - here).Magnitude();
                // The first candidate is accepted through the empty choice, so the starting best
                // of 0 is not compared with anything.
                if (!chosen || d < best) {
                    chosen = c;
                    best = d;
                }
            }
        }
        if (chosen) {
            // Only the one chosen is tested: a shielded or boss nearest fish sends the
            // bot wandering rather than to the next one.
            if (chosen->CompareTag(kTagPlayer)) {
                if (TargetFishUsable(chosen)) {
                    CurTargetCollider = chosen;
                    curTargetType = TargetEnum::Player;
                    Log::Info("detect player ======> ");
                }
            } else if (chosen->CompareTag(kTagFish)) {
                if (TargetFishUsable(chosen)) {
                    CurTargetCollider = chosen;
                    curTargetType = TargetEnum::Fish;
                }
            } else if (chosen->CompareTag(kTagCollectable)) {
                Collectable* item = chosen->GetComponentInParent<Collectable>();
                if (item && item->IsSushi() && item->CanCatch()) {
                    CurTargetCollider = chosen;
                    curTargetType = TargetEnum::Collectable;
                }
            }
        } else if (tagCount == 1 && pelletCount > 0) {
            for (int i = 0; i < pelletCount; ++i) {
                Collider2D* c = pelletList_[static_cast<size_t>(i)];
                Collectable* item = c->GetComponentInParent<Collectable>();
                if (item && item->CanCatch()) {
                    CurTargetCollider = c;
                    curTargetType = TargetEnum::Collectable;
                    break;
                }
            }
        }
    }
    if (curTargetType == TargetEnum::None) Wander();
    // The array is a member, so clearing it keeps no collider pointers from this scan. The other
    // two lists are read only up to their counts, which start at 0 each time.
    listHit_.fill(nullptr);
    // Makes DecisionStep steer right after this scan.
    timeIntervalUpdate = 0;
}

void BotController::MoveTowards(Vector2 point) {
    Vector2 d = point - curPosition;
    float m = d.Magnitude();
    // On the very point the length is 0, and a zero direction is used in place of a division by
    // zero.
    Vector2 direction = m > 0 ? d / m : Vector2{};
    Move(direction, Utils::ToAngle(direction));
}

void BotController::Steer() {
    if (curTargetType == TargetEnum::None) {
        SetStatus("None");
        return;
    }
    // A wandering bot has no collider and keeps the point Wander chose.
    if (CurTargetCollider) nextPosition = CurTargetCollider->gameObject().position().xy();
    MoveTowards(nextPosition);
    // A rush needs the level's permission, energy at or above the switch share, and a distance
    // below RushRate. With a share of 0.5 and a RushRate of 4, a bot with 60 of 100 energy rushes
    // at distance 3 but not at 4. A failed condition also ends a rush under way.
    bool rush = BotLevel.CanActiveRush && MaxEnergy() > 0 &&
                CurEnergy / static_cast<float>(MaxEnergy()) >= BotLevel.PercentSwitchTarget &&
                Vector2::Distance(curPosition, nextPosition) < BotLevel.RushRate;
    Rush(rush);
}

void BotController::Wander() {
    GamePlayManager* gm = GamePlayManager::Instance;
    PlayerController* player = gm ? gm->Player : nullptr;
    Random& random = gameObject().engine().random();
    // The player's position is copied once, so the bot heads for where the player was and does not
    // follow. A player who is missing, not started or dead leaves the random point.
    if (random.RangeInt(0, 100) < kWanderToPlayerPercent && player && player->isInited && !player->isDead)
        nextPosition = player->curPosition;
    else
        nextPosition = EnvironmentManager::Instance ? EnvironmentManager::Instance->RandomPoint() : curPosition;
    // Without an environment the point is the bot's own position, at distance 0, so it counts as
    // reached and the bot soon scans again.
    MoveTowards(nextPosition);
    curTargetType = TargetEnum::Moving;
    // Steer runs later in the same step and may start a rush again if the point is near enough.
    Rush(false);
    SetStatus("Moving");
}

void BotController::ShowEnergyLabel() {
    if (!debugShown_ || !enegeryDebug) return;
    enegeryDebug->SetText(std::to_string(static_cast<int>(CurEnergy)) + "/" + std::to_string(MaxEnergy()) + " : " +
                          std::to_string(CurKill));
}

void BotController::SetStatus(const char* text) {
    if (debugShown_ && statusDebug) statusDebug->SetText(text);
}

}  // namespace reef

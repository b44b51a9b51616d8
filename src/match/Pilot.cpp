#include "match/Pilot.h"

#include <algorithm>
#include <cmath>

#include "core/GameFlowTypes.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/ui/IGamePlayHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace reef {

namespace {
constexpr float kDefaultSight = 8;  // without a camera

Vector2 Unit(Vector2 v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : Vector2{};
}

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = math::Cos(r), s = math::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float Pilot::ReactionSeconds(float skill) { return 0.36f - 0.22f * std::clamp(skill, 0.0f, 1.0f); }

float Pilot::BossBerth(float skill, float myScale) {
    return (4.0f + 4.0f * std::clamp(skill, 0.0f, 1.0f)) * std::sqrt(std::max(myScale, 0.0f));
}

void Pilot::Attach(IGamePlayHud* hud, PlayerController* player) {
    player_ = player;
    hud_ = hud;
    if (hud) hud->SetPilot([this]() -> Vector2 { return stick_; });
}

bool Pilot::IsAlive(const FishBehavior* f) { return f && f->isInited && !f->isDead; }

bool Pilot::OnScreen(Vector2 p) const {
    EnvironmentManager* env = EnvironmentManager::Instance;
    ViewBound view = env ? env->CameraBound() : ViewBound{};
    if (view.width <= 0 || view.height <= 0) return Vector2::Distance(p, player_->curPosition) <= kDefaultSight;
    return std::abs(p.x - view.x) <= view.width && std::abs(p.y - view.y) <= view.height;
}

void Pilot::Update() {
    if (!hud_ || !player_) return;
    if (!IsAlive(player_)) {
        wantRush_ = false;
    } else {
        untilLook_ -= Time::deltaTime();
        // Eyes on the prey: when it turns on us, the next look comes sooner.
        if (intent_ == Intent::Hunt && IsAlive(prey_)) {
            Vector2 toMe = Unit(player_->curPosition - prey_->curPosition);
            if (Vector2::Dot(prey_->CurDirection, toMe) > 0.2f) {
                untilLook_ = std::min(untilLook_, 0.5f * ReactionSeconds(skill));
                wantRush_ = false;
            }
        }
        if (untilLook_ <= 0) {
            // A human looks, thinks, then moves the thumb: a new decision only now and then.
            untilLook_ = ReactionSeconds(skill);
            Decide();
        }
    }
    if (wantRush_ != rushHeld_) {
        rushHeld_ = wantRush_;
        hud_->PressRush(wantRush_);
    }
}

void Pilot::Decide() {
    const float s = std::clamp(skill, 0.0f, 1.0f);
    Random& random = gameObject().engine().random();
    const Vector2 me = player_->curPosition;
    const float myScale = player_->ShownScale();
    const float energy = player_->EnergyFraction();
    // A weaker player takes in less of the screen and notices danger later.
    EnvironmentManager* env = EnvironmentManager::Instance;
    ViewBound view = env ? env->CameraBound() : ViewBound{};
    float sight = view.width > 0 ? std::sqrt(view.width * view.width + view.height * view.height) : kDefaultSight;
    const float attention = 0.55f + 0.45f * s;
    const float dangerRange = (2.5f + 3.0f * s) * std::sqrt(myScale);
    const float bossBerth = BossBerth(s, myScale);
    const float huntRange = sight * attention;
    int n = Physics2D::OverlapCircle(me, sight, kMaxSeen, seen_);
    const Vector2 myVelocity = player_->CurDirection * player_->EffectiveSpeed();
    const float horizon = 0.3f + 0.7f * s;

    const FishBehavior* threat = nullptr;
    float threatDist = 1e30f;
    const FishBehavior* prey = nullptr;
    Vector2 preyAt;
    float preyDist = 1e30f;
    Vector2 foodAt;
    float foodScore = 1e30f;
    bool food = false;
    for (int i = 0; i < n; ++i) {
        Collider2D* c = seen_[static_cast<size_t>(i)];
        if (!c) continue;
        Vector2 at = c->gameObject().position().xy();
        if (!OnScreen(at)) continue;
        float d = Vector2::Distance(at, me);
        if (c->CompareTag("Collectable")) {
            Collectable* item = c->GetComponentInParent<Collectable>();
            if (!item || !item->CanCatch()) continue;
            float score = item->IsSushi() ? d * 0.6f : d;  // sushi is worth a detour
            if (score < foodScore) {
                foodScore = score;
                foodAt = at;
                food = true;
            }
            continue;
        }
        if (!c->CompareTag("Fish") || c->gameObject().parent() == &player_->gameObject()) continue;
        FishBehavior* fish = c->GetComponentInParent<FishBehavior>();
        if (!IsAlive(fish) || fish == player_ || d > sight * attention) continue;
        Vector2 toMe = d > 1e-4f ? (me - at) / d : Vector2{};
        float facingMe = Vector2::Dot(fish->CurDirection, toMe);
        bool facing = facingMe > kFacingCosine;
        bool bigger = fish->Data.IsBoss || fish->ShownScale() > myScale * kBiggerScale;
        // Where both fish will be: a blade that passes close ahead kills whatever its
        // size, so any fish whose nose points our way and whose path comes near is a
        // danger; a sharper player looks further ahead.
        Vector2 rel = at - me;
        Vector2 vel = fish->CurDirection * fish->EffectiveSpeed() - myVelocity;
        float v2 = vel.SqrMagnitude();
        float t = v2 > 1e-4f ? std::clamp(-Vector2::Dot(rel, vel) / v2, 0.0f, horizon) : 0.0f;
        float closest = (rel + vel * t).Magnitude();
        float reach = (2.2f + 0.6f * s) * std::max(fish->ShownScale(), myScale);
        bool danger = (bigger && d < dangerRange) || (fish->Data.IsBoss && d < bossBerth) || (facingMe > 0.2f && closest < reach) ||
                      (facing && d < kHeadOnRange + 1.5f * s);
        if (danger) {
            if (d < threatDist) {
                threatDist = d;
                threat = fish;
            }
            continue;
        }
        // A sharper player only goes for fish swimming away from it: from behind, its
        // blade meets a body, not another blade.
        if (bigger || !fish->CanCatch() || facingMe > 0.2f - 0.6f * s || d > huntRange) continue;
        if (d < preyDist) {
            preyDist = d;
            prey = fish;
            preyAt = at;
        }
    }
    // An unskilled player misses some of the danger on screen.
    if (threat && random.RangeFloat(0, 1) > 0.7f + 0.3f * s) threat = nullptr;

    // A fish that leaves darts, ink, waves or clones behind its rush rushes to lay them:
    // all the way through an escape, and whenever the tank is well filled.
    const FishData& mine = player_->fishData();
    const bool laysTrail = mine.HasSkill(SkillEnum::RushSpawnDart) || mine.HasSkill(SkillEnum::RushSpawnInk) ||
                           mine.HasSkill(SkillEnum::RushSpawnChillyWave) || mine.HasSkill(SkillEnum::RushSpawnClone);

    Vector2 want;
    wantRush_ = false;
    prey_ = prey;
    if (threat) {
        intent_ = Intent::Flee;
        // Out of its line rather than straight back: it swims at a point, not after us.
        Vector2 away = Unit(me - threat->curPosition);
        Vector2 side{-threat->CurDirection.y, threat->CurDirection.x};
        if (Vector2::Dot(side, away) < 0) side = side * -1.0f;
        want = Unit(away + side * (0.5f + s));
        wantRush_ = (laysTrail || threatDist < 2.0f + 1.5f * s) && energy > 0.1f;
    } else if (food && energy < 0.25f + 0.2f * s) {
        intent_ = Intent::Eat;
        want = Unit(foodAt - me);
    } else if (prey) {
        intent_ = Intent::Hunt;
        // A sharper player aims where the prey will be, and comes from behind it.
        float lead = 0.4f * s * (preyDist / std::max(player_->SwimSpeed(), 0.1f));
        Vector2 aim = preyAt + prey->CurDirection * (prey->EffectiveSpeed() * lead);
        want = Unit(aim - me);
        float awayFromMe = -Vector2::Dot(prey->CurDirection, Unit(me - preyAt));
        wantRush_ = preyDist < 2.0f + 1.5f * s && energy > 0.3f && awayFromMe > 0.5f * s;
    } else if (food) {
        intent_ = Intent::Eat;
        want = Unit(foodAt - me);
    } else {
        intent_ = Intent::Wander;
        if (!hasWander_ || Vector2::Distance(wander_, me) < 1.0f) {
            wander_ = env ? env->RandomPoint() : Vector2{};
            hasWander_ = true;
        }
        want = Unit(wander_ - me);
    }
    if (laysTrail && intent_ != Intent::Hunt && energy > 0.7f) wantRush_ = true;
    if (env && env->IsOutBound(me, kBorderMargin)) {
        // Turn away from the wall rather than press into it.
        Vector2 centre{(env->MinXBound() + env->MaxXBound()) * 0.5f, (env->MinYBound() + env->MaxYBound()) * 0.5f};
        want = Unit(want + Unit(centre - me) * 1.2f);
        hasWander_ = false;
    }
    // An unsteady thumb.
    float noise = 20.0f * (1.0f - s);
    if (want.SqrMagnitude() > 0) stick_ = Rotate(want, random.RangeFloat(-noise, noise));
}

}  // namespace reef

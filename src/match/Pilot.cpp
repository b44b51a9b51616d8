#include "match/Pilot.h"

#include "core/GameFlowTypes.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
#include "match/FishBehavior.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace reef {

Vector2 Pilot::Steer(Vector2 position) {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (env && env->IsOutBound(position, kBorderMargin)) {
        Vector2 centre{(env->MinXBound() + env->MaxXBound()) * 0.5f, (env->MinYBound() + env->MaxYBound()) * 0.5f};
        hasWander_ = false;
        return centre - position;
    }
    int n = Physics2D::OverlapCircle(position, kSightRadius, kMaxSeen, seen_, TagName::Collectable);
    float best = 1e30f;
    Vector2 target;
    bool found = false;
    for (int i = 0; i < n; ++i) {
        Collider2D* c = seen_[static_cast<size_t>(i)];
        Collectable* item = c ? c->GetComponentInParent<Collectable>() : nullptr;
        if (!item || !item->CanCatch()) continue;
        Vector2 p = c->gameObject().position().xy();
        float d = (p - position).SqrMagnitude();
        if (d < best) {
            best = d;
            target = p;
            found = true;
        }
    }
    if (found) return target - position;
    if (!hasWander_ || (wander_ - position).SqrMagnitude() < 1.0f) {
        wander_ = env ? env->RandomPoint() : Vector2{};
        hasWander_ = true;
    }
    return wander_ - position;
}

Prey Pilot::FindPrey(const FishBehavior& hunter, float range) {
    Prey best;
    const Vector2 from = hunter.curPosition;
    int n = Physics2D::OverlapCircle(from, range, kMaxSeen, seen_, TagName::FishBody);
    for (int i = 0; i < n; ++i) {
        Collider2D* c = seen_[static_cast<size_t>(i)];
        FishBehavior* fish = c ? c->GetComponentInParent<FishBehavior>() : nullptr;
        if (!fish || fish == &hunter || fish->isDead || !fish->isInited || !fish->CanCatch()) continue;
        if (fish->Data.IsBoss && !hunter.CanCatchBoss()) continue;
        Vector2 at = c->gameObject().position().xy();
        float d = Vector2::Distance(at, from);
        // Not head on: the one whose blade arrives first would win, and that is luck.
        if (d > 1e-4f && Vector2::Dot(fish->CurDirection, (from - at) / d) > kFacingCosine) continue;
        if (!best || d < best.distance) best = Prey{fish, at, d};
    }
    return best;
}

}  // namespace reef

#include "match/Pilot.h"

#include "core/GameFlowTypes.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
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

}  // namespace reef

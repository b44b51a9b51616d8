/*
 * Each call looks up the current world afresh and passes its arguments on unchanged. No state is
 * kept here, so a world made or destroyed between two calls is noticed by the second.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace reef {

int Physics2D::OverlapCircle(Vector2 centre, float radius, int maxResults, std::span<Collider2D*> results,
                             std::string_view tagFilter) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapCircle(centre, radius, maxResults, results, tagFilter) : 0;
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace reef

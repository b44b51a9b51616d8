// The game's static door to the current physics world, the way game code asks
// "which colliders are around this point".
#pragma once

#include <span>
#include <string_view>

#include "platform/core/Math.h"

namespace reef {

class Collider2D;

class Physics2D {
public:
    // PhysicsWorld::OverlapCircle on the current world; 0 when there is none.
    static int OverlapCircle(Vector2 centre, float radius, int maxResults, std::span<Collider2D*> results,
                             std::string_view tagFilter = {});
    static void SyncTransforms();
    // PhysicsWorld::IgnoreLayerCollision on the current world; nothing when there is none.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace reef

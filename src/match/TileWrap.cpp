/*
 * Keeps a horizontal row of tiles under a moving view by sending a tile that has wholly left the
 * trailing side to the other end. Null entries are skipped.
 */
#include "match/TileWrap.h"

#include <limits>

#include "platform/core/GameObject.h"

namespace reef {

void TileWrap::Apply(std::span<GameObject* const> tiles, float elementLength, float directionX, float viewCentreX,
                     float viewHalfWidth) {
    const float half = elementLength * 0.5f;
    for (GameObject* tile : tiles) {
        if (!tile) continue;
        Vector3 p = tile->position();
        // A direction of 0 is handled as moving left.
        if (directionX > 0) {
            // With length 10, view centre 0 and half width 8, a tile at -14 ends at -9 and moves;
            // one at -12 ends at -7 and stays.
            if (p.x + half < viewCentreX - viewHalfWidth) {
                float largest = -std::numeric_limits<float>::infinity();
                for (GameObject* t : tiles)
                    if (t) largest = std::max(largest, t->position().x);
                p.x = largest + half;
                tile->SetPosition(p);
            }
        } else if (p.x - half > viewCentreX + viewHalfWidth) {
            float smallest = std::numeric_limits<float>::infinity();
            for (GameObject* t : tiles)
                if (t) smallest = std::min(smallest, t->position().x);
            p.x = smallest - half;
            tile->SetPosition(p);
        }
    }
}

}  // namespace reef

/*
 * Copies the target's x and y in LateUpdate and keeps its own z; without an active target it stays
 * put.
 */
#include "match/standins/StandInCameraFollow.h"

#include "platform/core/GameObject.h"

namespace reef {

void StandInCameraFollow::LateUpdate() {
    if (!target || !target->activeInHierarchy()) return;
    Vector3 p = target->position();
    GameObject& self = gameObject();
    self.SetPosition(Vector3(p.x, p.y, self.position().z));
}

}  // namespace reef

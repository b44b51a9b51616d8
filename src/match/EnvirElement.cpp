/*
 * Turns the camera's movement since the last update into a horizontal direction and passes it to
 * TileWrap with the current view.
 */
#include "match/EnvirElement.h"

#include "match/EnvironmentManager.h"
#include "match/TileWrap.h"
#include "platform/render/Camera.h"

namespace reef {

void EnvirElement::Update() {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!env || !env->GPCamera) return;
    Vector2 cameraPos = env->GPCamera->position().xy();
    // The first update with a camera only records its position, as there is no movement to measure
    // yet.
    if (!hasLast_) {
        hasLast_ = true;
        lastCameraPos_ = cameraPos;
        return;
    }
    ViewBound view = env->CameraBound();
    Vector2 direction = (cameraPos - lastCameraPos_).Normalized();
    TileWrap::Apply(Elements, ElementLength, direction.x, view.x, view.width);
    lastCameraPos_ = cameraPos;
}

}  // namespace reef

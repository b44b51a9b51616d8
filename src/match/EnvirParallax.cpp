/*
 * Shifts a layer by the camera's movement scaled by moveSpeed and the frame time, then wraps its
 * tiles around the view. The layer's position is kept in ownPos_, so outside changes to the object
 * are overwritten.
 */
#include "match/EnvirParallax.h"

#include "match/EnvironmentManager.h"
#include "match/TileWrap.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace reef {

void EnvirParallax::Update() {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!env || !env->GPCamera) return;
    Vector2 cameraPos = env->GPCamera->position().xy();
    if (!hasLast_) {
        hasLast_ = true;
        ownPos_ = gameObject().position();
        lastCameraPos_ = cameraPos;
        return;
    }
    Vector2 m = cameraPos - lastCameraPos_;
    float dt = Time::deltaTime();
    ownPos_.x += m.x * moveSpeed * dt;
    if (!LockY) ownPos_.y += m.y * moveSpeed * dt;
    gameObject().SetPosition(ownPos_);
    lastCameraPos_ = cameraPos;
    // Wrapping comes after the layer has moved, so the tiles are handled at this frame's place.
    if (UpdateChildPos) {
        ViewBound view = env->CameraBound();
        TileWrap::Apply(Elements, ElementLength, m.x, view.x, view.width);
    }
}

}  // namespace reef

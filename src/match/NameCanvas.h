// The layer the fish name labels stand on (GamePlayManager.UIName). Labels are placed by
// projecting a fish through the match camera to the screen and back through UICamera;
// with no UICamera (or the match camera itself) the labels stand in the match's world
// and are drawn by the match camera, over the fish.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Camera;

class NameCanvas : public Component {
public:
    Camera* UICamera = nullptr;

    // Where a label for the world point `world` of the match camera `matchCamera` goes,
    // in the canvas's world.
    Vector3 Project(const Camera* matchCamera, Vector3 world) const;
};

}  // namespace reef

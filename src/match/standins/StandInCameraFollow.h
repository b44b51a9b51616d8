// The least match camera: it keeps the player's fish in the middle of the view.
#pragma once

#include "platform/core/Component.h"

namespace reef {

class GameObject;

class StandInCameraFollow : public Component {
public:
    GameObject* target = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace reef

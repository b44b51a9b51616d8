// A foreground layer that follows the match camera at its own speed, so near water
// drifts past faster than the arena; its tiles wrap like an EnvirElement row.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class GameObject;

class EnvirParallax : public Component {
public:
    float moveSpeed = 0;
    float ElementLength = 10;
    bool LockY = true;
    bool UpdateChildPos = true;
    std::vector<GameObject*> Elements;

protected:
    void Update() override;

private:
    bool hasLast_ = false;
    Vector3 ownPos_;
    Vector2 lastCameraPos_;
};

}  // namespace reef

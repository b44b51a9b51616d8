// A row of scenery tiles that wrap around the view as the match camera moves.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class GameObject;

class EnvirElement : public Component {
public:
    float ElementLength = 10;
    std::vector<GameObject*> Elements;

protected:
    void Update() override;

private:
    bool hasLast_ = false;
    Vector2 lastCameraPos_;
};

}  // namespace reef

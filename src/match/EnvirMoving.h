// A decoration that drifts across the arena and comes back in on the other side.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class EnvirMoving : public Component {
public:
    Vector2 Size{1, 1};
    float Speed = 1;
    Vector2 Direction{1, 0};

    void SetSize(Vector2 size) { Size = size; }
    // Size from the decoration's art (its renderer's world bounds); false without one.
    bool SetSizeFromSprite();

protected:
    void Update() override;

private:
    bool hasPos_ = false;
    Vector3 pos_;
};

}  // namespace reef

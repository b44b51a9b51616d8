// A circle trigger. Under a non-uniform scale it stays a circle whose radius follows
// the larger of the two world scale factors.
#pragma once

#include "platform/physics/Collider2D.h"

namespace reef {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vector2 offset = {});

    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShapeType shapeType() const override { return ColliderShapeType::Circle; }
    void GetOutline(ColliderOutline& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace reef

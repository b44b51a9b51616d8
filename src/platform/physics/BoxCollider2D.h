// A rectangle trigger of a given size, centred on its offset; it turns, scales and
// mirrors with its object.
#pragma once

#include "platform/physics/Collider2D.h"

namespace reef {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size, Vector2 offset = {});

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    ColliderShapeType shapeType() const override { return ColliderShapeType::Box; }
    void GetOutline(ColliderOutline& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace reef

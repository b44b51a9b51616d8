/*
 * Describes a circle by centre and radius, and bumps the shape version only when the radius really
 * changes.
 */
#include "platform/physics/CircleCollider2D.h"

namespace reef {

CircleCollider2D::CircleCollider2D(float radius, Vector2 offset) : radius_(radius) { SetOffset(offset); }

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::GetOutline(ColliderOutline& out) const {
    out.type = ColliderShapeType::Circle;
    out.centre = offset();
    out.radius = radius_;
    // The caller may reuse out, which could still hold a box's corners.
    out.points.clear();
}

}  // namespace reef

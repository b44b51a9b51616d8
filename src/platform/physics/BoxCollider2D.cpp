/*
 * Describes a box by its four corners in object space, and bumps the shape version only when the
 * size really changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace reef {

BoxCollider2D::BoxCollider2D(Vector2 size, Vector2 offset) : size_(size) { SetOffset(offset); }

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::GetOutline(ColliderOutline& out) const {
    out.type = ColliderShapeType::Box;
    Vector2 h = size_ * 0.5f, o = offset();
    out.centre = o;
    out.radius = 0;
    out.points.clear();
    // Corners go round in order: size (2, 4) at offset (1, 0) gives (0, -2), (2, -2), (2, 2), (0,
    // 2).
    out.points.push_back({o.x - h.x, o.y - h.y});
    out.points.push_back({o.x + h.x, o.y - h.y});
    out.points.push_back({o.x + h.x, o.y + h.y});
    out.points.push_back({o.x - h.x, o.y + h.y});
}

}  // namespace reef

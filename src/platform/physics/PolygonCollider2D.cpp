/*
 * Holds a polygon's points as given and copies them, shifted by the offset, into the outline that
 * GetOutline fills; the convex hull is not formed here.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace reef {

PolygonCollider2D::PolygonCollider2D(std::vector<Vector2> points, Vector2 offset) : points_(std::move(points)) {
    SetOffset(offset);
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    MarkShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::CapsulePoints(float radius, float height, int arcSegments) {
    arcSegments = std::max(arcSegments, 1);
    // Distance from the middle to each half circle's centre: radius 1 and height 4 give 1, so the
    // top is at y = 2. A height below 2 * radius gives 0, which leaves a plain circle.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> out;
    // Both ends of each arc are included, hence one point more than edges per arc.
    out.reserve(static_cast<size_t>(2 * (arcSegments + 1)));
    // Upper half circle from the right side over the top, then the lower one back.
    for (int i = 0; i <= arcSegments; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(arcSegments);
        out.push_back({radius * math::Cos(a), half + radius * math::Sin(a)});
    }
    for (int i = 0; i <= arcSegments; ++i) {
        float a = kPi + kPi * static_cast<float>(i) / static_cast<float>(arcSegments);
        out.push_back({radius * math::Cos(a), -half + radius * math::Sin(a)});
    }
    return out;
}

void PolygonCollider2D::GetOutline(ColliderOutline& out) const {
    out.type = ColliderShapeType::Polygon;
    Vector2 o = offset();
    out.centre = o;
    out.radius = 0;
    out.points.clear();
    for (Vector2 p : points_) out.points.push_back(p + o);
}

}  // namespace reef

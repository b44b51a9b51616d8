// A convex polygon trigger given by its points in object space (offset added). The
// convex hull of the points is the shape, so a concave outline is filled in; any
// number of hull points is fine (a capsule-like fish body with rounded ends is one
// polygon). Fewer than three distinct points, or no area, gives no shape (logged).
#pragma once

#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace reef {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points, Vector2 offset = {});

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);

    // A capsule outline along the local y axis: two half circles of `radius` whose
    // centres are `height` - 2 * radius apart, each drawn with `arcSegments` edges.
    static std::vector<Vector2> CapsulePoints(float radius, float height, int arcSegments = 6);

    ColliderShapeType shapeType() const override { return ColliderShapeType::Polygon; }
    void GetOutline(ColliderOutline& out) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace reef

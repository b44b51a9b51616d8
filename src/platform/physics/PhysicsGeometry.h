// Small exact 2D geometry the physics layer shares between backends: convex hulls,
// polygon area and the circle tests of overlap queries.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace reef::PhysicsGeometry {

// Counter-clockwise convex hull of `points` into `out` (its storage is reused), without
// collinear points; points closer than `weld` to a kept one are dropped.
void ConvexHull(std::span<const Vector2> points, std::vector<Vector2>& out, float weld = 0);

// Signed area (positive for counter-clockwise).
float SignedArea(std::span<const Vector2> polygon);

// Squared distance from p to a counter-clockwise convex polygon (0 inside).
float SqrDistanceToConvex(Vector2 p, std::span<const Vector2> polygon);

}  // namespace reef::PhysicsGeometry

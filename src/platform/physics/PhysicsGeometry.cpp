/*
 * Builds convex hulls and tests points against them by the sign of Cross: positive for a left
 * turn, negative for a right turn, zero for collinear points. ConvexHull winds counter-clockwise,
 * the order SqrDistanceToConvex relies on, because a point inside such a polygon is never to the
 * right of an edge.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>

namespace reef::PhysicsGeometry {

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // Where p projects onto the segment, clamped to its ends. If a and b coincide it stays 0 and
    // the distance is to a.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return (a + ab * t - p).SqrMagnitude();
}
}  // namespace

void ConvexHull(std::span<const Vector2> points, std::vector<Vector2>& out, float weld) {
    out.assign(points.begin(), points.end());
    std::sort(out.begin(), out.end(), [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    const float weld2 = weld * weld;
    // Andrew's monotone chain, in place: lower hull, then upper hull.
    const size_t n = out.size();
    if (n < 3) {
        if (n == 2 && (out[0] - out[1]).SqrMagnitude() <= weld2) out.resize(1);
        return;
    }
    std::vector<Vector2>& pts = out;
    // The sorted input is needed while the hull is written, so the hull goes behind it.
    pts.resize(n * 3);
    Vector2* src = pts.data();
    Vector2* hull = pts.data() + n;
    size_t k = 0;
    // Points up to index `floor` are never popped: the upper pass gives `lower`, which protects
    // the rightmost point where the two chains meet.
    auto push = [&](Vector2 p, size_t floor) {
        while (k >= floor + 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    };
    for (size_t i = 0; i < n; ++i) push(src[i], 0);
    const size_t lower = k - 1;
    for (size_t i = n - 1; i-- > 0;) push(src[i], lower);
    --k;  // the last point repeats the first
    // Weld near-duplicates that the strict turn test kept.
    size_t w = 0;
    for (size_t i = 0; i < k; ++i) {
        if (w > 0 && (hull[i] - hull[w - 1]).SqrMagnitude() <= weld2) continue;
        hull[w++] = hull[i];
    }
    while (w > 1 && (hull[w - 1] - hull[0]).SqrMagnitude() <= weld2) --w;
    for (size_t i = 0; i < w; ++i) pts[i] = hull[i];
    pts.resize(w);
}

float SignedArea(std::span<const Vector2> polygon) {
    float a = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        Vector2 p = polygon[i], q = polygon[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

float SqrDistanceToConvex(Vector2 p, std::span<const Vector2> polygon) {
    const size_t n = polygon.size();
    if (n == 0) return 0;
    if (n == 1) return (polygon[0] - p).SqrMagnitude();
    // Two points form a plain segment, measured once in each direction, with no inside.
    bool inside = n >= 3;
    float best = 3.4e38f;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        if (Cross(a, b, p) < 0) inside = false;
        best = std::min(best, SqrDistanceToSegment(p, a, b));
    }
    return inside ? 0.0f : best;
}

}  // namespace reef::PhysicsGeometry

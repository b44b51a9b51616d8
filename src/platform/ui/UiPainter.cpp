/*
 * Turns rectangles, rounded shapes, ellipses, polygons and lines into indexed triangles in the
 * shared draw list. Each shape builds its points in the element's space, maps them through
 * ToTarget, allocates an exact number of vertices and indices, and fills the returned span.
 * Indices are offset by the span's baseIndex because the list holds many shapes. Shapes with no
 * visible colour mostly return before allocating, and the order set on the painter applies to
 * whatever is drawn after it.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace reef::ui {

namespace {
Color32 C32(Color c) { return Color32::From(c); }
constexpr int kCornerSegments = 6;
// Each corner has both its end points, so a ring is 4 * (6 + 1) = 28 points. The straight edges
// need no points of their own: they join the last point of one corner to the first of the next.
constexpr int kRing = 4 * (kCornerSegments + 1);

// Unit directions of the corner arcs, counter-clockwise from the top-right corner's start.
struct CornerDirections {
    Vector2 dir[kRing];
    CornerDirections() {
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k <= kCornerSegments; ++k) {
                // Corner 1 with k = 3 gives 90 + 45 = 135 degrees, the middle of the top-left arc.
                float a = (static_cast<float>(c) * 90.0f + 90.0f * static_cast<float>(k) / kCornerSegments) * kDeg2Rad;
                dir[c * (kCornerSegments + 1) + k] = {std::cos(a), std::sin(a)};
            }
    }
};
const CornerDirections& Corners() {
    // Built on the first call and then shared, so drawing rounded shapes costs no sines or cosines
    // per frame.
    static const CornerDirections table;
    return table;
}
}  // namespace

void UiPainter::GradientRect(const Affine2& world, const Rect& r, Color from, Color to, bool vertical) {
    // Skipped only when both ends are invisible; a fade from clear to opaque still has to be
    // drawn.
    if (from.a <= 0 && to.a <= 0) return;
    Affine2 m = ToTarget(world);
    DrawList::Span s = list_.Allocate(4, 6, kNoTexture, sortingLayer_, order_);
    Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Corners run bottom-left, bottom-right, top-right, top-left. A vertical gradient therefore
    // gives from, from, to, to, and a horizontal one from, to, to, from.
    Color c[4] = {from, vertical ? from : to, to, vertical ? to : from};
    for (int i = 0; i < 4; ++i) s.vertices[i] = {m.Apply(p[i]), C32(c[i]), {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) s.indices[i] = static_cast<int>(s.baseIndex) + idx[i];
}

void UiPainter::RoundedRect(const Affine2& world, const Rect& r, float radius, Color bottom, Color top) {
    if (bottom.a <= 0 && top.a <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // Corners under half a unit are drawn square, which takes 4 vertices instead of 29.
    if (radius < 0.5f) {
        GradientRect(world, r, bottom, top, true);
        return;
    }
    Affine2 m = ToTarget(world);
    const int ring = kRing;
    // A fan around the centre: 28 ring points plus the centre make 29 vertices, and 28 triangles
    // make 84 indices.
    DrawList::Span s = list_.Allocate(static_cast<size_t>(ring) + 1, static_cast<size_t>(ring) * 3, kNoTexture,
                                      sortingLayer_, order_);
    const bool flat = bottom == top;
    const Color32 flatColour = C32(bottom);
    // A flat fill reuses one converted colour. Otherwise the colour follows the point's height, so
    // y a quarter of the way up r gives Lerp at 0.25; a zero height counts as the bottom.
    auto colourAt = [&](float y) {
        return flat ? flatColour : C32(Color::Lerp(bottom, top, r.height > 0 ? (y - r.y) / r.height : 0));
    };
    Vector2 centre = r.center();
    s.vertices[0] = {m.Apply(centre), colourAt(centre.y), {0, 0}};
    const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius},
                                {r.x + radius, r.y + radius},
                                {r.xMax() - radius, r.y + radius}};
    int v = 1;
    const CornerDirections& dirs = Corners();
    for (int i = 0; i < ring; ++i) {
        // Integer division picks the corner: points 0 to 6 use the top-right centre, 7 to 13 the
        // top-left one, and so on, in the same order as the direction table.
        Vector2 p = corners[i / (kCornerSegments + 1)] + dirs.dir[i] * radius;
        s.vertices[v++] = {m.Apply(p), colourAt(p.y), {0, 0}};
    }
    for (int i = 0; i < ring; ++i) {
        s.indices[i * 3] = static_cast<int>(s.baseIndex);
        s.indices[i * 3 + 1] = static_cast<int>(s.baseIndex) + 1 + i;
        // The modulo closes the ring: after point 27 the last triangle returns to point 0.
        s.indices[i * 3 + 2] = static_cast<int>(s.baseIndex) + 1 + (i + 1) % ring;
    }
}

void UiPainter::RoundedOutline(const Affine2& world, const Rect& r, float radius, float width, Color c) {
    if (c.a <= 0 || width <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    float inner = std::max(radius - width, 0.0f);
    Affine2 m = ToTarget(world);
    const int ring = kRing;
    // Two vertices per ring point, outer then inner, and two triangles per step: 56 vertices and
    // 168 indices.
    DrawList::Span s = list_.Allocate(static_cast<size_t>(ring) * 2, static_cast<size_t>(ring) * 6, kNoTexture,
                                      sortingLayer_, order_);
    const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius},
                                {r.x + radius, r.y + radius},
                                {r.xMax() - radius, r.y + radius}};
    Color32 col = C32(c);
    int v = 0;
    const CornerDirections& dirs = Corners();
    for (int i = 0; i < ring; ++i) {
        const Vector2 corner = corners[i / (kCornerSegments + 1)];
        s.vertices[v++] = {m.Apply(corner + dirs.dir[i] * radius), col, {0, 0}};
        s.vertices[v++] = {m.Apply(corner + dirs.dir[i] * inner), col, {0, 0}};
    }
    for (int i = 0; i < ring; ++i) {
        // a is this step's outer and inner pair, b the next one's. At i = 27, a0 and a1 are 54 and
        // 55 while b0 and b1 wrap to 0 and 1.
        int a0 = i * 2, a1 = i * 2 + 1, b0 = ((i + 1) % ring) * 2, b1 = b0 + 1;
        int* o = s.indices + i * 6;
        int base = static_cast<int>(s.baseIndex);
        o[0] = base + a0; o[1] = base + b0; o[2] = base + a1;
        o[3] = base + a1; o[4] = base + b0; o[5] = base + b1;
    }
}

void UiPainter::Ellipse(const Affine2& world, Vector2 center, Vector2 radii, Color innerC, Color outerC, int segments) {
    if (innerC.a <= 0 && outerC.a <= 0) return;
    // Fewer than three segments would enclose no area.
    segments = std::max(segments, 3);
    Affine2 m = ToTarget(world);
    DrawList::Span s = list_.Allocate(static_cast<size_t>(segments) + 1, static_cast<size_t>(segments) * 3,
                                      kNoTexture, sortingLayer_, order_);
    s.vertices[0] = {m.Apply(center), C32(innerC), {0, 0}};
    Color32 o = C32(outerC);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        s.vertices[i + 1] = {m.Apply(center + Vector2{std::cos(a) * radii.x, std::sin(a) * radii.y}), o, {0, 0}};
        s.indices[i * 3] = static_cast<int>(s.baseIndex);
        s.indices[i * 3 + 1] = static_cast<int>(s.baseIndex) + 1 + i;
        s.indices[i * 3 + 2] = static_cast<int>(s.baseIndex) + 1 + (i + 1) % segments;
    }
}

void UiPainter::Quad(const Affine2& world, const Vector2 (&points)[4], const Color (&colors)[4]) {
    Affine2 m = ToTarget(world);
    DrawList::Span s = list_.Allocate(4, 6, kNoTexture, sortingLayer_, order_);
    for (int i = 0; i < 4; ++i) s.vertices[i] = {m.Apply(points[i]), C32(colors[i]), {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) s.indices[i] = static_cast<int>(s.baseIndex) + idx[i];
}

void UiPainter::ConvexPolygon(const Affine2& world, std::span<const Vector2> points, Color c) {
    if (points.size() < 3 || c.a <= 0) return;
    Affine2 m = ToTarget(world);
    size_t n = points.size();
    // A fan of n points has n - 2 triangles, so five points need 9 indices. The subtraction is
    // unsigned and relies on the size check above.
    DrawList::Span s = list_.Allocate(n, (n - 2) * 3, kNoTexture, sortingLayer_, order_);
    Color32 col = C32(c);
    for (size_t i = 0; i < n; ++i) s.vertices[i] = {m.Apply(points[i]), col, {0, 0}};
    for (size_t i = 0; i + 2 < n; ++i) {
        s.indices[i * 3] = static_cast<int>(s.baseIndex);
        s.indices[i * 3 + 1] = static_cast<int>(s.baseIndex + i + 1);
        s.indices[i * 3 + 2] = static_cast<int>(s.baseIndex + i + 2);
    }
}

void UiPainter::Triangle(const Affine2& world, Vector2 a, Vector2 b, Vector2 c, Color color) {
    const Vector2 pts[3] = {a, b, c};
    ConvexPolygon(world, pts, color);
}

void UiPainter::Texture(const Affine2& world, const Rect& r, TextureId texture, const Rect& uv, Color tint) {
    if (tint.a <= 0) return;
    Affine2 m = ToTarget(world);
    DrawList::Span s = list_.Allocate(4, 6, texture, sortingLayer_, order_);
    Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Texture rows run top to bottom, canvas y runs up.
    Vector2 t[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    Color32 col = C32(tint);
    for (int i = 0; i < 4; ++i) s.vertices[i] = {m.Apply(p[i]), col, t[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) s.indices[i] = static_cast<int>(s.baseIndex) + idx[i];
}

void UiPainter::Line(const Affine2& world, Vector2 a, Vector2 b, float width, Color c) {
    Vector2 d = (b - a).Normalized();
    // Half the width along the line's normal. From (0, 0) to (10, 0) with width 4, n is (0, 2) and
    // the strip spans y from -2 to 2.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    const Vector2 pts[4] = {a + n, b + n, b - n, a - n};
    ConvexPolygon(world, pts, c);
}

}  // namespace reef::ui

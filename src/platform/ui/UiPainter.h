// Draws UI shapes into the frame's draw list. Callers give shapes in an element's own
// space with its world matrix (canvas space, y up); the painter maps them to target
// pixels (y down) and tags every command with the canvas's sorting order.
#pragma once

#include <span>

#include "platform/render/DrawList.h"
#include "platform/core/Math.h"

namespace reef::ui {

class UiPainter {
public:
    UiPainter(DrawList& list, float screenHeight, int32_t sortingLayer = 0)
        : list_(list), screenHeight_(screenHeight), sortingLayer_(sortingLayer) {}

    DrawList& list() { return list_; }
    void SetOrder(int32_t orderInLayer) { order_ = orderInLayer; }
    int32_t order() const { return order_; }
    int32_t sortingLayer() const { return sortingLayer_; }
    float screenHeight() const { return screenHeight_; }
    // Canvas space (y up) -> target pixels (y down).
    Affine2 ToTarget(const Affine2& world) const { return Affine2{1, 0, 0, -1, 0, screenHeight_} * world; }

    void FillRect(const Affine2& world, const Rect& r, Color c) { GradientRect(world, r, c, c, true); }
    // Vertical: `from` at the bottom, `to` at the top; else left to right.
    void GradientRect(const Affine2& world, const Rect& r, Color from, Color to, bool vertical);
    // A rounded rectangle (radius clamped to half the short side), optionally with a
    // vertical gradient (from bottom to top).
    void RoundedRect(const Affine2& world, const Rect& r, float radius, Color bottom, Color top);
    // A ring of `width` along the inside of the rounded rectangle's edge.
    void RoundedOutline(const Affine2& world, const Rect& r, float radius, float width, Color c);
    void Ellipse(const Affine2& world, Vector2 center, Vector2 radii, Color inner, Color outer, int segments = 32);
    void Circle(const Affine2& world, Vector2 center, float radius, Color c, int segments = 32) {
        Ellipse(world, center, {radius, radius}, c, c, segments);
    }
    // A quad with a colour per corner (soft light shafts, fades).
    void Quad(const Affine2& world, const Vector2 (&points)[4], const Color (&colors)[4]);
    // A convex polygon (fan from the first point).
    void ConvexPolygon(const Affine2& world, std::span<const Vector2> points, Color c);
    void Triangle(const Affine2& world, Vector2 a, Vector2 b, Vector2 c, Color color);
    // A textured rectangle; uv is the texture's sub-rectangle (0..1, origin top-left).
    void Texture(const Affine2& world, const Rect& r, TextureId texture, const Rect& uv, Color tint);
    // A straight stroke of `width` from a to b.
    void Line(const Affine2& world, Vector2 a, Vector2 b, float width, Color c);

private:
    DrawList& list_;
    float screenHeight_;
    int32_t sortingLayer_;
    int32_t order_ = 0;
};

}  // namespace reef::ui

/*
 * Turns the size and pivot into a local rectangle that serves both the world bounds and the drawn
 * quad. Draw hands it to DrawQuad, which transforms the corners and appends one quad to the draw
 * list.
 */
#include "platform/render/SpriteRenderer.h"

namespace reef {

// Size 2 by 1 with pivot 0.5, 0.5 starts the rectangle at -1, -0.5, which puts the pivot at the
// object's origin.
bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    out = TransformBounds(Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y));
    return true;
}

void SpriteRenderer::DrawQuad(DrawList& list, const Affine2& m, const Rect& r, const Rect& uv, Color32 color,
                              TextureId texture, int32_t layer, int32_t order, bool flipX, bool flipY) {
    // Local y is up and texture v is down: the top edge of the quad takes uv.y.
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    // Flips swap texture coordinates only, so the corners stay put.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector2 p[4] = {m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y}),
                          m.Apply({r.x, r.y})};
    const Vector2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(p, t, color, texture, layer, order);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    DrawQuad(ctx.list, ctx.objectToScreen, Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y), uv,
             Color32::From(color), texture, sortingLayer, sortingOrder, flipX, flipY);
}

}  // namespace reef

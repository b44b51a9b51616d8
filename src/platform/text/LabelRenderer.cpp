/*
 * Sizes a text label in world units from its pixel size and draws it as one textured quad.
 */
#include "platform/text/LabelRenderer.h"

#include "platform/render/SpriteRenderer.h"

namespace reef {

Rect LabelRenderer::LocalRect() {
    Vector2 px = label_.size();
    if (px.y <= 0) return {};
    // Keeps the pixel aspect ratio: 200 x 50 pixels at height 0.5 gives width 2, and a centred
    // pivot puts the left edge at -1.
    float w = height * px.x / px.y;
    return {-pivot.x * w, -pivot.y * height, w, height};
}

bool LabelRenderer::GetWorldBounds(Rect& out) const {
    out = TransformBounds(const_cast<LabelRenderer*>(this)->LocalRect());
    return true;
}

void LabelRenderer::Draw(RenderContext& ctx) {
    label_.SetColor(color);
    Rect r = LocalRect();
    // LocalRect has already prepared the label through size(), so the texture is read only after
    // it.
    if (r.width <= 0 || label_.texture() == kNoTexture) return;
    SpriteRenderer::DrawQuad(ctx.list, ctx.objectToScreen, r, Rect(0, 0, 1, 1), Color32::From(color), label_.texture(),
                             sortingLayer, sortingOrder);
}

}  // namespace reef

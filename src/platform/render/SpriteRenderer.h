// Draws a texture (or a part of it) as a quad of `size` world units around the pivot,
// tinted by the renderer colour; flips mirror it.
#pragma once

#include "platform/render/Renderer.h"

namespace reef {

class SpriteRenderer : public Renderer {
public:
    TextureId texture = kNoTexture;   // kNoTexture draws a plain coloured quad
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};        // 0..1 across the quad, from bottom-left
    Rect uv{0, 0, 1, 1};              // texture sub-rectangle (top-left origin)
    bool flipX = false, flipY = false;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

    // Appends a quad for `local` (object units, y up) with the given uv rectangle.
    static void DrawQuad(DrawList& list, const Affine2& toTarget, const Rect& local, const Rect& uv, Color32 color,
                         TextureId texture, int32_t layer, int32_t order, bool flipX = false, bool flipY = false);
};

}  // namespace reef

// Draws a small editable mesh in its object's space (a quad by default): vertex colours
// are the look, so effects can colour it (GradientColor) without a texture.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace reef {

class MeshQuad : public Renderer {
public:
    Mesh mesh;

    // Replaces the mesh with a white quad of `size` around `centre`, vertices in the
    // order bottom-left, top-left, bottom-right, top-right: GradientColor then fades it
    // from its bottom edge (start) to its top edge (end).
    void SetQuad(Vector2 centre, Vector2 size);

    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;
};

}  // namespace reef

// Draws one procedural shape: a filled and / or outlined polygon, circle or rounded
// rectangle, with a solid or gradient fill, in the object's own space. The triangles are
// made when the shape changes, not per frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Paint.h"
#include "platform/render/Renderer.h"
#include "platform/render/Tessellator.h"

namespace reef {

class ShapeRenderer : public Renderer {
public:
    void SetPolygon(std::vector<Vector2> points);
    void SetCircle(float radius, int segments = 0);
    void SetEllipse(Vector2 radii, int segments = 0);
    // A rectangle of `size` centred on the object, corners rounded by `radius`.
    void SetRoundedRect(Vector2 size, float radius);
    void SetFill(std::optional<Paint> fill);
    void SetOutline(Color color, float width);

    // Draw the shape from a texture baked at this many pixels per unit (0: draw the
    // triangles). Large, static shapes (backdrops) are much cheaper this way, above all on
    // the software renderer; gradients come out exact.
    void SetBake(float pixelsPerUnit);

    const Mesh& mesh();
    bool GetWorldBounds(Rect& out) const override;
    void Draw(RenderContext& context) override;

private:
    void Rebuild();
    Polyline outline_;
    std::optional<Paint> fill_ = Paint::Solid(Color::White());
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    Mesh mesh_;
    Rect localBounds_;
    bool dirty_ = true;
    float bakeScale_ = 0;
    TextureId baked_ = kNoTexture;
    uint64_t bakedDevice_ = 0;
    Rect bakedRect_;
};

}  // namespace reef

// Vector art as data: an entry is a stack of shapes (bezier paths or primitives) with
// fills (solid or gradient) and outlines, in art units (1 unit = 1 world unit, y up,
// the entry's origin is where its object stands). Entries are tessellated once and, on
// a device, baked to a texture (drawn as one quad); named anchors mark attachment
// points such as where a fish holds its blade.
//
// JSON form of an entry (see content/art/*.json):
//   { "key": "fish_sample", "bakeScale": 160,
//     "anchors": { "blade": [0.9, -0.1] },
//     "shapes": [
//       { "path": "M -1 0 C -0.5 0.7 0.5 0.6 1 0 C 0.5 -0.5 -0.5 -0.6 -1 0 Z",
//         "fill": { "linear": [[0, 0.6], "#FFB347", [0, -0.6], "#FF6A00"] },
//         "outline": { "color": "#7A2E00", "width": 0.05 } },
//       { "circle": [0.55, 0.12, 0.12], "fill": "#FFFFFF" },
//       { "ellipse": [cx, cy, rx, ry] }, { "rect": [x, y, w, h, radius] },
//       { ..., "opacity": 0.5, "transform": { "translate": [x, y], "rotate": deg, "scale": [sx, sy] } } ] }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/Mesh.h"
#include "platform/render/Paint.h"
#include "platform/render/Tessellator.h"

namespace reef {

class GraphicsDevice;

struct ArtShape {
    std::vector<Polyline> contours;   // flattened, in art units
    std::vector<bool> closed;
    std::optional<Paint> fill;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;           // 0: no outline
    float opacity = 1;
};

struct ArtAnchor {
    std::string name;
    Vector2 position;
};

class ArtEntry {
public:
    std::string key;
    std::vector<ArtShape> shapes;
    std::vector<ArtAnchor> anchors;
    float bakeScale = 128;            // pixels per art unit of the baked texture

    // Local bounds of all shapes, outlines included.
    Rect Bounds() const;
    std::optional<Vector2> Anchor(std::string_view name) const;

    // The shapes as one vertex-coloured mesh (made once, on first use).
    const Mesh& mesh() const;
    // The shapes rasterised at bakeScale (made once); the image covers BakedBounds().
    const PixelImage& baked() const;
    Rect BakedBounds() const;
    // The baked image as a texture of the current device (made once per device);
    // kNoTexture without a device.
    TextureId Texture() const;

    // Parses one entry from JSON text; nullptr and a log line on error.
    static std::unique_ptr<ArtEntry> Parse(const std::string& jsonText, const std::string& origin);

private:
    friend class ArtLibrary;
    void BuildMesh() const;
    mutable std::unique_ptr<Mesh> mesh_;
    mutable std::unique_ptr<PixelImage> baked_;
    mutable Rect bakedBounds_;
    mutable TextureId texture_ = kNoTexture;
    mutable uint64_t textureDevice_ = 0;
};

}  // namespace reef

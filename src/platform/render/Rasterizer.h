// A small CPU rasteriser for baking vector art into images: triangles filled with a
// paint evaluated at every sample (exact gradients), blended over the image, with
// supersampling for smooth edges. Used once per art entry, never per frame.
//
// The layers are kept as they come and drawn when the image is resolved, a band of rows
// at a time, so the samples in flight stay a cache-sized strip instead of the whole
// supersampled image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/core/Math.h"
#include "platform/render/Paint.h"

namespace reef {

class Rasterizer {
public:
    // An image of width x height pixels; `samples` per pixel side (samples^2 per pixel).
    Rasterizer(int width, int height, int samples = 4);

    // Maps art units to pixels (y up in art, y down in pixels).
    void SetTransform(const Affine2& artToPixels) { transform_ = artToPixels; }

    // Fills triangles (indices into points) with the paint (evaluated in art units),
    // at `opacity`. The triangles of one call form one layer: where they overlap or
    // share an edge, the layer is drawn once (no seams, no double blending).
    void FillTriangles(std::span<const Vector2> points, std::span<const int> indices, const Paint& paint,
                       float opacity = 1);

    // The result, samples averaged, straight (not premultiplied) alpha.
    PixelImage Resolve() const;

    // Bakes stay bounded in memory: at most this many pixels per image, and fewer
    // samples per pixel for larger images.
    static constexpr int kMaxPixels = 1 << 19;
    // The largest scale up to `wanted` (pixels per unit) at which an area of the given
    // size in units, plus `marginPixels` on every side, fits in kMaxPixels.
    static float FitScale(float wanted, float widthUnits, float heightUnits, float marginPixels);
    // Samples per pixel side for an image of this many pixels (4, 3 or 2).
    static int SamplesFor(int pixels);

private:
    // One edge a -> b of a triangle in sample space; a sample p is inside when
    // (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0 for all three edges.
    struct Edge {
        float ax, ay, ex, ey;  // a, and b - a
    };
    struct Triangle {
        Edge edges[3];
        int x0, x1, y0, y1;  // the samples its bounds cover, clamped to the image
    };
    struct Layer {
        Paint paint;
        float opacity;
        Affine2 inverse;      // pixels -> art units, as the transform was when it was filled
        size_t first, count;  // its triangles
    };
    // Which samples of a band the layer being drawn covers, and each row's marked range;
    // and per row of the band, the range any layer painted (cleared for the next band).
    struct Coverage {
        std::vector<uint8_t> mask;
        std::vector<int> rowMin, rowMax;
        std::vector<int> dirtyMin, dirtyMax;
    };

    template <typename Painter>
    void DrawLayer(const Layer& layer, const Painter& painter, int rowFirst, int rowLast, float* rgba,
                   const float* sampleX, Coverage& coverage) const;

    int width_, height_, samples_;
    int sw_, sh_;
    std::vector<Triangle> triangles_;
    std::vector<Layer> layers_;
    Affine2 transform_;
};

}  // namespace reef

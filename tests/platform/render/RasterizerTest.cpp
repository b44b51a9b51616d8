#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/render/Rasterizer.h"

namespace reef {
namespace {

// The pixels an area of w x h units takes at `scale`, sized as the bakers size it.
double PixelsAt(float scale, float w, float h, float margin) {
    return std::ceil(w * scale + 2 * margin) * std::ceil(h * scale + 2 * margin);
}

// The baker as it first was, one sample at a time: every sample of a triangle's rows
// tested against all three edges, the paint chosen and evaluated per sample, the
// samples summed pixel by pixel. The fast baker must give these bytes exactly.
class SampleBySampleRasterizer {
public:
    SampleBySampleRasterizer(int width, int height, int samples)
        : width_(std::max(1, width)), height_(std::max(1, height)), samples_(std::clamp(samples, 1, 8)) {
        sw_ = width_ * samples_;
        sh_ = height_ * samples_;
        rgba_.assign(static_cast<size_t>(sw_) * sh_ * 4, 0.0f);
        stamp_.assign(static_cast<size_t>(sw_) * sh_, 0);
    }
    void SetTransform(const Affine2& t) { transform_ = t; }

    void FillTriangles(std::span<const Vector2> points, std::span<const int> indices, const Paint& paint,
                       float opacity) {
        ++layer_;
        const float s = static_cast<float>(samples_);
        Affine2 inverse = transform_.Inverse();
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector2 v[3];
            for (int k = 0; k < 3; ++k) {
                int idx = indices[t + static_cast<size_t>(k)];
                if (idx < 0 || static_cast<size_t>(idx) >= points.size()) return;
                v[k] = transform_.Apply(points[static_cast<size_t>(idx)]) * s;  // sample space
            }
            // A corner at infinity or NaN (art is data) has no pixels to fill.
            bool finite = true;
            for (const Vector2& c : v) finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
            if (!finite) continue;
            float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
            if (std::fabs(area) < 1e-9f) continue;
            if (area < 0) std::swap(v[1], v[2]);
            // Sample ranges clamped in float first: a corner far off the image has no int position.
            auto first = [](float f, int size) { return static_cast<int>(std::clamp(std::floor(f), 0.0f, static_cast<float>(size))); };
            auto last = [](float f, int size) { return static_cast<int>(std::clamp(std::ceil(f), -1.0f, static_cast<float>(size - 1))); };
            int x0 = first(std::min({v[0].x, v[1].x, v[2].x}), sw_);
            int x1 = last(std::max({v[0].x, v[1].x, v[2].x}), sw_);
            int y0 = first(std::min({v[0].y, v[1].y, v[2].y}), sh_);
            int y1 = last(std::max({v[0].y, v[1].y, v[2].y}), sh_);
            for (int y = y0; y <= y1; ++y) {
                // The row's span inside all three edges (each edge is linear in x along the
                // row), widened by a sample either side; the exact test below decides.
                const float py = y + 0.5f;
                float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
                for (int e = 0; e < 3; ++e) {
                    Vector2 a = v[e], b = v[(e + 1) % 3];
                    // w(px) = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0
                    float slope = -(b.y - a.y);
                    float at0 = (b.x - a.x) * (py - a.y) + (b.y - a.y) * a.x;  // w at px = 0
                    if (slope > 1e-12f) lo = std::max(lo, -at0 / slope - 0.5f - 1.0f);
                    else if (slope < -1e-12f) hi = std::min(hi, -at0 / slope - 0.5f + 1.0f);
                    else if (at0 < -1e-3f) hi = lo - 1;  // the whole row is outside this edge
                }
                // Far or degenerate edges put the span's ends anywhere: clamp before the int
                // conversion (a NaN end leaves the row's full span).
                lo = lo > static_cast<float>(x0) ? std::min(lo, static_cast<float>(x1) + 1) : static_cast<float>(x0);
                hi = hi < static_cast<float>(x1) ? std::max(hi, static_cast<float>(x0) - 1) : static_cast<float>(x1);
                const int xs = std::max(x0, static_cast<int>(std::floor(lo)));
                const int xe = std::min(x1, static_cast<int>(std::ceil(hi)));
                for (int x = xs; x <= xe; ++x) {
                    Vector2 p{x + 0.5f, y + 0.5f};
                    bool inside = true;
                    for (int e = 0; e < 3 && inside; ++e) {
                        Vector2 a = v[e], b = v[(e + 1) % 3];
                        float w = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                        inside = w >= 0;
                    }
                    if (!inside) continue;
                    size_t i = static_cast<size_t>(y) * sw_ + x;
                    if (stamp_[i] == layer_) continue;  // this layer already covered the sample
                    stamp_[i] = layer_;
                    Color c = paint.At(inverse.Apply(p / s));
                    float a = Mathf::Clamp01(c.a * opacity);
                    float* d = &rgba_[i * 4];
                    d[0] = c.r * a + d[0] * (1 - a);
                    d[1] = c.g * a + d[1] * (1 - a);
                    d[2] = c.b * a + d[2] * (1 - a);
                    d[3] = a + d[3] * (1 - a);
                }
            }
        }
    }

    PixelImage Resolve() const {
        PixelImage out(width_, height_);
        const float inv = 1.0f / static_cast<float>(samples_ * samples_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (int sy = 0; sy < samples_; ++sy)
                    for (int sx = 0; sx < samples_; ++sx) {
                        const float* d = &rgba_[(static_cast<size_t>(y * samples_ + sy) * sw_ + x * samples_ + sx) * 4];
                        for (int k = 0; k < 4; ++k) acc[k] += d[k];
                    }
                float a = acc[3] * inv;
                Color32& o = out.At(x, y);
                if (a <= 0) {
                    o = Color32(0, 0, 0, 0);
                    continue;
                }
                o = Color32::From(Color(acc[0] * inv / a, acc[1] * inv / a, acc[2] * inv / a, a));
            }
        // Transparent pixels take the colour of a visible neighbour, so filtering the image
        // when it is drawn scaled never pulls black into the edges.
        for (int pass = 0; pass < 2; ++pass) {
            PixelImage src = out;
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    if (src.At(x, y).a != 0 || (src.At(x, y).r | src.At(x, y).g | src.At(x, y).b) != 0) continue;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                            Color32 n = src.At(nx, ny);
                            if (n.a == 0 && (n.r | n.g | n.b) == 0) continue;
                            out.At(x, y) = Color32(n.r, n.g, n.b, 0);
                            dx = dy = 2;
                        }
                }
        }
        return out;
    }

private:
    int width_, height_, samples_;
    int sw_, sh_;
    std::vector<float> rgba_;
    std::vector<uint32_t> stamp_;
    uint32_t layer_ = 0;
    Affine2 transform_;
};

// Found by the art fuzz target (tests/fuzz/corpus/art/vast-bounds.json): art a few
// thousand units wide still asked for a 130 GB bake, because the scale stopped shrinking
// after 64 steps.
TEST(Rasterizer, FitScaleKeepsAreasOfAnySizeWithinTheirPixelBudget) {
    const struct {
        float w, h;
    } areas[] = {{1, 1}, {4, 2}, {100, 100}, {5e3f, 5e3f}, {1e6f, 3}, {1e30f, 1e30f}, {3e38f, 3e38f}, {0, 1e20f}};
    for (const auto& a : areas) {
        float scale = Rasterizer::FitScale(160, a.w, a.h, 2);
        EXPECT_GT(scale, 0) << a.w << " x " << a.h;
        EXPECT_LE(scale, 160) << a.w << " x " << a.h;
        EXPECT_LE(PixelsAt(scale, a.w, a.h, 2), Rasterizer::kMaxPixels) << a.w << " x " << a.h;
    }
    // Small art keeps the scale asked for; the stepped-down scales of mid-sized art stay as they were.
    EXPECT_FLOAT_EQ(Rasterizer::FitScale(160, 1, 1, 2), 160);
    float stepped = 160;
    while ((100 * stepped + 4) * (100 * stepped + 4) > Rasterizer::kMaxPixels) stepped *= 0.9f;
    EXPECT_FLOAT_EQ(Rasterizer::FitScale(160, 100, 100, 2), stepped);
}

// Found by the art and flag fuzz targets (tests/fuzz/corpus/art/nan-corner.json): a
// triangle corner at NaN or far off the image was converted to a pixel index unclamped.
TEST(Rasterizer, TrianglesWithFarOrNanCornersFillWhatTheyCoverAndNothingElse) {
    const float nan = std::nanf("");
    const std::vector<int> tri = {0, 1, 2};
    auto alphaSum = [&](std::vector<Vector2> corners) {
        Rasterizer r(4, 4, 1);
        r.FillTriangles(corners, tri, Paint::Solid(Color::White()), 1);
        PixelImage image = r.Resolve();
        int sum = 0;
        for (const Color32& p : image.pixels) sum += p.a;
        return sum;
    };
    EXPECT_EQ(alphaSum({{-1e6f, -1e6f}, {1e6f, -1e6f}, {0, 1e6f}}), 16 * 255);  // covers every pixel
    // Corners so far that the edge tests overflow float: whatever they fill, no undefined
    // conversion on the way.
    EXPECT_LE(alphaSum({{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}}), 16 * 255);
    EXPECT_LE(alphaSum({{-3e38f, 0}, {3e38f, 0}, {0, 3e38f}}), 16 * 255);
    EXPECT_EQ(alphaSum({{1e30f, 1e30f}, {2e30f, 1e30f}, {1e30f, 2e30f}}), 0);  // all off the image
    EXPECT_EQ(alphaSum({{nan, 0}, {4, 0}, {0, 4}}), 0);
    EXPECT_EQ(alphaSum({{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 4}}), 0);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

// A small deterministic generator (the same numbers with every standard library).
struct Dice {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }
    Color Colour() { return Color(Between(0, 1), Between(0, 1), Between(0, 1), Between(0.2f, 1)); }
};

// Layers of random triangles, fans sharing edges, solid and gradient paints at random
// opacities, some corners off the image, baked by both rasterisers: the same bytes.
TEST(Rasterizer, BakesTheSameBytesAsTheSampleBySampleBaker) {
    const struct {
        int width, height, samples;
        uint32_t seed;
        float reach;  // how far off the image corners may lie, in units
    } scenes[] = {
        {37, 23, 4, 1, 0.2f}, {64, 64, 3, 2, 0.5f}, {50, 31, 2, 3, 1}, {17, 40, 1, 4, 0.1f}, {96, 80, 4, 5, 4},
        {1, 1, 4, 6, 0.5f},   {120, 9, 3, 7, 0},    {33, 33, 8, 8, 2},
    };
    for (const auto& sc : scenes) {
        Dice dice{sc.seed * 2654435761u + 1};
        Rasterizer fast(sc.width, sc.height, sc.samples);
        SampleBySampleRasterizer slow(sc.width, sc.height, sc.samples);
        // Units 0..4 across the image, y up, at a slightly odd scale.
        const float scale = sc.width / 4.0f * 1.0137f;
        const Affine2 toPixels{scale, 0, 0, -scale, 0.31f, sc.height + 0.17f};
        fast.SetTransform(toPixels);
        slow.SetTransform(toPixels);
        const float w = sc.width / scale, h = sc.height / scale;
        for (int layer = 0; layer < 12; ++layer) {
            std::vector<Vector2> pts;
            std::vector<int> tris;
            auto corner = [&] { return Vector2{dice.Between(-sc.reach, w + sc.reach), dice.Between(-sc.reach, h + sc.reach)}; };
            if (layer % 3 == 0) {  // a fan: neighbours share an edge and must not blend twice
                const Vector2 c = corner();
                const float r = dice.Between(0.2f, 2.5f);
                const int n = 3 + static_cast<int>(dice.Next() % 40);
                pts.push_back(c);
                for (int i = 0; i <= n; ++i) {
                    const float t = 6.2831853f * i / n;
                    pts.push_back({c.x + r * std::cos(t), c.y + r * 0.7f * std::sin(t)});
                    if (i > 0) tris.insert(tris.end(), {0, i, i + 1});
                }
            } else {
                const int n = 1 + static_cast<int>(dice.Next() % 6);
                for (int i = 0; i < 3 * n; ++i) {
                    pts.push_back(corner());
                    tris.push_back(i);
                }
            }
            Paint paint = Paint::Solid(dice.Colour());
            switch (dice.Next() % 4) {
                case 1: paint = Paint::Linear(corner(), dice.Colour(), corner(), dice.Colour()); break;
                case 3: {  // top to bottom, as most fills run
                    const Vector2 top = corner();
                    paint = Paint::Linear(top, dice.Colour(), {top.x, top.y - dice.Between(0, 3)}, dice.Colour());
                    break;
                }
                case 2: paint = Paint::Radial(corner(), dice.Between(0, 3), dice.Colour(), dice.Colour()); break;
                default: break;
            }
            const float opacity = layer % 4 == 1 ? 1 : dice.Between(0, 1.2f);
            fast.FillTriangles(pts, tris, paint, opacity);
            slow.FillTriangles(pts, tris, paint, opacity);
        }
        const PixelImage a = fast.Resolve(), b = slow.Resolve();
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        int differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] == b.pixels[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << sc.width << "x" << sc.height << " at " << sc.samples << " samples, seed " << sc.seed;
        int visible = 0;
        for (const Color32& p : a.pixels) visible += p.a > 0 ? 1 : 0;
        EXPECT_GT(visible, 0) << "seed " << sc.seed << " drew nothing to compare";
    }
}

}  // namespace
}  // namespace reef

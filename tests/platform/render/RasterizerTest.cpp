#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/Rasterizer.h"

namespace reef {
namespace {

// The pixels an area of w x h units takes at `scale`, sized as the bakers size it.
double PixelsAt(float scale, float w, float h, float margin) {
    return std::ceil(w * scale + 2 * margin) * std::ceil(h * scale + 2 * margin);
}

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

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Tessellator.h"

namespace reef {
namespace {

// Found by the art and flag fuzz targets (tests/fuzz/corpus/art/huge-circle.json,
// tests/fuzz/corpus/flagassetconfig/huge-shape.json): the segment count of a huge radius
// was converted to int before it was clamped, which is undefined.
TEST(Tessellator, TheSegmentsOfAnEllipseStayBetween24And96WhateverItsRadius) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vector2 radii;
        size_t segments;
    } cases[] = {{{0.1f, 0.1f}, 24}, {{0.5f, 0.2f}, 45}, {{1, 1}, 90}, {{2, 0.5f}, 96},
                 {{1e30f, 1e30f}, 96}, {{inf, 1}, 96}, {{-1e30f, -5}, 24}, {{nan, nan}, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(tessellate::Ellipse({0, 0}, c.radii).size(), c.segments) << c.radii.x << ", " << c.radii.y;
    EXPECT_EQ(tessellate::Circle({0, 0}, 3e38f).size(), 96u);
    EXPECT_EQ(tessellate::Ellipse({0, 0}, {1, 1}, 7).size(), 7u);  // a count given is kept
}

}  // namespace
}  // namespace reef

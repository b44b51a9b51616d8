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

// Found by the art fuzz target (tests/fuzz/corpus/art/far-path.json): the step count of
// a curve from a point 1.8e20 away overflowed the same way.
TEST(Tessellator, ACurveOfAnyLengthTakesBetween4And64Steps) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* path;
        size_t points;
    } cases[] = {{"M 0 0 C 0 0 0 0 0 0.0001", 5},          // a tiny curve: the least steps
                 {"M -184467440737095516160 0 C 0 1 1 1 1 0", 65},  // far away: the most
                 {"M 0 0 C 1e38 1e38 -1e38 -1e38 3e38 0", 65}};
    for (const auto& c : cases) {
        PathBuilder path;
        ASSERT_TRUE(path.Parse(c.path)) << c.path;
        ASSERT_EQ(path.contours().size(), 1u) << c.path;
        EXPECT_EQ(path.contours()[0].size(), c.points) << c.path;
    }
    PathBuilder path;
    path.MoveTo({0, 0});
    path.CubicTo({inf, 0}, {0, inf}, {1, 1});  // an infinite length: still a bounded curve
    path.Close();
    ASSERT_EQ(path.contours().size(), 1u);
    EXPECT_LE(path.contours()[0].size(), 65u);
}

}  // namespace
}  // namespace reef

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

// Name plates are reshaped every time a bot is named: the outline goes into the plate's
// own buffer, point for point what the returning form gives, in the storage it has.
TEST(Tessellator, ARoundedRectWrittenIntoABufferMatchesTheReturnedOneAndReusesItsStorage) {
    const struct {
        Rect rect;
        float radius;
        int segments;
        size_t points;
    } cases[] = {{Rect(-1, -0.3f, 2, 0.6f), 0.22f, 6, 28},  // a name plate
                 {Rect(0, 0, 1, 1), 5, 3, 16},               // radius clamped to half the side
                 {Rect(0, 0, 2, 1), 0, 6, 4},                // square corners
                 {Rect(0, 0, 2, 1), 0.2f, 0, 8}};            // at least one segment a corner
    Polyline buffer;
    buffer.reserve(64);
    const Vector2* storage = buffer.data();
    for (const auto& c : cases) {
        tessellate::RoundedRect(c.rect, c.radius, c.segments, buffer);
        const Polyline returned = tessellate::RoundedRect(c.rect, c.radius, c.segments);
        EXPECT_EQ(buffer.size(), c.points);
        ASSERT_EQ(buffer.size(), returned.size());
        for (size_t i = 0; i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i].x, returned[i].x) << i;
            EXPECT_EQ(buffer[i].y, returned[i].y) << i;
        }
        EXPECT_EQ(buffer.data(), storage) << "the buffer's storage is reused";
    }
}

}  // namespace
}  // namespace reef

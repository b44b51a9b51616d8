// The small exact geometry under the colliders: hulls, areas, distances.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsGeometry.h"

namespace reef::test {
namespace {

// One row of the hull table. The expected hull is compared point by point, so its starting point
// and winding matter as much as its set of points.
struct HullCase {
    const char* name;
    std::vector<Vector2> points;
    // Distance within which neighbouring points merge into one. With 0, exact duplicates are still
    // expected to go.
    float weld;
    std::vector<Vector2> hull;  // counter-clockwise, from the lowest-leftmost point
};
void PrintTo(const HullCase& c, std::ostream* os) { *os << c.name; }

class Hull : public ::testing::TestWithParam<HullCase> {};

TEST_P(Hull, IsCounterClockwiseWithoutCollinearOrWeldedPoints) {
    const HullCase& c = GetParam();
    std::vector<Vector2> out{{99, 99}};  // storage is reused, contents replaced
    PhysicsGeometry::ConvexHull(c.points, out, c.weld);
    EXPECT_EQ(out, c.hull);
    // A hull of one or two points encloses no area, so the winding is checked only from three
    // points up. A positive signed area means counter-clockwise.
    if (out.size() >= 3) EXPECT_GT(PhysicsGeometry::SignedArea(out), 0);
}

// In NearPointsWelded, (1, 0) and (1.001, 0.001) lie about 0.0014 apart, under the weld of 0.005,
// and the first is kept. Points all on a line reduce to their two ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hull,
    ::testing::Values(
        HullCase{"Square", {{1, 1}, {0, 0}, {1, 0}, {0, 1}}, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        HullCase{"ClockwiseInput", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        HullCase{"ConcaveFilledIn", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, 0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        HullCase{"CollinearDropped", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}}, 0, {{0, 0}, {2, 0}, {2, 2}}},
        HullCase{"DuplicatesDropped", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}}, 0, {{0, 0}, {1, 0}, {0, 1}}},
        HullCase{"NearPointsWelded", {{0, 0}, {1, 0}, {1.001f, 0.001f}, {0, 1}}, 0.005f, {{0, 0}, {1, 0}, {0, 1}}},
        HullCase{"AllOnALine", {{0, 0}, {1, 1}, {2, 2}}, 0, {{0, 0}, {2, 2}}},
        HullCase{"OnePoint", {{3, 4}}, 0, {{3, 4}}},
        HullCase{"Nothing", {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsGeometry, SqrDistanceToConvexIsZeroInsideAndExactOutside) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Probe {
        Vector2 p;
        float sqrDistance;
    };
    // The results are squared: from (3, 3) the nearest point is the corner (2, 2), giving 1 + 1 =
    // 2. A point on an edge, such as (2, 1), counts as distance 0.
    for (Probe probe : {Probe{{1, 1}, 0}, Probe{{2, 1}, 0}, Probe{{3, 1}, 1}, Probe{{1, -2}, 4}, Probe{{3, 3}, 2},
                        Probe{{-1, -1}, 2}})
        EXPECT_FLOAT_EQ(PhysicsGeometry::SqrDistanceToConvex(probe.p, square), probe.sqrDistance)
            << probe.p.x << ", " << probe.p.y;
}

TEST_F(PhysicsTest, ConcavePolygonTouchesAcrossItsHull) {
    // A "C" shape is its hull: the mouth of the C is part of the collider.
    auto* c = Make("c", {0, 0})->AddComponent<PolygonCollider2D>(
        std::vector<Vector2>{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f}, {2, 1.5f}, {2, 2}, {0, 2}});
    Step();
    // The arms of the C end at y 0.5 and begin again at 1.5, so this point is 0.5 from either one.
    // A radius of 0.01 can hit only because the hull closes the mouth.
    EXPECT_EQ(Query({1.5f, 1}, 0.01f), (std::vector<Collider2D*>{c}));
    // The hull ends at x = 2, which leaves a gap of 0.2 that a radius of 0.1 cannot bridge.
    EXPECT_TRUE(Query({2.2f, 1}, 0.1f).empty());
}

}  // namespace
}  // namespace reef::test

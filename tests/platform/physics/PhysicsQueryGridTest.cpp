// The flat query grid on its own, against a plain walk of its items: each item whose box
// touches the query box is visited once, for the groups asked, in grids of thousands of
// columns and with items that cover many cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/PhysicsQueryGrid.h"

namespace reef::test {
namespace {

using Entry = PhysicsQueryGrid::Entry;
using Groups = PhysicsQueryGrid::Groups;

// The reference rule for a hit. The comparisons include equality, so boxes that share just an edge
// or a corner touch: one ending at x = 1 meets a query starting at x = 1.
bool Touches(const Entry& e, float minX, float minY, float maxX, float maxY) {
    return e.minX <= maxX && e.maxX >= minX && e.minY <= maxY && e.maxY >= minY;
}

struct GridCase {
    const char* name;
    // Bounds for each item's lower corner; its far edges can reach past them by up to the largest
    // box size.
    float width, height;  // where the items lie
    float smallest, largest;  // box sizes
    int items;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridAgainstAWalk : public ::testing::TestWithParam<GridCase> {};

// Fills the grid and a plain list with the same entries, then asks both the same 400 boxes. The
// fixed seed makes a failing query number repeatable.
TEST_P(GridAgainstAWalk, EveryTouchingItemOfTheAskedGroupsOnce) {
    const GridCase& c = GetParam();
    std::mt19937 rng(7);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Entry> items;
    PhysicsQueryGrid grid(1.0f);
    grid.Begin();
    for (int i = 0; i < c.items; ++i) {
        const float x = uniform(0, c.width), y = uniform(0, c.height), w = uniform(c.smallest, c.largest);
        // The id doubles as the index into items, and the circle flag follows from it, so the
        // visitor below can check what the grid hands back against the id alone.
        const Entry e = Entry::Of(x, y, x + w, y + uniform(c.smallest, c.largest), static_cast<uint64_t>(i), i, i % 3 == 0,
                                  static_cast<uint8_t>(rng() % PhysicsQueryGrid::kGroupCount));
        items.push_back(e);
        grid.Add(e);
    }
    grid.Build();
    // Each pair is an inclusive range from first to last: {1, 2} asks for two groups, {3, 3} for
    // one. The queries take the five ranges in turn, 80 each.
    const Groups asked[] = {PhysicsQueryGrid::kAllGroups, {1, 2}, {2, 3}, {0, 0}, {3, 3}};
    int found = 0;
    for (int q = 0; q < 400; ++q) {
        // Queries may start up to 5 outside the area on either side, so some hang over the border
        // or miss the items altogether.
        const float x = uniform(-5, c.width + 5), y = uniform(-5, c.height + 5), size = uniform(0, 12);
        const Groups groups = asked[q % 5];
        std::vector<int> expected, got;
        for (const Entry& e : items)
            if (e.group() >= groups.first && e.group() <= groups.last && Touches(e, x, y, x + size, y + size))
                expected.push_back(e.id);
        grid.Query(x, y, x + size, y + size, [] { return UINT64_MAX; }, [&](const Entry& e) {
            got.push_back(e.id);
            EXPECT_EQ(e.circle(), e.id % 3 == 0);
            EXPECT_EQ(e.group(), items[static_cast<size_t>(e.id)].group());
        }, groups);
        // The order of visits is not part of this check, so ids are sorted to match expected,
        // which is already ascending. Sorting keeps repeats, so an item visited twice still fails.
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "query " << q;
        found += static_cast<int>(got.size());
    }
    // Guards against a test that passes because both sides are empty: the total must average more
    // than one hit per query.
    EXPECT_GT(found, 400) << "the queries should find plenty";
}

// The two long strips stretch one axis to 6000 while the other stays at 3. The last layout uses
// boxes of 4 to 14 in a grid made with 1.0.
INSTANTIATE_TEST_SUITE_P(Layouts, GridAgainstAWalk,
                         ::testing::Values(GridCase{"ThousandsOfColumns", 6000, 3, 0.1f, 2.5f, 3000},
                                           GridCase{"ThousandsOfRows", 3, 6000, 0.1f, 2.5f, 3000},
                                           GridCase{"CrowdedSquare", 40, 40, 0.2f, 3.0f, 2000},
                                           GridCase{"ItemsOverManyCells", 60, 60, 4.0f, 14.0f, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQueryGrid, AGroupOutOfRangeIsTheLastAndCellsDoNotLeakIntoTheFlags) {
    // Group 200 is past the end and must come back as the last group, with the circle flag still
    // set.
    const Entry e = Entry::Of(0, 0, 1, 1, 5, 9, true, 200);
    EXPECT_EQ(e.group(), PhysicsQueryGrid::kGroupCount - 1);
    EXPECT_TRUE(e.circle());
    PhysicsQueryGrid grid(1.0f);
    grid.Begin();
    // This item widens the grid by thousands of units, placing the other one far from its low
    // edge. It lies outside the query below, so only id 9 may be visited.
    grid.Add(Entry::Of(-4000, 0, -3999, 1, 1, 1, false, 1));
    grid.Add(e);
    grid.Build();
    int visits = 0;
    grid.Query(0, 0, 1, 1, [] { return UINT64_MAX; }, [&](const Entry& hit) {
        ++visits;
        EXPECT_EQ(hit.id, 9);
        EXPECT_TRUE(hit.circle());
        EXPECT_EQ(hit.group(), PhysicsQueryGrid::kGroupCount - 1);
    });
    EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace reef::test

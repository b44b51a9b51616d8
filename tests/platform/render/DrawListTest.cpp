/*
 * Checks how a draw list turns submitted rectangles and quads into vertices, indices and commands.
 * Neighbouring submissions with equal state share a command, while a change of order or clip
 * starts a new one; Sort then arranges the commands for drawing. The tests read the resulting
 * buffers directly, so they depend on four vertices and six indices per quad. Colour conversion
 * and the corner order of quads are covered as well.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"

namespace reef {
namespace {

// The texture doubles as the item's identity: it is unique per case, so an item can be found again
// after sorting.
struct Item {
    int group, layer, order;
    TextureId texture;
};

// Group outweighs everything: the item in group 1 comes last, at rank 6, despite layer 0 and order
// -3. Textures 2 and 5 tie on group, layer and order, so they keep their submission order at ranks
// 2 and 3.
TEST(DrawList, SortsByGroupThenLayerThenOrderThenSubmission) {
    // Added out of order; the expected position of each item in the sorted list.
    const struct {
        Item item;
        int expectedRank;
    } cases[] = {
        {{0, 2, 0, 1}, 4},   {{0, 1, 5, 2}, 2},  {{1, 0, -3, 3}, 6}, {{0, 1, -1, 4}, 0},
        {{0, 1, 5, 5}, 3},   {{0, 2, 0, 6}, 5},  {{0, 1, 0, 7}, 1},
    };
    DrawList list;
    for (const auto& c : cases) {
        list.SetGroup(c.item.group);
        list.AddRect(Rect(0, 0, 1, 1), Color32(), c.item.layer, c.item.order, c.item.texture);
    }
    // One command per item: had any two merged, the ranks below would no longer line up.
    ASSERT_EQ(list.commands().size(), std::size(cases));
    EXPECT_FALSE(list.sorted());
    list.Sort();
    EXPECT_TRUE(list.sorted());
    for (const auto& c : cases)
        EXPECT_EQ(list.commands()[static_cast<size_t>(c.expectedRank)].texture, c.item.texture)
            << "texture " << c.item.texture;
}

TEST(DrawList, MergesConsecutiveCommandsWithTheSameKey) {
    DrawList list;
    list.AddRect(Rect(0, 0, 10, 10), Color32(255, 0, 0), 1, 0);
    // The colour differs from the first rectangle's but does not split the command; two quads give
    // 2 x 4 vertices and 2 x 6 indices.
    list.AddRect(Rect(10, 0, 10, 10), Color32(0, 255, 0), 1, 0);
    list.AddRect(Rect(20, 0, 10, 10), Color32(0, 0, 255), 1, 1);  // different order: new command
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& merged = list.commands()[0];
    EXPECT_EQ(merged.vertexCount, 8u);
    EXPECT_EQ(merged.indexCount, 12u);
    // The second quad's indices point at its own vertices, past the first quad's four.
    for (uint32_t i = 6; i < 12; ++i) EXPECT_GE(list.indices()[merged.firstIndex + i], 4);
    for (uint32_t i = 0; i < merged.indexCount; ++i) EXPECT_LT(list.indices()[merged.firstIndex + i], 8);
}

TEST(DrawList, ClipRectsNestAndSplitCommands) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    // A nested clip is cut to its parent: this one would reach 150, but the outer one ends at 100,
    // which leaves 50 x 50.
    list.PushClip({50, 50, 100, 100});
    EXPECT_EQ(list.currentClip(), (RectInt{50, 50, 50, 50}));
    list.AddRect(Rect(0, 0, 1, 1), Color32(), 1, 0);
    list.PopClip();
    // Same layer and order as the rectangle before it, so the clip alone forces a second command.
    list.AddRect(Rect(0, 0, 1, 1), Color32(), 1, 0);
    list.PopClip();
    // With the stack empty the current clip is an invalid rectangle, which stands for no clipping.
    EXPECT_FALSE(list.currentClip().valid());
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].clip, (RectInt{50, 50, 50, 50}));
    EXPECT_EQ(list.commands()[1].clip, (RectInt{0, 0, 100, 100}));
}

TEST(DrawList, ClearKeepsCapacitySoSteadyFramesDoNotGrow) {
    DrawList list;
    for (int i = 0; i < 5000; ++i) list.AddRect(Rect(0, 0, 1, 1), Color32(), i % 3, i);
    const size_t capacity = list.vertices().capacity();
    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(list.vertices().capacity(), capacity);
}

TEST(Color32, ConvertsAndTints) {
    // Channels are scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so 128, 0.25 gives
    // 63.75 and so 64.
    EXPECT_EQ(Color32::From(Color(1, 0.5f, 0, 0.25f)), Color32(255, 128, 0, 64));
    // Values outside 0 to 1 are clamped rather than wrapped round.
    EXPECT_EQ(Color32::From(Color(2, -1, 1, 1)), Color32(255, 0, 255, 255));
    // Tinting multiplies channel by channel with 255 as one: 255 x 128 / 255 = 128, and a zero
    // stays zero.
    EXPECT_EQ(Color32(255, 128, 0, 255) * Color32(128, 255, 255, 128), Color32(128, 128, 0, 128));
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

// Corners are reordered by position and each takes its texture coordinate along. In the quarter
// turn the top-left point (0, 0) is given fourth, so its coordinate (0, 1) comes out first.
TEST(DrawList, AxisAlignedQuadsAreLaidOutTopLeftFirstWithTheirTextureCoordinates) {
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const struct {
        const char* what;
        Vector2 points[4];
        Vector2 expectedUv[4];  // at top-left, top-right, bottom-right, bottom-left
    } cases[] = {
        {"plain", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"mirrored left-right", {{10, 0}, {0, 0}, {0, 5}, {10, 5}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {"upside down", {{0, 5}, {10, 5}, {10, 0}, {0, 0}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"quarter turn", {{10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.AddQuad(c.points, uv, Color32(), kNoTexture, 0, 0);
        const auto& v = list.vertices();
        ASSERT_EQ(v.size(), 4u);
        // Left before right, then top before bottom, with y growing downwards.
        EXPECT_LT(v[0].position.x, v[1].position.x) << c.what;
        EXPECT_LT(v[1].position.y, v[2].position.y) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].uv, c.expectedUv[i]) << c.what << " corner " << i;
    }
    // A turned quad keeps its corners as given.
    DrawList list;
    // No side is parallel to an axis, so there is no top-left corner to start from.
    const Vector2 diamond[4] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    list.AddQuad(diamond, uv, Color32(), kNoTexture, 0, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.vertices()[i].position, diamond[i]);
}

}  // namespace
}  // namespace reef

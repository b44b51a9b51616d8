/*
 * Checks the moving scenery of the arena: tiles that wrap round as the view travels, layers that
 * trail the camera, and decorations that drift out on one side and return on the other. The
 * wrapping rule is tried first as a plain call with given view numbers, then through a component
 * that takes them from the camera. Tests that need a change over time run one frame to let the
 * component record where things stand, and a second to see the effect. The last test takes a
 * decoration's size from a renderer with fixed bounds.
 */
#include "MatchTestSupport.h"
#include "match/EnvirElement.h"
#include "match/EnvirMoving.h"
#include "match/EnvirParallax.h"
#include "match/TileWrap.h"
#include "platform/render/Renderer.h"

namespace reef::test {
namespace {

class SceneryTest : public MatchTest {
protected:
    std::vector<GameObject*> Row(std::vector<float> xs, float y = 3) {
        std::vector<GameObject*> tiles;
        for (float x : xs) {
            GameObject* t = engine.CreateObject("tile");
            t->localPosition = Vector3(x, y, 2);
            tiles.push_back(t);
        }
        return tiles;
    }
    // Positions come back in the order of the list, unsorted, so an expected list tells which tile
    // moved and not just where tiles ended up.
    static std::vector<float> Xs(const std::vector<GameObject*>& tiles) {
        std::vector<float> xs;
        for (GameObject* t : tiles) xs.push_back(t->position().x);
        return xs;
    }
};

TEST_F(SceneryTest, TileWrapMovesTilesThatLeftTheTrailingSide) {
    struct Case {
        const char* name;
        std::vector<float> start;
        float directionX, viewCentre, viewHalf;
        std::vector<float> expected;
    };
    // A view centred on 12 starts at 5.5, and the tile at 0 ends at 5, so it is moved to half a
    // length past the furthest tile: 20 + 5 = 25. In the covered row the view starts at exactly 5,
    // and touching is enough to stay. To the left the view ends at 14.5, the tile at 20 begins at
    // 15, and it goes to 0 - 5 = -5.
    const std::vector<Case> cases = {
        // Three tiles of length 10; the view moved right past x = 5: the tile at 0 goes to 25.
        {"right past 5", {0, 10, 20}, 1, 12, 6.5f, {25, 10, 20}},
        {"right, still covered", {0, 10, 20}, 1, 10, 5, {0, 10, 20}},
        {"left past 15", {0, 10, 20}, -1, 8, 6.5f, {0, 10, -5}},
        {"no movement counts as left", {0, 10, 20}, 0, 8, 6.5f, {0, 10, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> tiles = Row(c.start);
        TileWrap::Apply(tiles, 10, c.directionX, c.viewCentre, c.viewHalf);
        EXPECT_EQ(Xs(tiles), c.expected);
        for (GameObject* t : tiles) {
            EXPECT_FLOAT_EQ(t->position().y, 3);  // y and z are kept
            EXPECT_FLOAT_EQ(t->position().z, 2);
        }
    }
}

TEST_F(SceneryTest, ElementRowFollowsTheCameraAfterItsFirstFrame) {
    MakeArena(-100, 100, -20, 20, {0, 0}, 5);  // half width 8.89
    GameObject* rowObject = engine.CreateObject("row");
    auto* row = rowObject->AddComponent<EnvirElement>();
    row->ElementLength = 10;
    row->Elements = Row({-10, 0, 10});
    Frames(1);  // remembers the camera
    camera->gameObject().localPosition.x = 16;  // view left edge at 7.1: tiles -10 and 0 are behind
    Frames(1);
    // The tiles move one after the other, and the second counts from the first one's new place:
    // -10 goes to 10 + 5 = 15, then 0 goes to 15 + 5 = 20.
    EXPECT_EQ(Xs(row->Elements), (std::vector<float>{15, 20, 10}));
}

TEST_F(SceneryTest, ParallaxFollowsTheCameraAtItsSpeedAndLockYKeepsItsHeight) {
    MakeArena(-100, 100, -20, 20, {0, 0}, 5);
    for (bool lockY : {true, false}) {
        SCOPED_TRACE(lockY);
        // The first pass leaves the camera at (0.5, 0.25), so it is put back before the new layer
        // records it.
        camera->gameObject().localPosition = Vector3(0, 0, 0);
        GameObject* layerObject = engine.CreateObject("fg");
        layerObject->localPosition = Vector3(1, 2, 0);
        auto* layer = layerObject->AddComponent<EnvirParallax>();
        layer->moveSpeed = 30;
        layer->LockY = lockY;
        layer->UpdateChildPos = false;
        Frames(1);
        camera->gameObject().localPosition = Vector3(0.5f, 0.25f, 0);
        Frames(1);
        // Read after the second frame, since that frame's length scales the shift. At 1/60 s the
        // layer moves 0.5 x 30 / 60 = 0.25 to x = 1.25.
        float dt = engine.clock().deltaTime;
        EXPECT_NEAR(layerObject->position().x, 1 + 0.5f * 30 * dt, 1e-4f);
        EXPECT_NEAR(layerObject->position().y, lockY ? 2 : 2 + 0.25f * 30 * dt, 1e-4f);
        engine.DestroyImmediate(layerObject);
    }
}

TEST_F(SceneryTest, DriftingDecorationComesBackOnTheOtherSide) {
    // Markers: Left -11, Right 11, Bottom -6, Top 6.
    MakeArena(-10, 10, -5, 5);
    struct Case {
        const char* name;
        Vector2 start, direction, expected;
    };
    const Case cases[] = {
        {"right edge passed", {12.9f, 0}, {1, 0}, {-12, 0}},
        {"left edge passed", {-12.9f, 0}, {-1, 0}, {12, 0}},
        {"top passed", {0, 7.9f}, {0, 1}, {0, -7}},
        {"bottom passed", {0, -7.9f}, {0, -1}, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = engine.CreateObject("deco");
        o->localPosition = Vector3(c.start.x, c.start.y, 0);
        auto* m = o->AddComponent<EnvirMoving>();
        m->Size = {2, 2};
        m->Direction = c.direction;
        m->Speed = 10;  // one frame of 1/60 s moves it 1/6 unit
        Frames(1);  // records its position
        Frames(1);
        // It comes back half its size outside the opposite marker: -11 - 1 = -12 sideways and -6 -
        // 1 = -7 from the top. The place is exact, with no drift step of 1/6 added in the same
        // frame.
        EXPECT_NEAR(o->position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(o->position().y, c.expected.y, 1e-4f);
        engine.DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

// A renderer with fixed world bounds.
class FixedBounds : public Renderer {
public:
    bool GetWorldBounds(Rect& out) const override {
        // Three wide and one high, with the centre on the origin. The unequal sides would show up
        // a swap of width and height.
        out = Rect(-1.5f, -0.5f, 3, 1);
        return true;
    }
    void Draw(RenderContext&) override {}
};

TEST_F(SceneryTest, DecorationSizeComesFromItsArt) {
    GameObject* o = engine.CreateObject("deco");
    auto* m = o->AddComponent<EnvirMoving>();
    // Without a renderer the call reports failure and must leave the default size of 1 by 1 alone.
    EXPECT_FALSE(m->SetSizeFromSprite());
    EXPECT_EQ(m->Size, (Vector2{1, 1}));
    o->AddComponent<FixedBounds>();
    EXPECT_TRUE(m->SetSizeFromSprite());
    EXPECT_EQ(m->Size, (Vector2{3, 1}));
}

}  // namespace
}  // namespace reef::test

/*
 * Checks the arena's bounds and what is worked out from them: random points, the view test, the
 * out-of-bounds test and the foreground speeds. Markers and inward paddings go in, and the tests
 * read the results from the manager directly or through a component that reads them during its
 * update. The second route matters because a marker or padding can change between frames or in the
 * middle of one, and both must show at the next read. The random tests draw many points, so that a
 * missing or extra value stands out.
 */
#include <cmath>
#include <functional>
#include <vector>
#include <set>

#include "MatchTestSupport.h"
#include "match/EnvirParallax.h"

namespace reef::test {
namespace {

class EnvironmentManagerTest : public MatchTest {};

TEST_F(EnvironmentManagerTest, BoundsComeFromMarkersAndPaddings) {
    // The markers are children of an object left at the origin, so their local and world places
    // agree. Paddings push inwards on all four sides: -30 + 1.5 = -28.5, 28 - 2 = 26, -12 + 0.5 =
    // -11.5 and 14 - 3 = 11.
    GameObject* root = engine.CreateObject("arena");
    auto* env = root->AddComponent<EnvironmentManager>();
    auto marker = [&](float x, float y) {
        GameObject* m = root->CreateChild("m");
        m->localPosition = Vector3(x, y, 0);
        return m;
    };
    env->Left = marker(-30, 0);
    env->Right = marker(28, 0);
    env->Bottom = marker(0, -12);
    env->Top = marker(0, 14);
    env->PaddingLeft = 1.5f;
    env->PaddingRight = 2;
    env->PaddingBottom = 0.5f;
    env->PaddingTop = 3;
    EXPECT_FLOAT_EQ(env->MinXBound(), -28.5f);
    EXPECT_FLOAT_EQ(env->MaxXBound(), 26);
    EXPECT_FLOAT_EQ(env->MinYBound(), -11.5f);
    EXPECT_FLOAT_EQ(env->MaxYBound(), 11);
    EXPECT_EQ(EnvironmentManager::Instance, env);
}

// Reads the bounds in its update, after whatever the test does to the markers first.
class BoundsReader : public Component {
public:
    std::function<void()> before;
    std::vector<float> minX;

protected:
    // The change runs ahead of the read within the same update, so a bound remembered from earlier
    // in the frame would show up as a stale number. One value is added per update, which lets the
    // test match entries to frames.
    void Update() override {
        if (before) before();
        minX.push_back(EnvironmentManager::Instance->MinXBound());
    }
};

TEST_F(EnvironmentManagerTest, BoundsFollowTheMarkersFromFrameToFrameAndAtOnceOutsideFrames) {
    EnvironmentManager* env = MakeArena(-30, 30, -20, 20, {100, 100});  // paddings of 1
    GameObject* left = env->Left;
    // MakeArena was asked for -30 as the bound, not as the marker's place: with a padding of 1 the
    // marker itself stands at -31.
    EXPECT_FLOAT_EQ(env->MinXBound(), -30);
    // Outside a frame every read sees the markers as they are.
    left->localPosition.x = -25;
    EXPECT_FLOAT_EQ(env->MinXBound(), -25 + env->PaddingLeft);
    // Bounds use the marker's world place, so moving its parent counts too: -25 + 5 + 1 = -19.
    left->parent()->localPosition.x = 5;  // the arena moved
    EXPECT_FLOAT_EQ(env->MinXBound(), -20 + env->PaddingLeft);
    left->parent()->localPosition.x = 0;

    auto* reader = engine.CreateObject("reader")->AddComponent<BoundsReader>();
    engine.RunFrames(1);
    // Moved between frames, a new marker or a new padding: seen at the next read.
    left->localPosition.x = -40;
    engine.RunFrames(1);
    GameObject* other = env->gameObject().CreateChild("other left");
    other->localPosition.x = -10;
    // This swap happens inside the frame, just before the read, and must already count in that
    // frame: -10 + 1 = -9. The next one raises the padding the same way: -10 + 4 = -6.
    reader->before = [&] { env->Left = other; };
    engine.RunFrames(1);
    reader->before = [&] { env->PaddingLeft = 4; };
    engine.RunFrames(1);
    ASSERT_EQ(reader->minX.size(), 4u);
    EXPECT_FLOAT_EQ(reader->minX[0], -25 + 1);
    EXPECT_FLOAT_EQ(reader->minX[1], -40 + 1);
    EXPECT_FLOAT_EQ(reader->minX[2], -10 + 1);
    EXPECT_FLOAT_EQ(reader->minX[3], -10 + 4);
}

TEST_F(EnvironmentManagerTest, RandomPointDrawsEveryWholeNumberBetweenTruncatedBounds) {
    struct Case {
        float lo, hi;
        int first, last;
    };
    const Case cases[] = {
        {-20.5f, 20.5f, -20, 20},  // truncation towards zero on both ends
        {0.5f, 3.7f, 0, 3},
        {-3.7f, -0.5f, -3, 0},
        {2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        EnvironmentManager* env = MakeArena(c.lo, c.hi, c.lo, c.hi, {100, 100});
        std::set<int> xs, ys;
        // The widest case has 41 values, so with an even draw 4000 tries leave practically no
        // chance of missing one.
        for (int i = 0; i < 4000; ++i) {
            Vector2 p = env->RandomPoint();
            EXPECT_EQ(p.x, std::trunc(p.x));
            EXPECT_EQ(p.y, std::trunc(p.y));
            xs.insert(static_cast<int>(p.x));
            ys.insert(static_cast<int>(p.y));
        }
        EXPECT_EQ(*xs.begin(), c.first);
        EXPECT_EQ(*xs.rbegin(), c.last);
        EXPECT_EQ(static_cast<int>(xs.size()), c.last - c.first + 1);
        // Both axes were given the same range, so their sets must match.
        EXPECT_EQ(ys, xs);
        engine.DestroyImmediate(&env->gameObject());
    }
}

TEST_F(EnvironmentManagerTest, RandomPointNotInCameraStaysOutsideTheViewInBothAxes) {
    // Camera at the centre: view half extents 8.89 x 5.
    EnvironmentManager* env = MakeArena(-20.5f, 20.5f, -12.5f, 12.5f, {0, 0}, 5);
    ViewBound view = env->CameraBound();
    EXPECT_FLOAT_EQ(view.height, 5);
    EXPECT_NEAR(view.width, 5 * 16.0f / 9.0f, 1e-4f);
    std::set<int> xs;
    for (int i = 0; i < 3000; ++i) {
        // A point must clear the view on both axes at once, which leaves the four corner regions;
        // a point straight above the view does not count.
        Vector2 p = env->RandomPointNotInCamera();
        EXPECT_TRUE(p.x < view.x - view.width || p.x > view.x + view.width) << p.x;
        EXPECT_TRUE(p.y < view.y - view.height || p.y > view.y + view.height) << p.y;
        EXPECT_GE(p.x, -20);
        EXPECT_LE(p.x, 20);
        EXPECT_GE(p.y, -12);
        EXPECT_LE(p.y, 12);
        xs.insert(static_cast<int>(p.x));
    }
    // -20..-9 and 9..20: every candidate shows up.
    EXPECT_EQ(xs.size(), 24u);
    // The half width is 8.89, so 9 is the first whole number outside and 8 is still inside. Twelve
    // values from 9 to 20 on two sides make the 24.
    EXPECT_TRUE(xs.count(-9) && xs.count(9) && !xs.count(8) && !xs.count(-8));
}

TEST_F(EnvironmentManagerTest, EmptyCandidateListsFallBackAndSayItOnce) {
    LogCapture log;
    // A view that covers the whole arena leaves no candidate outside it.
    EnvironmentManager* env = MakeArena(-3, 3, -3, 3, {0, 0}, 10);
    for (int i = 0; i < 3; ++i) {
        Vector2 p = env->RandomPointNotInCamera();
        EXPECT_GE(p.x, -3);
        EXPECT_LE(p.x, 3);
    }
    EXPECT_EQ(log.Count("[EnvironmentManager] No whole-number point of the arena lies outside the view"), 1);
}

TEST_F(EnvironmentManagerTest, PointWithAngleAndLengthKeepsItsRingAndTheBounds) {
    EnvironmentManager* env = MakeArena(-20, 20, -20, 20);
    // Angles from 0 to 90 keep both offsets at zero or more; the small tolerance is for float
    // rounding.
    for (int i = 0; i < 500; ++i) {
        Vector2 p = env->RandomPointWithAngleAndLength({1, 1}, 2, 4, 0, 90);
        Vector2 d = p - Vector2{1, 1};
        EXPECT_GE(d.Magnitude(), 2 - 1e-4f);
        EXPECT_LE(d.Magnitude(), 4 + 1e-4f);
        EXPECT_GE(d.x, -1e-4f);
        EXPECT_GE(d.y, -1e-4f);
    }
    // Near a corner the point is clamped into the area.
    for (int i = 0; i < 200; ++i) {
        // Even at 45 degrees the shortest length, 2, adds 1.41 to both axes, so at least one of
        // them passes 20 in each draw and the clamp has work to do.
        Vector2 p = env->RandomPointWithAngleAndLength({19.5f, 19.5f}, 2, 4, 0, 90);
        EXPECT_LE(p.x, 20);
        EXPECT_LE(p.y, 20);
    }
}

TEST_F(EnvironmentManagerTest, IsOutBoundWithAnOffset) {
    EnvironmentManager* env = MakeArena(-10, 10, -5, 5);
    struct Case {
        Vector2 p;
        bool out;
    };
    // The offset of 0.2 narrows the area on each side: the limits become 9.8 across and 4.8 up and
    // down, so 9.85 and 4.85 are out although the arena still holds them.
    const Case cases[] = {
        {{0, -4.9f}, true},   // 0.1 inside the bottom edge
        {{0, -4.7f}, false},
        {{9.85f, 0}, true},
        {{-9.85f, 0}, true},
        {{0, 4.85f}, true},
        {{0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(env->IsOutBound(c.p, 0.2f), c.out) << c.p.x << "," << c.p.y;
}

TEST_F(EnvironmentManagerTest, FirstFrameSetsForegroundSpeedsFromTheConfig) {
    EnvironmentManager* env = MakeArena(-10, 10, -5, 5);
    GameObject* fg1 = engine.CreateObject("fg1");
    GameObject* fg2 = engine.CreateObject("fg2");
    env->Foreground1 = fg1->AddComponent<EnvirParallax>();
    env->Foreground2 = fg2->AddComponent<EnvirParallax>();
    // Set after the components exist and before the first frame, so the speeds must be picked up
    // by that frame.
    config().Fg1Speed = 31;
    config().Fg2Speed = 12;
    Frames(1);
    EXPECT_FLOAT_EQ(env->Foreground1->moveSpeed, 31);
    EXPECT_FLOAT_EQ(env->Foreground2->moveSpeed, 12);
}

}  // namespace
}  // namespace reef::test

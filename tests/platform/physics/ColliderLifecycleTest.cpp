// Colliders leave the world when their object is deactivated or destroyed and come
// back when it is reactivated; a pooled object reused elsewhere carries nothing over.
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef::test {
namespace {

TEST_F(PhysicsTest, DeactivationRemovesAndReactivationAddsBack) {
    GameObject* fish = Make("fish", {0, 0});
    CircleCollider2D* body = Circle("body", {0, 0}, 0.5f, fish);
    Circle("blade", {0.8f, 0}, 0.2f, fish);
    Circle("rock", {5, 0}, 1);
    EXPECT_EQ(world->colliderCount(), 3u);
    EXPECT_EQ(box2d().bodyCount(), 3);

    fish->SetActive(false);
    EXPECT_EQ(world->colliderCount(), 1u);
    EXPECT_TRUE(Query({0, 0}, 1).empty());
    fish->SetActive(true);
    EXPECT_EQ(world->colliderCount(), 3u);
    EXPECT_EQ(Query({0, 0}, 1).size(), 2u);

    body->SetEnabled(false);
    EXPECT_EQ(world->colliderCount(), 2u);
    body->SetEnabled(true);
    EXPECT_EQ(world->colliderCount(), 3u);

    engine.Destroy(fish);
    engine.ProcessDestroys();
    EXPECT_EQ(world->colliderCount(), 1u);
    EXPECT_EQ(box2d().bodyCount(), 1) << "destroyed colliders free their bodies";
    EXPECT_EQ(box2d().fixtureCount(), 1);
}

TEST_F(PhysicsTest, ThousandsOfComingsAndGoingsWithNoStepBetweenKeepTheCountAndTheContacts) {
    // With the clock stopped no step runs, yet pooled objects may still come and go.
    std::vector<CircleCollider2D*> pickups;
    for (int i = 0; i < 20; ++i) pickups.push_back(Circle("p" + std::to_string(i), {static_cast<float>(i) * 3, 0}, 0.4f));
    CircleCollider2D* fish = Circle("fish", {0, 5}, 0.5f);
    ContactRecorder* ears = Listen(fish);
    Step();
    for (int round = 0; round < 5000; ++round) {
        CircleCollider2D* p = pickups[static_cast<size_t>(round) % pickups.size()];
        p->gameObject().SetActive(false);
        if (round % 7 != 0) p->gameObject().SetActive(true);
    }
    size_t active = 0;
    for (CircleCollider2D* p : pickups) active += p->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(world->colliderCount(), active + 1);
    EXPECT_EQ(Query({0, 0}, 100).size(), active + 1);  // and the fish
    // Each active pick-up met once the fish passes over them all.
    fish->gameObject().localScale = Vector3(130, 130, 1);
    Step(2);
    EXPECT_EQ(ears->heard.size(), active);
    EXPECT_EQ(world->colliderCount(), active + 1);
}

TEST_F(PhysicsTest, PooledPickUpReusedElsewhereTouchesOnlyWhatIsThere) {
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    CircleCollider2D* other = Circle("other", {10, 0}, 0.5f);
    CircleCollider2D* pellet = Circle("pellet", {0.5f, 0}, 0.2f);
    ContactRecorder* fishEars = Listen(fish);
    ContactRecorder* otherEars = Listen(other);
    ContactRecorder* pelletEars = Listen(pellet);
    // Eaten: back to the pool.
    fishEars->onEnter = [&](Collider2D& c) { c.gameObject().SetActive(false); };
    Step();
    ASSERT_EQ(fishEars->heard, (std::vector<Collider2D*>{pellet}));
    EXPECT_FALSE(pellet->gameObject().activeSelf());

    // Taken from the pool and put down next to the other fish: the first fish, which
    // it still overlapped when it left, never hears of it again.
    pellet->gameObject().SetActive(true);
    pellet->gameObject().localPosition = {10.5f, 0, 0};
    Step(3);
    EXPECT_EQ(fishEars->heard.size(), 1u);
    EXPECT_EQ(otherEars->heard, (std::vector<Collider2D*>{pellet}));
    EXPECT_EQ(pelletEars->heard, (std::vector<Collider2D*>{other}));
}

TEST_F(PhysicsTest, ReusedFarAwayThenBroughtBackIsANewOverlap) {
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    CircleCollider2D* pellet = Circle("pellet", {0.5f, 0}, 0.2f);
    ContactRecorder* fishEars = Listen(fish);
    Step();
    ASSERT_EQ(fishEars->heard.size(), 1u);

    pellet->gameObject().SetActive(false);
    pellet->gameObject().localPosition = {20, 20, 0};
    pellet->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(fishEars->heard.size(), 1u);
    pellet->gameObject().localPosition = {0.3f, 0, 0};
    Step();
    EXPECT_EQ(fishEars->heard.size(), 2u);

    // Out and back in at the same place while overlapping is a new overlap too.
    pellet->gameObject().SetActive(false);
    pellet->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(fishEars->heard.size(), 3u);
}

TEST_F(PhysicsTest, ReusedWithinTheSameRoundSkipsItsOldContacts) {
    // Two fish touch one pellet in one step. The first eats it and the pool hands it
    // straight out again far away: the second fish's contact is from the old place.
    CircleCollider2D* pellet = Circle("pellet", {0, 0}, 0.3f);
    CircleCollider2D* fishA = Circle("fishA", {0.6f, 0}, 0.5f);
    CircleCollider2D* fishB = Circle("fishB", {-0.6f, 0}, 0.5f);
    ContactRecorder* pelletEars = Listen(pellet);
    ContactRecorder* bEars = Listen(fishB);
    Listen(fishA)->onEnter = [&](Collider2D& c) {
        c.gameObject().SetActive(false);
        c.gameObject().localPosition = {30, 0, 0};
        c.gameObject().SetActive(true);
    };
    Step();
    EXPECT_TRUE(bEars->heard.empty());
    EXPECT_EQ(pelletEars->heard, (std::vector<Collider2D*>{fishA})) << "its side of the first contact came first";
    Step(2);
    EXPECT_TRUE(bEars->heard.empty());
    EXPECT_EQ(Query({30, 0}, 0.1f), (std::vector<Collider2D*>{pellet}));
}

TEST_F(PhysicsTest, LongStillCollidersStillMeetWhateverReachesThem) {
    // Colliders that have not moved for a while are left alone between steps; any way
    // of reaching them afterwards still counts.
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    CircleCollider2D* pellet = Circle("pellet", {2, 0}, 0.2f);
    GameObject* shellRoot = Make("shellRoot", {0, 3});
    CircleCollider2D* shell = Circle("shell", {0, 0}, 0.2f, shellRoot);
    BoxCollider2D* wall = Box("wall", {-3, 0}, {0.5f, 0.5f});
    ContactRecorder* ears = Listen(fish);
    Step(20);
    ASSERT_TRUE(ears->heard.empty());

    pellet->gameObject().localPosition.x = 0.6f;  // the pellet drifts in
    Step(20);
    shellRoot->localPosition.y = 0.6f;  // its parent carries the shell in
    Step(20);
    wall->SetSize({5.5f, 0.5f});  // the wall grows into the fish
    Step(20);
    fish->gameObject().localPosition.x = -0.05f;  // the fish itself moves, staying in all three
    Step(20);
    EXPECT_EQ(ears->heard, (std::vector<Collider2D*>{pellet, shell, wall}));

    fish->gameObject().localPosition = {10, 10, 0};
    Step(20);
    fish->gameObject().localPosition = {0, 0, 0};
    Step();
    EXPECT_EQ(ears->heard, (std::vector<Collider2D*>{pellet, shell, wall, pellet, shell, wall}));
}

TEST_F(PhysicsTest, ObjectsBuiltFromTemplatesInactiveJoinWhenActivated) {
    engine.templates().Register("pellet", [](GameObject& root) { root.AddComponent<CircleCollider2D>(0.2f); });
    GameObject* copy = engine.Instantiate("pellet", nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world->colliderCount(), 0u);
    copy->localPosition = {2, 2, 0};
    copy->SetActive(true);
    EXPECT_EQ(world->colliderCount(), 1u);
    EXPECT_EQ(Query({2, 2}, 0.1f).size(), 1u) << "placed at activation, before any step";
}

TEST(PhysicsWorldLifetime, NewWorldAdoptsLiveCollidersAndOldOnesLetGo) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    auto* ca = a->AddComponent<CircleCollider2D>(0.5f);
    GameObject* b = engine.CreateObject("b");
    b->localPosition = {0.5f, 0, 0};
    b->AddComponent<CircleCollider2D>(0.5f);
    engine.CreateObject("off")->AddComponent<CircleCollider2D>(0.5f)->SetEnabled(false);
    auto* ears = a->AddComponent<ContactRecorder>();
    {
        auto world = CreateBox2DPhysicsWorld(engine);
        EXPECT_EQ(world->colliderCount(), 2u);
        EXPECT_EQ(ca->attachedWorld(), world.get());
        world->Step(0.02f);
        EXPECT_EQ(ears->heard.size(), 1u);
    }
    EXPECT_EQ(ca->attachedWorld(), nullptr);
    // Colliders outliving their world may still be switched and destroyed.
    b->SetActive(false);
    b->SetActive(true);
    engine.DestroyImmediate(b);
    auto world = CreateBox2DPhysicsWorld(engine);
    EXPECT_EQ(world->colliderCount(), 1u);
    EXPECT_EQ(PhysicsWorld::Current(), world.get());
}

// ---- shapes with nothing in them --------------------------------------------------------

struct EmptyShape {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;
};
void PrintTo(const EmptyShape& e, std::ostream* os) { *os << e.name; }

class NoArea : public PhysicsTest, public ::testing::WithParamInterface<EmptyShape> {};

TEST_P(NoArea, IsLoggedOnceAndTouchesNothing) {
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    CircleCollider2D* fish = Circle("fish", {0, 0}, 1);
    ContactRecorder* ears = Listen(fish);
    GameObject* o = Make("flat", {0, 0});
    Collider2D* empty = GetParam().make(*o);
    Step(3);
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Collider on 'flat' has no area; it touches nothing"}));
    EXPECT_TRUE(ears->heard.empty());
    auto hits = Query({0, 0}, 2);
    EXPECT_EQ(std::find(hits.begin(), hits.end(), empty), hits.end());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NoArea,
    ::testing::Values(
        EmptyShape{"ZeroRadius", [](GameObject& o) -> Collider2D* { return o.AddComponent<CircleCollider2D>(0.0f); }},
        EmptyShape{"FlatBox", [](GameObject& o) -> Collider2D* { return o.AddComponent<BoxCollider2D>(Vector2{0, 1}); }},
        EmptyShape{"TwoPoints",
                   [](GameObject& o) -> Collider2D* {
                       return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 1}});
                   }},
        EmptyShape{"Collinear",
                   [](GameObject& o) -> Collider2D* {
                       return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {0.5f, 0.5f}});
                   }},
        EmptyShape{"NoPoints",
                   [](GameObject& o) -> Collider2D* { return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ShapeScaledFromZeroIsQuietUntilItHasSize) {
    // A pick-up popping in from scale 0 is fine content: no log line, and it touches
    // once it has grown.
    int warnings = 0;
    int sink = Log::AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    ContactRecorder* ears = Listen(fish);
    GameObject* pop = Make("pop", {0.82f, 0});
    pop->localScale = Vector3::Zero();
    auto* shell = pop->AddComponent<BoxCollider2D>(Vector2{1, 1});
    for (int i = 0; i <= 10; ++i) {
        pop->localScale = Vector3(0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i), 1);
        Step();
        // Its near edge reaches the fish (edge at 0.5) once 0.82 - 0.5 * scale < 0.5.
        EXPECT_EQ(ears->heard.size(), i >= 7 ? 1u : 0u) << "scale " << 0.1f * static_cast<float>(i);
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(ears->heard, (std::vector<Collider2D*>{shell}));
}

}  // namespace
}  // namespace reef::test

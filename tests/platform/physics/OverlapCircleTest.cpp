// Circle-overlap queries: exact against a brute-force check of random layouts, in join
// order, bounded by the asked number and the caller's buffer, with a tag filter.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace reef::test {
namespace {

// A collider's shape in world space, worked out from its object's world matrix alone.
struct WorldShape {
    bool circle = false;
    Vector2 centre;
    float radius = 0;
    std::vector<Vector2> polygon;  // counter-clockwise
};

WorldShape WorldShapeOf(const Collider2D& c) {
    const Affine2 m = c.gameObject().LocalToWorld();
    WorldShape w;
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        w.circle = true;
        w.centre = m.Apply(c.offset());
        w.radius = circle->radius() * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        return w;
    }
    std::vector<Vector2> local;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        Vector2 h = box->size() * 0.5f;
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else {
        local = static_cast<const PolygonCollider2D&>(c).points();  // convex, in order
    }
    for (Vector2 p : local) w.polygon.push_back(m.Apply(p + c.offset()));
    float area = 0;
    for (size_t i = 0; i < w.polygon.size(); ++i) {
        Vector2 p = w.polygon[i], q = w.polygon[(i + 1) % w.polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0) std::reverse(w.polygon.begin(), w.polygon.end());  // mirrored
    return w;
}

// Distance from p to the shape's outline, 0 inside.
float DistanceTo(const WorldShape& w, Vector2 p) {
    if (w.circle) return std::max(0.0f, Vector2::Distance(p, w.centre) - w.radius);
    bool inside = true;
    float best = std::numeric_limits<float>::max();
    const size_t n = w.polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = w.polygon[i], b = w.polygon[(i + 1) % n], ab = b - a;
        if (ab.x * (p.y - a.y) - ab.y * (p.x - a.x) < 0) inside = false;
        float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.SqrMagnitude());
        best = std::min(best, Vector2::Distance(p, a + ab * t));
    }
    return inside ? 0.0f : best;
}

class RandomLayout : public PhysicsTest, public ::testing::WithParamInterface<unsigned> {
protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void Build() {
        const char* tags[] = {"Fish", "Collectable", "Player"};
        std::vector<GameObject*> schools;
        for (int i = 0; i < 4; ++i) {
            GameObject* s = Make("school", {Uniform(-5, 5), Uniform(-5, 5)});
            s->localEulerAngles.z = Uniform(0, 360);
            s->localScale = i % 2 ? Vector3(Uniform(0.6f, 1.6f), Uniform(0.6f, 1.6f), 1) : Vector3(1.3f, 1.3f, 1);
            schools.push_back(s);
        }
        for (int i = 0; i < 160; ++i) {
            GameObject* parent = Pick(3) == 0 ? schools[static_cast<size_t>(Pick(4))] : nullptr;
            GameObject* o = Make("c" + std::to_string(i), {Uniform(-10, 10), Uniform(-10, 10)}, parent);
            o->tag = tags[Pick(3)];
            o->localEulerAngles.z = Uniform(0, 360);
            if (Pick(6) == 0) o->localEulerAngles.y = 180;  // mirrored
            float s = Uniform(0.5f, 2.0f);
            o->localScale = Pick(2) ? Vector3(s, s, 1) : Vector3(s, Uniform(0.5f, 2.0f), 1);
            Vector2 offset = Pick(2) ? Vector2{Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)} : Vector2{};
            Collider2D* c = nullptr;
            switch (Pick(3)) {
                case 0: c = o->AddComponent<CircleCollider2D>(Uniform(0.1f, 1.0f), offset); break;
                case 1: c = o->AddComponent<BoxCollider2D>(Vector2{Uniform(0.1f, 2), Uniform(0.1f, 2)}, offset); break;
                default: {
                    // Points on a circle, in angle order: convex, 3 to 12 of them.
                    int k = 3 + Pick(10);
                    std::vector<float> angles;
                    for (int j = 0; j < k; ++j) angles.push_back(Uniform(0, 2 * kPi));
                    std::sort(angles.begin(), angles.end());
                    float r = Uniform(0.3f, 1.2f);
                    std::vector<Vector2> pts;
                    for (float a : angles) pts.push_back({r * std::cos(a), r * std::sin(a)});
                    c = o->AddComponent<PolygonCollider2D>(pts, offset);
                }
            }
            if (Pick(10) == 0) c->SetEnabled(false);
            if (Pick(20) == 0) o->SetActive(false);
            colliders.push_back(c);
        }
    }

    // Checks queries against brute force; returns how many were compared.
    int CompareQueries(int count) {
        int compared = 0;
        const char* tags[] = {"Fish", "Collectable", "Player"};
        std::vector<Collider2D*> ordered = colliders;
        std::sort(ordered.begin(), ordered.end(), [](auto* x, auto* y) { return x->joinOrder() < y->joinOrder(); });
        for (int q = 0; q < count; ++q) {
            Vector2 centre{Uniform(-11, 11), Uniform(-11, 11)};
            float radius = Uniform(0, 3);
            std::string_view tag = q % 3 == 0 ? tags[Pick(3)] : "";
            std::vector<Collider2D*> expected;
            bool ambiguous = false;
            for (Collider2D* c : ordered) {
                if (!c->isActiveAndEnabled() || (!tag.empty() && c->gameObject().tag != tag)) continue;
                float d = DistanceTo(WorldShapeOf(*c), centre);
                if (std::fabs(d - radius) < 2e-3f && d > 0) ambiguous = true;
                if (d <= radius) expected.push_back(c);
            }
            if (ambiguous) continue;
            ++compared;
            EXPECT_EQ(Query(centre, radius, 256, tag), expected)
                << "query " << q << " at (" << centre.x << ", " << centre.y << ") r " << radius << " tag '" << tag << "'";
        }
        return compared;
    }

    std::mt19937 rng{GetParam()};
    std::vector<Collider2D*> colliders;
};

TEST_P(RandomLayout, MatchesBruteForceBeforeAndAfterEverythingMoves) {
    Build();
    Step();
    EXPECT_GT(CompareQueries(300), 250);

    // Move, turn and rescale everything, parents included; one step picks it all up.
    for (Collider2D* c : colliders) {
        GameObject& o = c->gameObject();
        o.localPosition += Vector3(Uniform(-1, 1), Uniform(-1, 1), 0);
        o.localEulerAngles.z += Uniform(-90, 90);
        o.localScale = Vector3(o.localScale.x * Uniform(0.7f, 1.3f), o.localScale.y * Uniform(0.7f, 1.3f), 1);
    }
    for (size_t i = 0; i < engine.scenes().activeScene().rootCount(); ++i) {
        GameObject* root = engine.scenes().activeScene().GetRoot(i);
        if (root->name == "school") root->localEulerAngles.z += 30;
    }
    Step();
    EXPECT_GT(CompareQueries(300), 250);
}

TEST_P(RandomLayout, TheBox2DTreePathMatchesBruteForceToo) {
    // The benchmarks' other query path (b2World::QueryAABB) gives the same answers.
    box2d().SetQueryPath(Box2DPhysicsWorld::QueryPath::Tree);
    ASSERT_EQ(box2d().queryPath(), Box2DPhysicsWorld::QueryPath::Tree);
    Build();
    Step();
    EXPECT_GT(CompareQueries(300), 250);
    for (Collider2D* c : colliders) {
        GameObject& o = c->gameObject();
        o.localPosition += Vector3(Uniform(-1, 1), Uniform(-1, 1), 0);
        o.localEulerAngles.z += Uniform(-90, 90);
        if (Pick(8) == 0) o.SetActive(!o.activeSelf());
    }
    Step();
    EXPECT_GT(CompareQueries(300), 250);
}

TEST_P(RandomLayout, QueriesBetweenStepsSeeWhatWasPlacedRemovedOrSynced) {
    // The frame between two steps: pick-ups eaten and placed, colliders switched on and
    // off, a few synced by hand. Few changes are read beside the grid, many make it
    // build again; both must answer as a brute-force check does.
    Build();
    Step();
    for (int round = 0; round < 3; ++round) {
        const int changes = round == 0 ? 5 : 60;
        for (int i = 0; i < changes; ++i) {
            Collider2D* c = colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))];
            switch (Pick(3)) {
                case 0: c->gameObject().SetActive(!c->gameObject().activeSelf()); break;
                case 1: c->SetEnabled(!c->enabled()); break;
                default: {
                    GameObject* o = Make("placed", {Uniform(-10, 10), Uniform(-10, 10)});
                    o->tag = "Collectable";
                    colliders.push_back(o->AddComponent<CircleCollider2D>(Uniform(0.1f, 1.0f)));
                }
            }
        }
        for (int i = 0; i < changes / 5; ++i)
            colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))]->gameObject().localPosition +=
                Vector3(Uniform(-2, 2), Uniform(-2, 2), 0);
        world->SyncTransforms();
        EXPECT_GT(CompareQueries(100), 80) << "round " << round;
    }
}

TEST_P(RandomLayout, AMovingCrowdAmongStillOnesIsFoundStepAfterStep) {
    // A match's life: most colliders lie still, a crowd moves every step, the crowd
    // changes now and then (so movers settle and still ones start moving), pick-ups are
    // eaten and placed. Queries after each step and between steps answer as a
    // brute-force check does, however the still and moving colliders are kept apart.
    Build();
    for (int i = 0; i < 120; ++i) {
        GameObject* o = Make("pellet", {Uniform(-10, 10), Uniform(-10, 10)});
        o->tag = "Collectable";
        colliders.push_back(o->AddComponent<CircleCollider2D>(Uniform(0.1f, 0.5f)));
    }
    Step();
    std::vector<Collider2D*> crowd;
    for (int step = 0; step < 24; ++step) {
        if (step % 6 == 0) {  // a new crowd
            crowd.clear();
            for (int i = 0; i < 70; ++i) crowd.push_back(colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))]);
        }
        for (Collider2D* c : crowd) c->gameObject().localPosition += Vector3(Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f), 0);
        for (int i = 0; i < 6; ++i) {
            Collider2D* c = colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))];
            if (Pick(2)) c->gameObject().SetActive(!c->gameObject().activeSelf());
            else c->gameObject().localPosition = Vector3(Uniform(-10, 10), Uniform(-10, 10), 0);  // eaten, placed again
        }
        Step();
        EXPECT_GT(CompareQueries(40), 30) << "after step " << step;
        // Placed and moved between steps, read before the next step.
        for (int i = 0; i < (step % 2 ? 3 : 50); ++i) {
            GameObject* o = Make("placed", {Uniform(-10, 10), Uniform(-10, 10)});
            o->tag = "Collectable";
            colliders.push_back(o->AddComponent<CircleCollider2D>(Uniform(0.1f, 0.5f)));
        }
        EXPECT_GT(CompareQueries(20), 15) << "between steps " << step;
    }
}

TEST_P(RandomLayout, TaggedQueriesSeeTagsChangedBetweenThemAndAnotherTagAskedForLong) {
    // The grids keep the colliders of the most asked tag apart; tags that change (to it,
    // away from it, between two others) after the grids were built, whole runs of queries
    // for another tag, and queries mixed again must all answer as a brute-force check does.
    Build();
    Step();
    const char* tags[] = {"Fish", "Collectable", "Player"};
    const auto retag = [&](int count) {
        for (int i = 0; i < count; ++i)
            colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))]->gameObject().tag = tags[Pick(3)];
    };
    const auto compareTagged = [&](std::string_view tag, int count) {
        std::vector<Collider2D*> ordered = colliders;
        std::sort(ordered.begin(), ordered.end(), [](auto* x, auto* y) { return x->joinOrder() < y->joinOrder(); });
        int compared = 0;
        for (int q = 0; q < count; ++q) {
            Vector2 centre{Uniform(-11, 11), Uniform(-11, 11)};
            float radius = Uniform(0, 3);
            std::vector<Collider2D*> expected;
            bool ambiguous = false;
            for (Collider2D* c : ordered) {
                if (!c->isActiveAndEnabled() || c->gameObject().tag != tag) continue;
                float d = DistanceTo(WorldShapeOf(*c), centre);
                if (std::fabs(d - radius) < 2e-3f && d > 0) ambiguous = true;
                if (d <= radius) expected.push_back(c);
            }
            if (ambiguous) continue;
            ++compared;
            EXPECT_EQ(Query(centre, radius, 256, tag), expected) << "query " << q << " tag '" << tag << "'";
        }
        return compared;
    };
    EXPECT_GT(compareTagged("Collectable", 40), 30);
    for (int round = 0; round < 4; ++round) {
        retag(round == 0 ? 1 : 25);
        EXPECT_GT(compareTagged("Collectable", 20), 15) << "round " << round;
        if (round % 2 == 0) Step();
        EXPECT_GT(CompareQueries(30), 20) << "round " << round;
    }
    // Long enough a run of another tag that the grids take it up; then tags change again.
    EXPECT_GT(compareTagged("Fish", 150), 120);
    retag(30);
    EXPECT_GT(compareTagged("Fish", 30), 20);
    EXPECT_GT(compareTagged("Collectable", 30), 20);
    EXPECT_GT(CompareQueries(60), 45);
}

TEST_P(RandomLayout, QueriesSeeEveryLayerWhateverTheContactRules) {
    // The grids keep the colliders that make contacts apart from those whose layer makes
    // none (the pair search reads only the first): queries, tagged or not, still see
    // them all, through layer changes between queries and steps and rule changes.
    Build();
    constexpr int kSilent = 10, kShy = 11;  // touches nothing; touches all but itself
    for (int other = 0; other < PhysicsWorld::kLayerCount; ++other) world->IgnoreLayerCollision(kSilent, other);
    world->IgnoreLayerCollision(kShy, kShy);
    const int layers[] = {0, kSilent, kShy, 40};
    const auto relayer = [&](int count) {
        for (int i = 0; i < count; ++i)
            colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))]->gameObject().layer = layers[Pick(4)];
    };
    relayer(120);
    Step();
    EXPECT_GT(CompareQueries(60), 45);
    for (int round = 0; round < 4; ++round) {
        relayer(20);
        if (round == 1) world->IgnoreLayerCollision(kSilent, 0, false);
        if (round == 2) world->IgnoreLayerCollision(kShy, 0);
        if (round % 2 == 0) Step();
        EXPECT_GT(CompareQueries(40), 30) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLayout, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(PhysicsTest, BothQueryPathsGiveTheSameAnswers) {
    // Pick-ups and fish bodies, some boxes and one polygon wide enough to be cut into
    // pieces; each query is asked of the grid and of Box2D's tree.
    std::mt19937 rng(17);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 400; ++i) Circle("pickup", {uniform(0, 40), uniform(0, 25)}, uniform(0.1f, 0.6f));
    for (int i = 0; i < 40; ++i) Box("box", {uniform(0, 40), uniform(0, 25)}, {uniform(0.2f, 2), uniform(0.2f, 2)});
    std::vector<Vector2> ring;
    for (int k = 0; k < 20; ++k) ring.push_back({3 * std::cos(k * 2 * kPi / 20), 3 * std::sin(k * 2 * kPi / 20)});
    Make("rock", {20, 12})->AddComponent<PolygonCollider2D>(ring);
    Step();
    for (int q = 0; q < 500; ++q) {
        Vector2 centre{uniform(-2, 42), uniform(-2, 27)};
        float radius = uniform(0, 5);
        box2d().SetQueryPath(Box2DPhysicsWorld::QueryPath::Grid);
        std::vector<Collider2D*> grid = Query(centre, radius, 30);
        box2d().SetQueryPath(Box2DPhysicsWorld::QueryPath::Tree);
        EXPECT_EQ(Query(centre, radius, 30), grid) << "query " << q;
    }
}

class QueryPaths : public PhysicsTest, public ::testing::WithParamInterface<Box2DPhysicsWorld::QueryPath> {
protected:
    void SetUp() override { box2d().SetQueryPath(GetParam()); }
};

TEST_P(QueryPaths, SpreadOutHugeAndCrowdedCollidersAreAllFound) {
    // Far-flung pick-ups stretch the query grid thin, a huge box covers many of its
    // cells, and a crowd shares one spot.
    std::vector<Collider2D*> far;
    for (Vector2 p : {Vector2{-50000, -50000}, Vector2{50000, 50000}, Vector2{50000, -50000}, Vector2{0, 0}})
        far.push_back(Circle("far", p, 0.5f));
    BoxCollider2D* huge = Box("huge", {300, 300}, {400, 400});
    std::vector<Collider2D*> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(Circle("crowd", {300.01f, 300}, 0.1f));
    Step();

    EXPECT_EQ(Query({50000, 50000.4f}, 0.2f), (std::vector<Collider2D*>{far[1]}));
    EXPECT_EQ(Query({50000, -50001}, 0.2f), (std::vector<Collider2D*>{}));
    EXPECT_EQ(Query({49999.6f, -50000}, 0.2f), (std::vector<Collider2D*>{far[2]}));
    EXPECT_EQ(Query({150, 450}, 1), (std::vector<Collider2D*>{huge}));
    EXPECT_EQ(Query({99, 300}, 0.5f), (std::vector<Collider2D*>{}));
    std::vector<Collider2D*> hugeAndCrowd{huge};
    hugeAndCrowd.insert(hugeAndCrowd.end(), crowd.begin(), crowd.end());
    EXPECT_EQ(Query({300, 300}, 1), hugeAndCrowd);
    // A circle wider than the whole world finds everything once.
    std::vector<Collider2D*> all = far;
    all.insert(all.end(), hugeAndCrowd.begin(), hugeAndCrowd.end());
    EXPECT_EQ(Query({0, 0}, 1e6f), all);
}

INSTANTIATE_TEST_SUITE_P(GridAndTree, QueryPaths,
                         ::testing::Values(Box2DPhysicsWorld::QueryPath::Grid, Box2DPhysicsWorld::QueryPath::Tree),
                         [](const auto& info) {
                             return info.param == Box2DPhysicsWorld::QueryPath::Grid ? std::string("Grid")
                                                                                      : std::string("Box2DTree");
                         });

// ---- the result cap -------------------------------------------------------------------

struct CapCase {
    int maxResults;
    size_t bufferSize;
    int expected;
};
void PrintTo(const CapCase& c, std::ostream* os) {
    *os << "max " << c.maxResults << ", buffer " << c.bufferSize;
}

class ResultCap : public PhysicsTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(ResultCap, KeepsTheFirstInJoinOrder) {
    std::vector<Collider2D*> made;
    for (int i = 0; i < 10; ++i) made.push_back(Circle("pellet", {0.1f * static_cast<float>(i), 0}, 0.2f));
    Step();
    const CapCase& c = GetParam();
    std::vector<Collider2D*> buffer(c.bufferSize + 1, nullptr);  // one spare to catch overruns
    int n = world->OverlapCircle({0.5f, 0}, 1.0f, c.maxResults, std::span(buffer.data(), c.bufferSize));
    ASSERT_EQ(n, c.expected);
    for (int i = 0; i < n; ++i) EXPECT_EQ(buffer[static_cast<size_t>(i)], made[static_cast<size_t>(i)]);
    for (size_t i = static_cast<size_t>(n); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Caps, ResultCap,
                         ::testing::Values(CapCase{5, 30, 5}, CapCase{30, 30, 10}, CapCase{30, 3, 3}, CapCase{1, 30, 1},
                                           CapCase{0, 30, 0}, CapCase{-4, 30, 0}, CapCase{10, 0, 0}));

TEST_F(PhysicsTest, PickUpsBeyondTheCapAreFoundOnceTheFirstOnesAreGone) {
    // A fish checks at most five colliders per frame; a sixth pick-up waits a frame.
    std::vector<Collider2D*> pellets;
    for (int i = 0; i < 7; ++i) pellets.push_back(Circle("pellet", {0.05f * static_cast<float>(i), 0}, 0.1f));
    Step();
    std::vector<Collider2D*> first = Query({0, 0}, 1, 5);
    ASSERT_EQ(first, (std::vector<Collider2D*>(pellets.begin(), pellets.begin() + 5)));
    for (Collider2D* c : first) c->gameObject().SetActive(false);
    EXPECT_EQ(Query({0, 0}, 1, 5), (std::vector<Collider2D*>{pellets[5], pellets[6]}));
}

TEST_F(PhysicsTest, QueriesSeeOnlyLiveCollidersAndTheAskedTag) {
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    fish->gameObject().tag = "Fish";
    CircleCollider2D* pellet = Circle("pellet", {0.5f, 0}, 0.2f);
    pellet->gameObject().tag = "Collectable";
    CircleCollider2D* hidden = Circle("hidden", {-0.5f, 0}, 0.2f);
    CircleCollider2D* off = Circle("off", {0, 0.5f}, 0.2f);
    hidden->gameObject().SetActive(false);
    off->SetEnabled(false);
    Step();
    EXPECT_EQ(Query({0, 0}, 1), (std::vector<Collider2D*>{fish, pellet}));
    EXPECT_EQ(Query({0, 0}, 1, 30, "Collectable"), (std::vector<Collider2D*>{pellet}));
    EXPECT_TRUE(Query({0, 0}, 1, 30, "Player").empty());
    std::vector<Collider2D*> buffer(4);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, 4, buffer, "Fish"), 1) << "the static door asks the current world";
    EXPECT_EQ(buffer[0], fish);

    off->SetEnabled(true);
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Query({0, 0}, 1), (std::vector<Collider2D*>{fish, pellet, hidden, off}));
}

TEST_F(PhysicsTest, BadQueriesFindNothing) {
    Circle("fish", {0, 0}, 0.5f);
    Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Bad {
        Vector2 centre;
        float radius;
    };
    for (Bad b : {Bad{{0, 0}, -1}, Bad{{0, 0}, nan}, Bad{{nan, 0}, 1}, Bad{{0, inf}, 1}, Bad{{0, 0}, inf}}) {
        std::vector<Collider2D*> buffer(4, nullptr);
        EXPECT_EQ(world->OverlapCircle(b.centre, b.radius, 4, buffer), 0);
        EXPECT_EQ(buffer[0], nullptr);
    }
    EXPECT_EQ(Query({0, 0}, 0).size(), 1u) << "a zero radius is a point test";
    EXPECT_EQ(Query({0.5f, 0}, 0).size(), 1u) << "touching counts";
}

TEST(PhysicsWithoutWorld, StaticDoorAnswersNothing) {
    Engine engine;
    engine.CreateObject("fish")->AddComponent<CircleCollider2D>(1.0f);
    std::vector<Collider2D*> buffer(4, nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, 4, buffer), 0);
}

}  // namespace
}  // namespace reef::test

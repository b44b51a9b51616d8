// The world's own pair search against Box2D's contact pipeline: the same scene, played
// the same way in two engines, must hear the same enter contacts in the same order in
// every step, whatever moves, grows, shrinks, leaves or comes back.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

namespace reef::test {
namespace {

using ContactPath = Box2DPhysicsWorld::ContactPath;

// Writes "step: listener <- other" for everything its object hears.
class ContactLog : public Component, public ITriggerListener {
public:
    ContactLog(std::vector<std::string>& log, const int& step) : log_(log), step_(step) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        log_.push_back(std::to_string(step_) + ": " + gameObject().name + " <- " + other.gameObject().name);
    }

private:
    std::vector<std::string>& log_;
    const int& step_;
};

enum class Shape { Circle, Box, Triangle, Capsule };

struct SceneCase {
    const char* name;
    int objects;
    float size;  // the scene is size x size
    std::vector<Shape> shapes;
    uint32_t seed;
    size_t fewestEnters;  // a floor, so a scene that stopped meeting proves nothing
    // Objects spread over four layers with rules between them, layers and rules changed
    // as the scene plays.
    bool layers = false;
};

// The layers of a layered scene: the default one, one that touches nothing, one that
// touches all but itself, and one out of range that follows layer 0.
constexpr int kLayers[] = {0, 6, 7, 33};
void LayerRules(PhysicsWorld& world) {
    for (int other = 0; other < PhysicsWorld::kLayerCount; ++other) world.IgnoreLayerCollision(6, other);
    world.IgnoreLayerCollision(7, 7);
}
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// One engine with its world and the scene's objects, driven by the same random draws.
class Scene {
public:
    Scene(ContactPath contacts, const SceneCase& c) : world_(std::make_unique<Box2DPhysicsWorld>(engine_, contacts)) {
        std::mt19937 rng(c.seed);
        for (int i = 0; i < c.objects; ++i) {
            GameObject* o = engine_.CreateObject("o" + std::to_string(i));
            o->localPosition = Vector3(Uniform(rng, 0, c.size), Uniform(rng, 0, c.size), 0);
            o->localEulerAngles.z = Uniform(rng, 0, 360);
            const Shape shape = c.shapes[static_cast<size_t>(i) % c.shapes.size()];
            switch (shape) {
                case Shape::Circle: o->AddComponent<CircleCollider2D>(Uniform(rng, 0.1f, 0.8f)); break;
                case Shape::Box: o->AddComponent<BoxCollider2D>(Vector2{Uniform(rng, 0.2f, 1.2f), 0.5f}); break;
                case Shape::Triangle:
                    o->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-0.5f, -0.4f}, {0.5f, -0.4f}, {0, 0.6f}});
                    break;
                case Shape::Capsule:
                    o->AddComponent<PolygonCollider2D>(PolygonCollider2D::CapsulePoints(0.3f, 1.2f, 12));
                    break;
            }
            // Most objects listen; the others only get touched.
            if (i % 4 != 3) o->AddComponent<ContactLog>(log, step_);
            if (c.layers) o->layer = kLayers[rng() % 4];
            objects_.push_back(o);
        }
        if (c.layers) LayerRules(*world_);
    }

    // One step of play: drift, turns, size changes, objects leaving and coming back,
    // colliders switched off and on, all from `rng` (both scenes get equal streams).
    void Play(std::mt19937& rng, float size, bool layers) {
        ++step_;
        if (layers && step_ % 40 == 20) {
            // Rules changed while pairs overlap: some pairs may touch again, some no more.
            const bool ignore = step_ % 80 == 20;
            world_->IgnoreLayerCollision(7, 0, ignore);
            world_->IgnoreLayerCollision(6, 7, !ignore);
        }
        for (GameObject* o : objects_) {
            const int roll = static_cast<int>(rng() % 100);
            if (roll < 40) {
                o->localPosition.x += Uniform(rng, -0.3f, 0.3f);
                o->localPosition.y += Uniform(rng, -0.3f, 0.3f);
            } else if (roll < 48) {
                o->localEulerAngles.z += Uniform(rng, -30, 30);
            } else if (roll < 52) {
                const float s = Uniform(rng, 0.5f, 1.6f);
                o->localScale = Vector3(s, s, 1);
            } else if (roll < 54) {
                o->localScale = Vector3(0, 0, 1);  // no area: touches nothing
            } else if (roll < 57) {
                o->SetActive(!o->activeSelf());
            } else if (roll < 59) {
                auto* c = o->GetComponent<Collider2D>();
                c->SetEnabled(!c->enabled());
            } else if (roll < 60) {
                o->localPosition = Vector3(Uniform(rng, 0, size), Uniform(rng, 0, size), 0);
            } else if (roll < 64 && layers) {
                o->layer = kLayers[rng() % 4];
            }
        }
        world_->Step(0.02f);
    }

    Box2DPhysicsWorld& world() { return *world_; }
    std::vector<std::string> log;

private:
    static float Uniform(std::mt19937& rng, float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    }

    Engine engine_;
    std::unique_ptr<Box2DPhysicsWorld> world_;
    std::vector<GameObject*> objects_;
    int step_ = 0;
};

class ContactPathMatch : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ContactPathMatch, PairSearchHearsWhatBox2DHears) {
    const SceneCase& c = GetParam();
    Scene pairs(ContactPath::Pairs, c);
    Scene box2d(ContactPath::Box2D, c);
    ASSERT_EQ(pairs.world().contactPath(), ContactPath::Pairs);
    ASSERT_EQ(box2d.world().contactPath(), ContactPath::Box2D);
    std::mt19937 rngA(c.seed + 1), rngB(c.seed + 1);
    for (int step = 0; step < 150; ++step) {
        pairs.Play(rngA, c.size, c.layers);
        box2d.Play(rngB, c.size, c.layers);
        ASSERT_EQ(pairs.log, box2d.log) << "after step " << step + 1;
    }
    EXPECT_GE(pairs.log.size(), c.fewestEnters) << "the scene should make plenty of contacts";
    EXPECT_EQ(pairs.world().deliveredCount(), box2d.world().deliveredCount());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ContactPathMatch,
    ::testing::Values(SceneCase{"CrowdedCircles", 120, 12, {Shape::Circle}, 11, 100},
                      SceneCase{"SparseCircles", 60, 25, {Shape::Circle}, 12, 30},
                      SceneCase{"MixedShapes", 80, 12, {Shape::Circle, Shape::Box, Shape::Triangle}, 13, 100},
                      SceneCase{"PiecedPolygons", 40, 10, {Shape::Capsule, Shape::Circle}, 14, 50},
                      SceneCase{"LayeredCircles", 120, 12, {Shape::Circle}, 15, 60, true},
                      SceneCase{"LayeredMixedShapes", 80, 12, {Shape::Circle, Shape::Box, Shape::Capsule}, 16, 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactPath, PairSearchKeepsTreeQueriesWorking) {
    // The broad phase holds the bodies only while tree queries need them; either way a
    // query finds the same colliders and contacts keep coming from the pair search.
    Engine engine;
    Box2DPhysicsWorld world(engine);
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<CircleCollider2D>(0.5f);
    GameObject* b = engine.CreateObject("b");
    b->localPosition = Vector3(3, 0, 0);
    b->AddComponent<CircleCollider2D>(0.5f);
    std::vector<std::string> log;
    int step = 0;
    a->AddComponent<ContactLog>(log, step);
    world.Step(0.02f);
    Collider2D* buffer[4];
    for (auto path : {Box2DPhysicsWorld::QueryPath::Tree, Box2DPhysicsWorld::QueryPath::Grid}) {
        world.SetQueryPath(path);
        EXPECT_EQ(world.OverlapCircle({3, 0}, 0.2f, 4, buffer), 1);
        EXPECT_EQ(buffer[0], b->GetComponent<Collider2D>());
    }
    world.SetQueryPath(Box2DPhysicsWorld::QueryPath::Tree);
    step = 1;
    b->localPosition = Vector3(0.8f, 0, 0);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"1: a <- b"}));
    EXPECT_EQ(world.contactCount(), 1);
}

TEST(ContactPath, TreeQueriesFindWhatMovedWhileTheBroadPhaseDidNotHoldTheBodies) {
    // With the pair search and grid queries Box2D's bodies are not placed as colliders
    // move; once tree queries need them they are put where the colliders are, turned
    // polygons included, and sleep as the world had them.
    Engine engine;
    Box2DPhysicsWorld world(engine);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = engine.CreateObject("o" + std::to_string(i));
        o->localPosition = Vector3(static_cast<float>(i) * 2.0f, 0, 0);
        if (i % 2) o->AddComponent<BoxCollider2D>(Vector2{1.6f, 0.2f});
        else o->AddComponent<CircleCollider2D>(0.4f);
        objects.push_back(o);
    }
    const auto answers = [&] {
        std::vector<std::vector<Collider2D*>> out;
        Collider2D* buffer[16];
        for (int q = 0; q < 30; ++q) {
            // Centres that never sit on an outline exactly, where the two could differ by
            // rounding alone.
            const Vector2 centre{static_cast<float>(q) * 0.83f - 2.1f, static_cast<float>(q % 5) * 0.47f - 0.93f};
            const int n = world.OverlapCircle(centre, 0.5f, 16, buffer);
            out.emplace_back(buffer, buffer + n);
        }
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        world.SetQueryPath(Box2DPhysicsWorld::QueryPath::Grid);
        for (size_t i = 0; i < objects.size(); i += 2 + static_cast<size_t>(round)) {
            objects[i]->localPosition.y += 0.7f;
            objects[i]->localEulerAngles.z += 50;
        }
        for (int step = 0; step < 4; ++step) world.Step(0.02f);  // the still ones fall asleep
        const auto grid = answers();
        world.SetQueryPath(Box2DPhysicsWorld::QueryPath::Tree);
        EXPECT_EQ(answers(), grid) << "round " << round;
        world.Step(0.02f);
        EXPECT_EQ(answers(), grid) << "round " << round << ", a step later";
    }
}

}  // namespace
}  // namespace reef::test

// Trigger-enter contacts: once per new overlap, to every listening component of the
// object, delivered after the step so handlers may change the scene.
#include <string>
#include <utility>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"

namespace reef::test {
namespace {

using ShapeMaker = std::function<Collider2D*(GameObject&)>;

struct ShapePair {
    const char* name;
    ShapeMaker mover, still;
    float touchX;  // mover x at which the two overlap (the still one sits at the origin)
};
void PrintTo(const ShapePair& p, std::ostream* os) { *os << p.name; }

Collider2D* UnitCircle(GameObject& o) { return o.AddComponent<CircleCollider2D>(0.5f); }
Collider2D* TurnedBox(GameObject& o) {
    o.localEulerAngles.z = 45;
    return o.AddComponent<BoxCollider2D>(Vector2{1, 1});
}
Collider2D* Triangle(GameObject& o) {
    return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
}
Collider2D* Capsule(GameObject& o) {
    // 26 hull points: more than one Box2D polygon holds, so it is cut into pieces.
    return o.AddComponent<PolygonCollider2D>(PolygonCollider2D::CapsulePoints(0.4f, 2.0f, 12));
}

class EnterOnce : public PhysicsTest, public ::testing::WithParamInterface<ShapePair> {};

TEST_P(EnterOnce, FiresOncePerNewOverlapOnBothSides) {
    const ShapePair& pair = GetParam();
    GameObject* moverObject = Make("mover", {10, 0});
    GameObject* stillObject = Make("still", {0, 0});
    Collider2D* mover = pair.mover(*moverObject);
    Collider2D* still = pair.still(*stillObject);
    ContactRecorder* moverEars = Listen(mover);
    ContactRecorder* stillEars = Listen(still);

    Step();
    EXPECT_TRUE(moverEars->heard.empty());

    moverObject->localPosition.x = pair.touchX;
    Step();
    ASSERT_EQ(moverEars->heard.size(), 1u);
    EXPECT_EQ(moverEars->heard[0], still);
    ASSERT_EQ(stillEars->heard.size(), 1u);
    EXPECT_EQ(stillEars->heard[0], mover);

    // Staying in overlap, even while moving inside it, is not a new overlap.
    for (int i = 0; i < 5; ++i) {
        moverObject->localPosition.x = pair.touchX - 0.01f * static_cast<float>(i);
        Step();
    }
    EXPECT_EQ(moverEars->heard.size(), 1u);
    EXPECT_EQ(stillEars->heard.size(), 1u);

    moverObject->localPosition.x = 10;
    Step();
    moverObject->localPosition.x = pair.touchX;
    Step();
    EXPECT_EQ(moverEars->heard.size(), 2u);
    EXPECT_EQ(stillEars->heard.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    ShapePairs, EnterOnce,
    ::testing::Values(ShapePair{"CircleCircle", UnitCircle, UnitCircle, 0.9f},
                      ShapePair{"CircleTurnedBox", UnitCircle, TurnedBox, 1.15f},
                      ShapePair{"TriangleTurnedBox", Triangle, TurnedBox, 0.9f},
                      ShapePair{"CapsuleCircle", Capsule, UnitCircle, 0.85f},
                      ShapePair{"CapsuleCapsule", Capsule, Capsule, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ShapesThatOnlyComeCloseDoNotTouch) {
    // Just short of touching: polygons carry no hidden skin, so nothing fires.
    CircleCollider2D* circle = Circle("circle", {1.005f, 0}, 0.5f);
    BoxCollider2D* box = Box("box", {0, 0}, {1, 1});
    ContactRecorder* ears = Listen(circle);
    Step(3);
    EXPECT_TRUE(ears->heard.empty());
    circle->gameObject().localPosition.x = 0.99f;
    Step();
    ASSERT_EQ(ears->heard.size(), 1u);
    EXPECT_EQ(ears->heard[0], box);
}

TEST_F(PhysicsTest, EveryEnabledListenerOfTheObjectHearsAndNoOneElse) {
    GameObject* parent = Make("fish", {0, 0});
    ContactRecorder* parentEars = parent->AddComponent<ContactRecorder>();
    CircleCollider2D* body = Circle("body", {0, 0}, 0.5f, parent);
    ContactRecorder* first = Listen(body);
    ContactRecorder* second = Listen(body);
    ContactRecorder* muted = Listen(body);
    muted->SetEnabled(false);
    CircleCollider2D* pellet = Circle("pellet", {0.5f, 0}, 0.2f);

    Step();
    ASSERT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(first->heard[0], pellet);
    EXPECT_EQ(second->heard.size(), 1u);
    EXPECT_TRUE(muted->heard.empty());
    EXPECT_TRUE(parentEars->heard.empty()) << "only the collider's own object hears it";
    EXPECT_EQ(world->deliveredCount(), 2u);
}

TEST_F(PhysicsTest, ListenersHearInComponentOrderAsTheObjectsComponentsChange) {
    GameObject* fish = Make("fish", {0, 0});
    fish->AddComponent<CircleCollider2D>(0.5f);
    std::vector<std::string> heard;
    auto listen = [&](const std::string& name) {
        auto* ears = fish->AddComponent<ContactRecorder>();
        ears->onEnter = [&heard, name](Collider2D&) { heard.push_back(name); };
        return ears;
    };
    // More listeners than the world keeps listed, with one muted among them.
    std::vector<ContactRecorder*> ears;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) ears.push_back(listen(name));
    ears[2]->SetEnabled(false);
    GameObject* other = Make("other", {0.6f, 0});
    other->AddComponent<CircleCollider2D>(0.3f);
    auto touchAgain = [&] {
        other->localPosition.x = 5;
        Step();
        other->localPosition.x = 0.6f;
        heard.clear();
        Step();
    };
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "d", "e", "f"}));

    // Down to two listeners; the first adds a third while the contact is delivered, and
    // that one waits for the next contact.
    for (size_t i = 2; i < ears.size(); ++i) engine.Destroy(ears[i]);
    engine.ProcessDestroys();
    bool added = false;
    ears[0]->onEnter = [&](Collider2D&) {
        heard.push_back("a");
        if (!std::exchange(added, true)) listen("late");
    };
    touchAgain();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    touchAgain();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "late"}));

    // A listener enabled again hears the next contact; one muted since does not.
    ears[1]->SetEnabled(false);
    touchAgain();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "late"}));
    ears[1]->SetEnabled(true);
    touchAgain();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouchEachOther) {
    GameObject* fish = Make("fish", {0, 0});
    auto* front = fish->AddComponent<CircleCollider2D>(0.5f, Vector2{0.3f, 0});
    auto* back = fish->AddComponent<CircleCollider2D>(0.5f, Vector2{-0.3f, 0});
    ContactRecorder* fishEars = fish->AddComponent<ContactRecorder>();
    Step(2);
    EXPECT_TRUE(fishEars->heard.empty());

    CircleCollider2D* other = Circle("other", {0, 0.3f}, 0.3f);
    ContactRecorder* otherEars = Listen(other);
    Step();
    // One contact per pair of colliders: the other touches both circles.
    EXPECT_EQ(fishEars->heard, (std::vector<Collider2D*>{other, other}));
    EXPECT_EQ(otherEars->heard, (std::vector<Collider2D*>{front, back}));
}

// ---- handlers that change the scene in the middle of a delivery round ----------------

struct MidRoundAction {
    const char* name;
    std::function<void(Engine&, Collider2D&)> act;
};
void PrintTo(const MidRoundAction& a, std::ostream* os) { *os << a.name; }

class MidRoundChange : public PhysicsTest, public ::testing::WithParamInterface<MidRoundAction> {};

TEST_P(MidRoundChange, LaterContactsOfTheChangedColliderAreSkipped) {
    // The killer touches the victim, the victim touches a bystander; all in one step.
    // Join order delivers killer/victim first.
    CircleCollider2D* killer = Circle("killer", {0, 0}, 0.5f);
    GameObject* victimRoot = Make("victimRoot", {0.8f, 0});
    CircleCollider2D* victim = Circle("victim", {0, 0}, 0.5f, victimRoot);
    CircleCollider2D* bystander = Circle("bystander", {1.6f, 0}, 0.5f);
    ContactRecorder* killerEars = Listen(killer);
    int victimHeard = 0;  // counted outside: the victim may be freed by the action
    Listen(victim)->onEnter = [&](Collider2D&) { ++victimHeard; };
    ContactRecorder* bystanderEars = Listen(bystander);
    const auto& action = GetParam().act;
    killerEars->onEnter = [&](Collider2D& other) { action(engine, other); };

    Step();
    ASSERT_EQ(killerEars->heard.size(), 1u);
    EXPECT_EQ(killerEars->heard[0], victim);
    EXPECT_EQ(victimHeard, 0);
    EXPECT_TRUE(bystanderEars->heard.empty());
    engine.ProcessDestroys();
    Step(2);
    EXPECT_TRUE(bystanderEars->heard.empty()) << "the victim is gone from the world";
    EXPECT_EQ(world->colliderCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MidRoundChange,
    ::testing::Values(
        MidRoundAction{"Deactivate", [](Engine&, Collider2D& c) { c.gameObject().SetActive(false); }},
        MidRoundAction{"DeactivateParent", [](Engine&, Collider2D& c) { c.gameObject().parent()->SetActive(false); }},
        MidRoundAction{"DisableCollider", [](Engine&, Collider2D& c) { c.SetEnabled(false); }},
        MidRoundAction{"Destroy", [](Engine& e, Collider2D& c) { e.Destroy(&c.gameObject()); }},
        MidRoundAction{"DestroyParent", [](Engine& e, Collider2D& c) { e.Destroy(c.gameObject().parent()); }},
        MidRoundAction{"DestroyImmediate", [](Engine& e, Collider2D& c) { e.DestroyImmediate(&c.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HandlerThatDeactivatesItsOwnObjectHearsNoMore) {
    // A pick-up touched by two fish in one step is eaten by the first only.
    CircleCollider2D* pellet = Circle("pellet", {0, 0}, 0.3f);
    CircleCollider2D* fishA = Circle("fishA", {0.6f, 0}, 0.5f);
    CircleCollider2D* fishB = Circle("fishB", {-0.6f, 0}, 0.5f);
    ContactRecorder* pelletEars = Listen(pellet);
    ContactRecorder* aEars = Listen(fishA);
    ContactRecorder* bEars = Listen(fishB);
    pelletEars->onEnter = [&](Collider2D&) { pellet->gameObject().SetActive(false); };

    Step();
    ASSERT_EQ(pelletEars->heard.size(), 1u);
    EXPECT_EQ(pelletEars->heard[0], fishA);
    EXPECT_TRUE(aEars->heard.empty()) << "the pellet left before fish A's side";
    EXPECT_TRUE(bEars->heard.empty());
}

TEST_F(PhysicsTest, HandlersMayQueryAndAddCollidersDuringDelivery) {
    CircleCollider2D* a = Circle("a", {0, 0}, 0.5f);
    CircleCollider2D* b = Circle("b", {0.5f, 0}, 0.5f);
    ContactRecorder* ears = Listen(a);
    std::vector<Collider2D*> seen;
    CircleCollider2D* spawned = nullptr;
    ears->onEnter = [&](Collider2D&) {
        if (spawned) return;
        std::vector<Collider2D*> buffer(8);
        int n = world->OverlapCircle({0, 0}, 2, 8, buffer);
        seen.assign(buffer.begin(), buffer.begin() + n);
        spawned = Circle("spawned", {0, 0.2f}, 0.5f);
    };
    Step();
    EXPECT_EQ(seen, (std::vector<Collider2D*>{a, b}));
    ASSERT_NE(spawned, nullptr);
    ContactRecorder* spawnedEars = Listen(spawned);
    Step();
    EXPECT_EQ(spawnedEars->heard, (std::vector<Collider2D*>{a, b})) << "a collider added mid-round joins next step";
}

// ---- two fish hitting each other in the same step -----------------------------------

class FishStub : public Component {
public:
    bool dead = false;
    int kills = 0;
};

// A blade hit kills the fish that owns the touched body, unless the wielder is dead.
class BladeStub : public Component, public ITriggerListener {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        ++calls;
        FishStub* self = GetComponentInParent<FishStub>();
        if (self->dead) {
            ++ignoredWhileDead;
            return;
        }
        if (!other.CompareTag("FishBody")) return;
        FishStub* victim = other.GetComponentInParent<FishStub>();
        if (!victim || victim == self || victim->dead) return;
        victim->dead = true;
        ++self->kills;
    }
    int calls = 0;
    int ignoredWhileDead = 0;
};

TEST_F(PhysicsTest, TwoFishHittingEachOtherInOneStepBothGetTheirCallback) {
    struct Fish {
        GameObject* root;
        FishStub* fish;
        BladeStub* blade;
    };
    auto makeFish = [&](const char* name, Vector2 at, float facing) {
        GameObject* root = Make(name, at);
        FishStub* fish = root->AddComponent<FishStub>();
        CircleCollider2D* body = Circle("Body", {0, 0}, 0.5f, root);
        body->gameObject().tag = "FishBody";
        CircleCollider2D* blade = Circle("Blade", {facing * 0.95f, 0}, 0.15f, root);
        return Fish{root, fish, blade->gameObject().AddComponent<BladeStub>()};
    };
    // Each blade reaches into the other's body, not its own.
    Fish a = makeFish("A", {0, 0}, 1);
    Fish b = makeFish("B", {1.5f, 0}, -1);
    Step();

    EXPECT_EQ(a.blade->calls, 1);
    EXPECT_EQ(b.blade->calls, 1);
    EXPECT_EQ(static_cast<int>(a.fish->dead) + static_cast<int>(b.fish->dead), 1) << "exactly one dies";
    EXPECT_EQ(a.fish->kills + b.fish->kills, 1);
    const Fish& loser = a.fish->dead ? a : b;
    EXPECT_EQ(loser.blade->ignoredWhileDead, 1) << "the second callback sees the first one's kill";
    EXPECT_TRUE(loser.root->activeSelf()) << "a dead fish stays in the scene for its death animation";
}

// ---- stepping through the engine ----------------------------------------------------

class SwimRight : public Component {
public:
    void FixedUpdate() override { gameObject().localPosition.x += 0.25f; }
};

TEST_F(PhysicsTest, EngineFixedStepMovesThenSteps) {
    CircleCollider2D* fish = Circle("fish", {-3, 0}, 0.5f);
    fish->gameObject().AddComponent<SwimRight>();
    CircleCollider2D* pellet = Circle("pellet", {0, 0}, 0.2f);
    ContactRecorder* ears = Listen(pellet);
    float xWhenHeard = 0;
    bool inFixedStep = false;
    ears->onEnter = [&](Collider2D& other) {
        xWhenHeard = other.position().x;
        inFixedStep = engine.clock().inFixedStep;
    };
    engine.RunGameSeconds(1.0);
    ASSERT_EQ(ears->heard.size(), 1u);
    EXPECT_EQ(ears->heard[0], fish);
    // First fixed step with the fish at or past -0.7 (radii 0.5 + 0.2): the position of
    // this very step's FixedUpdate is the one tested.
    EXPECT_NEAR(xWhenHeard, -0.5f, 1e-4f);
    EXPECT_TRUE(inFixedStep);
    EXPECT_GE(world->stepCount(), 45u);
}

// ---- shapes that change while they overlap ------------------------------------------

TEST_F(PhysicsTest, GrowingDoesNotRepeatOngoingOverlapsButFindsNewOnes) {
    CircleCollider2D* fish = Circle("fish", {0, 0}, 0.5f);
    BoxCollider2D* near = Box("near", {0.55f, 0}, {0.2f, 0.2f});
    BoxCollider2D* far = Box("far", {1.6f, 0}, {0.2f, 0.2f});
    PolygonCollider2D* shell = Make("shell", {0, -0.6f})->AddComponent<PolygonCollider2D>(
        PolygonCollider2D::CapsulePoints(0.2f, 1.0f, 8));
    shell->gameObject().localEulerAngles.z = 90;
    ContactRecorder* ears = Listen(fish);
    Step();
    ASSERT_EQ(ears->heard, (std::vector<Collider2D*>{near, shell}));

    // Grow by scale, then by radius, a little each step: the ongoing overlaps stay quiet.
    for (int i = 1; i <= 10; ++i) {
        fish->gameObject().localScale = Vector3(1 + 0.05f * static_cast<float>(i), 1 + 0.05f * static_cast<float>(i), 1);
        shell->SetPoints(PolygonCollider2D::CapsulePoints(0.2f + 0.005f * static_cast<float>(i), 1.0f, 8));
        Step();
    }
    EXPECT_EQ(ears->heard.size(), 2u);
    for (int i = 1; i <= 10; ++i) {
        fish->SetRadius(0.5f + 0.04f * static_cast<float>(i));
        Step();
    }
    // 0.9 x 1.5 = 1.35 is still short of the far box's near edge at 1.5; 1.1 x 1.5 is not.
    EXPECT_EQ(ears->heard.size(), 2u);
    fish->SetRadius(1.1f);
    Step();
    EXPECT_EQ(ears->heard, (std::vector<Collider2D*>{near, shell, far}));
}

}  // namespace
}  // namespace reef::test

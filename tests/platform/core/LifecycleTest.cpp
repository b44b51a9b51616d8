#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace reef {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

TEST(Lifecycle, CallsComeInTheFamiliarOrder) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    engine.RunFrames(1);  // Start comes before the first Update, in the same frame
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    j.clear();
    o->SetActive(false);
    engine.RunFrames(1);
    o->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));  // no second Awake/Start

    j.clear();
    engine.Destroy(o);
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, ActivationFlowsThroughParents) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    parent->SetActive(false);
    child->AddComponent<Recorder>(&j, "child");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(j.empty()) << "no Awake while the parent is inactive";

    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));

    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"child.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());

    // A child switched off itself stays off when the parent comes back.
    j.clear();
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsActive) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&j, "r");
    engine.RunFrames(3);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledLate) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j, "r");
    r->SetEnabled(false);  // disabled before its Start
    engine.RunFrames(2);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));

    j.clear();
    r->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_EQ(j, (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

// Adds a component to another object in its Update: the newcomer starts next frame.
class Spawner : public Component {
public:
    Spawner(Journal* j) : j_(j) {}

protected:
    void Update() override {
        if (done_) return;
        done_ = true;
        gameObject().engine().CreateObject("late")->AddComponent<Recorder>(j_, "late");
    }

private:
    Journal* j_;
    bool done_ = false;
};

TEST(Lifecycle, ComponentMadeDuringUpdateStartsOnTheNextFrame) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    engine.CreateObject("spawner")->AddComponent<Spawner>(&j);
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

// Destroys its object during Update and checks it is still there for the rest of it.
class SelfDestroyer : public Component {
public:
    bool stillThereAfterDestroy = false;

protected:
    void Update() override {
        gameObject().engine().Destroy(&gameObject());
        Scene& scene = gameObject().engine().scenes().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) stillThereAfterDestroy |= scene.GetRoot(i) == &gameObject();
    }
};

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("doomed");
    auto* d = o->AddComponent<SelfDestroyer>();
    bool seen = false;
    struct Probe : Component {
        bool* seen;
        SelfDestroyer* d;
        Probe(bool* s, SelfDestroyer* dd) : seen(s), d(dd) {}
        void LateUpdate() override {
            if (d) *seen = d->stillThereAfterDestroy;
            d = nullptr;  // freed at the end of this frame
        }
    };
    engine.CreateObject("probe")->AddComponent<Probe>(&seen, d);
    o->CreateChild("kid")->AddComponent<Recorder>(&j, "kid");
    engine.RunFrames(1);
    EXPECT_EQ(engine.FindObjectByName("doomed"), nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);  // the probe
    EXPECT_EQ(j.back(), "kid.OnDestroy");
    EXPECT_TRUE(seen) << "still in its scene for the rest of the frame";

    // Asked between frames: it happens at the start of the next frame.
    GameObject* other = engine.CreateObject("other");
    other->AddComponent<Recorder>(&j, "other");
    engine.Destroy(other);
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 2u);
    EXPECT_TRUE(other->IsDestroyed());
    j.clear();
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"other.OnDisable", "other.OnDestroy"})) << "never updated once doomed";
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j, "r");
    engine.RunFrames(1);
    j.clear();
    engine.Destroy(r);
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(o->componentCount(), 0u);
    EXPECT_EQ(engine.FindObjectByName("o"), o);
}

// Destroys its own object from Awake, the way a duplicate service does.
class DestroysSelfInAwake : public Component {
protected:
    void Awake() override { gameObject().engine().DestroyImmediate(&gameObject()); }
};

TEST(Lifecycle, DestroyImmediateFromInsideTheTreesOwnAwakeIsSafe) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    GameObject* o = engine.CreateObject("dup");
    o->SetActive(false);
    o->AddComponent<DestroysSelfInAwake>();
    o->AddComponent<Recorder>(&j, "after");
    o->SetActive(true);  // Awake destroys the tree while it is being activated
    EXPECT_TRUE(o->IsDestroyed());
    EXPECT_EQ(engine.FindObjectByName("dup", true), nullptr);
    EXPECT_TRUE(j.empty()) << "the component after it never woke";
    engine.RunFrames(1);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, DestroyImmediateBetweenFramesFreesAtOnce) {
    Journal j;
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->CreateChild("kid")->AddComponent<test::Recorder>(&j, "kid");
    engine.DestroyImmediate(o);
    EXPECT_EQ(j, (Journal{"kid.Awake", "kid.OnEnable", "kid.OnDisable", "kid.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0u);
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Journal j;  // outlives the engine, whose end still reports OnDisable
    Engine engine;
    auto* r = engine.CreateObject("o")->AddComponent<Recorder>(&j, "r");
    engine.RunFrames(60);  // one second at 60 fps, 0.02 s steps
    EXPECT_NEAR(r->fixedUpdates, 50, 1);
    EXPECT_EQ(r->updates, 60);

    int before = r->fixedUpdates;
    engine.clock().timeScale = 0;
    engine.RunFrames(60);
    EXPECT_EQ(r->fixedUpdates, before) << "no physics while time stands still";
}

TEST(Lifecycle, RunningGameSecondsWithTimeStoppedGivesUpAfterOneFrame) {
    Engine engine;
    engine.clock().timeScale = 0;
    engine.RunGameSeconds(5);
    EXPECT_EQ(engine.clock().frameCount, 1);
    engine.clock().timeScale = 0.5f;
    engine.RunGameSeconds(1);
    EXPECT_NEAR(engine.clock().time, 1.0, 1.0 / 60);
    EXPECT_EQ(engine.clock().frameCount, 121);
}

TEST(Lifecycle, UnusedPhasesLeaveTheLists) {
    Engine engine;
    class Idle : public Component {};
    for (int i = 0; i < 10; ++i) engine.CreateObject("idle")->AddComponent<Idle>();
    engine.RunFrames(2);
    EXPECT_EQ(engine.updateListSize(), 0u);
}

}  // namespace
}  // namespace reef

/*
 * Checks what SetActive leaves behind when a callback it triggers calls SetActive again on the
 * same object. A component that flips the state sits beside a Recorder, with a second Recorder on
 * a child; the nested call is the last request, so it decides the final state of the object, its
 * child and their components.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

// Switches its object back on from OnDisable (a "keep me alive" watchdog), once.
class Revive : public Component {
public:
    bool armed = true;

protected:
    void OnDisable() override {
        if (!armed) return;
        // Cleared before the nested call, so a later OnDisable lets the object go off.
        armed = false;
        gameObject().SetActive(true);
    }
};

// Switches its object off from OnEnable, the way a one-shot effect does.
class OffAtOnce : public Component {
protected:
    void OnEnable() override { gameObject().SetActive(false); }
};

TEST(Reentrancy, ReactivatedFromOnDisableEndsActiveWithEveryComponentLive) {
    Journal j;
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Revive>();
    auto* r = o->AddComponent<test::Recorder>(&j, "r");
    GameObject* child = o->CreateChild("child");
    auto* c = child->AddComponent<test::Recorder>(&j, "c");
    o->SetActive(false);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_TRUE(r->isActiveAndEnabled());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(c->isActiveAndEnabled());
    engine.RunFrames(1);
    // Zero updates would mean the nested switch left a component out, two that it was registered
    // twice.
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST(Reentrancy, DeactivatedFromOnEnableEndsInactiveWithNothingLive) {
    Journal j;
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    // Switched off first, so OffAtOnce gets its OnEnable inside the SetActive(true) below, once
    // the whole tree is in place.
    o->SetActive(false);
    o->AddComponent<OffAtOnce>();
    auto* r = o->AddComponent<test::Recorder>(&j, "r");
    auto* c = o->CreateChild("child")->AddComponent<test::Recorder>(&j, "c");
    o->SetActive(true);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_FALSE(c->isActiveAndEnabled());
    engine.RunFrames(1);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(c->updates, 0);
}

}  // namespace
}  // namespace reef

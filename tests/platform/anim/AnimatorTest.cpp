/*
 * Checks the animator's state machine: which state it enters, when a trigger is acted on or left
 * waiting, and which behaviour callbacks run. MakeRigged builds a fish-like body whose states each
 * carry a SpineAnimation behaviour, so entering a state sets the track of the rig on the child
 * object. Those tests fire a trigger and then read both the animator's state and the rig's current
 * track. The later tests build bare animators with small recording behaviours to check the order
 * and number of callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SpineAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// All four animations turn the hip by 10 degrees over one second. The tests tell them apart by
// name and not by motion.
std::shared_ptr<SkeletonData> FishLikeRig() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "fish";
    int root = data->AddBone("root", -1);
    int hip = data->AddBone("hip", root, -0.7f, 0);
    for (const char* name : {"Idle", "Swim", "Swim_fast", "Get_Hit"}) {
        AnimationData& a = data->AddAnimation(name, 1.0f);
        a.Rotate(hip).Key(0, 0).Key(1, 10);
    }
    data->Finish();
    return data;
}

// The fish body's animator: Idle (default), Move, Rush, Dead, Dead2, reached from any
// state by the triggers of the same name.
struct Rigged {
    GameObject* root;
    Animator* animator;
    SkeletonAnimation* rig;
};

Rigged MakeRigged(Engine& engine) {
    GameObject* root = engine.CreateObject("body");
    // The body is built while switched off, so the animator enters no state before its states,
    // behaviours and rig are in place. Switching it on at the end is what enters Idle and starts
    // its animation.
    root->SetActive(false);
    auto* animator = root->AddComponent<Animator>();
    GameObject* child = root->CreateChild("Skeleton");
    auto* rig = child->AddComponent<SkeletonAnimation>();
    rig->Initialize(FishLikeRig());
    struct S {
        const char* state;
        const char* trigger;
        const char* animation;
        float speed;
    };
    // The first state added is the one entered on enabling, so Idle has to stay at the top. The
    // speed ends up as the track's time scale, 1.5 for Rush.
    const S states[] = {{"Idle", "IsIdle", "Idle", 1},
                        {"Move", "IsMove", "Swim", 1},
                        {"Rush", "IsRush", "Swim_fast", 1.5f},
                        {"Dead", "IsDead", "Get_Hit", 1},
                        {"Dead2", "IsDead2", "Get_Hit", 0.5f}};
    for (const S& s : states) {
        int i = animator->AddState(s.state);
        animator->state(static_cast<size_t>(i)).AddBehaviour<SpineAnimation>(s.animation, s.speed, 0);
    }
    for (const S& s : states) animator->AddAnyStateTransition(s.trigger, animator->FindState(s.state));
    root->SetActive(true);
    return {root, animator, rig};
}

std::string Playing(const SkeletonAnimation& rig) {
    const TrackEntry* e = rig.state().GetCurrent(0);
    // An empty track gives an empty name, so a failed check reports a mismatch instead of reading
    // through null.
    return e ? e->animation->name : "";
}

TEST(Animator, EnablingEntersTheDefaultStateAndStartsItsAnimation) {
    Engine engine;
    Rigged r = MakeRigged(engine);
    EXPECT_EQ(r.animator->currentStateName(), "Idle");
    EXPECT_EQ(Playing(*r.rig), "Idle");
    EXPECT_TRUE(r.rig->state().GetCurrent(0)->loop);
}

TEST(Animator, ATriggerTakesTheStateAndItsSpineAnimationSetsTheTrack) {
    Engine engine;
    Rigged r = MakeRigged(engine);
    r.animator->SetTrigger("IsRush");
    EXPECT_EQ(r.animator->currentStateName(), "Rush") << "acted on at once while running";
    EXPECT_FALSE(r.animator->IsTriggerSet("IsRush")) << "the transition consumed it";
    const TrackEntry* e = r.rig->state().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animation->name, "Swim_fast");
    EXPECT_TRUE(e->loop);
    EXPECT_FLOAT_EQ(e->timeScale, 1.5f);
    // Dead and Dead2 both play Get_Hit, so the time scale, 0.5 against 1, is what tells which of
    // them was entered.
    r.animator->SetTrigger("IsDead2");
    EXPECT_EQ(Playing(*r.rig), "Get_Hit");
    EXPECT_FLOAT_EQ(r.rig->state().GetCurrent(0)->timeScale, 0.5f);
    // The same state again is no new entry.
    int enters = r.animator->stateEnterCount();
    r.animator->SetTrigger("IsDead2");
    EXPECT_EQ(r.animator->stateEnterCount(), enters);
    engine.RunFrames(3);
    EXPECT_EQ(r.animator->currentStateName(), "Dead2");
}

TEST(Animator, ATriggerSetWhileOffWaitsAndReEnablingStartsOver) {
    Engine engine;
    Rigged r = MakeRigged(engine);
    r.animator->SetTrigger("IsMove");
    EXPECT_EQ(r.animator->currentStateName(), "Move");
    r.root->SetActive(false);  // back in a pool
    r.animator->SetTrigger("IsRush");
    EXPECT_EQ(r.animator->currentStateName(), "Move") << "nothing runs while off";
    EXPECT_TRUE(r.animator->IsTriggerSet("IsRush"));
    r.root->SetActive(true);
    // Enabling enters the default state, then the waiting trigger takes effect.
    EXPECT_EQ(r.animator->currentStateName(), "Rush");
    // This time no trigger is waiting, so the animator ends in Idle. The Rush it was in before is
    // not kept across switching off and on.
    r.root->SetActive(false);
    r.root->SetActive(true);
    EXPECT_EQ(r.animator->currentStateName(), "Idle");
    EXPECT_EQ(Playing(*r.rig), "Idle");
}

TEST(Animator, TransitionsFromOneStateOnlyAndUnknownTriggers) {
    test::LogCapture log;
    Engine engine;
    GameObject* o = engine.CreateObject("a");
    auto* a = o->AddComponent<Animator>();
    int idle = a->AddState("Idle");
    int walk = a->AddState("Walk");
    a->AddTransition(idle, "Go", walk);
    a->AddTransition(walk, "Stop", idle);
    // The object was active before it had any states, so the test puts the animator in Idle by
    // name instead of relying on enabling.
    a->Play("Idle");
    a->SetTrigger("Stop");
    EXPECT_EQ(a->currentState(), idle) << "no transition from Idle takes Stop";
    EXPECT_TRUE(a->IsTriggerSet("Stop")) << "it waits";
    a->SetTrigger("Go");
    // Go takes Idle to Walk; the waiting Stop then takes Walk back to Idle.
    EXPECT_EQ(a->currentState(), idle);
    EXPECT_FALSE(a->IsTriggerSet("Stop"));
    // Setting the same unknown trigger twice gives one warning, so a repeated mistake does not
    // fill the log.
    a->SetTrigger("Fly");
    a->SetTrigger("Fly");
    EXPECT_EQ(log.CountPart(LogLevel::Warning, "has no trigger named Fly"), 1);
    // Go was used up by the transition above, so this reset has nothing to clear and must pass
    // without harm.
    a->ResetTrigger("Go");
    EXPECT_FALSE(a->Play("Swim"));
}

TEST(Animator, ABehaviourHearsEnterUpdateAndExit) {
    // Both states write into one list owned by the test, which makes the order of calls across
    // states visible.
    struct Recorder : StateMachineBehaviour {
        std::vector<std::string>* log;
        explicit Recorder(std::vector<std::string>* l) : log(l) {}
        void OnStateEnter(Animator&, const AnimatorState& s) override { log->push_back("enter " + s.name); }
        void OnStateUpdate(Animator&, const AnimatorState& s) override { log->push_back("update " + s.name); }
        void OnStateExit(Animator&, const AnimatorState& s) override { log->push_back("exit " + s.name); }
    };
    // Declared before the engine and so destroyed after it: the recorders' pointer stays valid
    // while the engine is torn down.
    std::vector<std::string> events;
    Engine engine;
    GameObject* o = engine.CreateObject("a");
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    int one = a->AddState("One");
    int two = a->AddState("Two");
    a->state(static_cast<size_t>(one)).AddBehaviour<Recorder>(&events);
    a->state(static_cast<size_t>(two)).AddBehaviour<Recorder>(&events);
    a->AddAnyStateTransition("Next", two);
    o->SetActive(true);
    // One frame gives One its single update. SetTrigger then exits One and enters Two at once, and
    // as no frame follows, Two gets no update.
    engine.RunFrames(1);
    a->SetTrigger("Next");
    EXPECT_EQ(events, (std::vector<std::string>{"enter One", "update One", "exit One", "enter Two"}));
}

TEST(Animator, BehavioursWithAnUpdateOfTheirOwnOrInheritedAreUpdatedAndTheirStatesKnowIt) {
    struct EnterOnly : StateMachineBehaviour {
        int* entered;
        explicit EnterOnly(int* e) : entered(e) {}
        void OnStateEnter(Animator&, const AnimatorState&) override { ++*entered; }
    };
    struct Counter : StateMachineBehaviour {
        int* updates;
        explicit Counter(int* u) : updates(u) {}
        void OnStateUpdate(Animator&, const AnimatorState&) override { ++*updates; }
    };
    // It declares no update of its own but gets Counter's, so a test for updates that looked at
    // the class's own members alone would miss it.
    struct InheritsTheUpdate : Counter {
        using Counter::Counter;
    };
    Engine engine;
    GameObject* o = engine.CreateObject("a");
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    int entered = 0, updates = 0;
    for (const char* name : {"Quiet", "Own", "Inherited"}) a->AddState(name);
    // The indices follow the order of the names above. State 1 gets a behaviour without an update
    // and one with it, and a single updating behaviour is enough to set hasUpdates.
    a->state(0).AddBehaviour<EnterOnly>(&entered);
    a->state(1).AddBehaviour<EnterOnly>(&entered);
    a->state(1).AddBehaviour<Counter>(&updates);
    a->state(2).AddBehaviour<InheritsTheUpdate>(&updates);
    EXPECT_FALSE(a->state(0).hasUpdates);
    EXPECT_TRUE(a->state(1).hasUpdates);
    EXPECT_TRUE(a->state(2).hasUpdates);
    a->AddAnyStateTransition("Own", 1);
    a->AddAnyStateTransition("Inherited", 2);
    o->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(updates, 0);
    // Quiet was entered once and ran three frames without an update. Own adds one entry and three
    // updates, and Inherited adds two more updates, which makes five.
    a->SetTrigger("Own");
    engine.RunFrames(3);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(updates, 3);
    a->SetTrigger("Inherited");
    engine.RunFrames(2);
    EXPECT_EQ(updates, 5);
}

}  // namespace
}  // namespace reef

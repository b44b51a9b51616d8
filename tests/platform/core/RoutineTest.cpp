/*
 * Exercises coroutines that a component starts with StartCoroutine: how long their waits last,
 * when in a frame they resume, how they nest, and what ends them. The routines report through
 * pointers to counters or a journal owned by the test, which must stay valid as long as the
 * routine can resume. A routine runs up to its first wait inside StartCoroutine and then moves on
 * only as the engine runs frames, so the expected counts include that first step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

// A bare owner whose tests start routines on it from outside.
struct Owner : Component {};

// Notes the end in real time although the wait is in game time, so that both kinds of wait can be
// compared with the same expectRealSeconds.
Routine WaitGame(float seconds, double* doneAt) {
    co_await Seconds(seconds);
    *doneAt = Engine::Current().clock().realtimeSinceStartup;
}

Routine WaitReal(float seconds, double* doneAt) {
    co_await RealSeconds(seconds);
    *doneAt = Engine::Current().clock().realtimeSinceStartup;
}

struct WaitCase {
    float timeScale;
    bool real;
    float seconds;
    double expectRealSeconds;  // < 0: never within the run
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, GameTimeFollowsTheScaleRealTimeDoesNot) {
    const WaitCase c = GetParam();
    Engine engine;
    Owner* owner = engine.CreateObject("o")->AddComponent<Owner>();
    engine.clock().timeScale = c.timeScale;
    // Real time since startup is not negative, so a value still below zero means the routine never
    // got past its wait.
    double doneAt = -1;
    owner->StartCoroutine(c.real ? WaitReal(c.seconds, &doneAt) : WaitGame(c.seconds, &doneAt));
    // The longest wait that ends is 0.1 s of game time at scale 0.01, which is 0.1 / 0.01 = 10 s
    // of real time, so 12 s leaves room to spare.
    engine.RunFrames(60 * 12);  // 12 s of real time
    if (c.expectRealSeconds < 0) {
        EXPECT_LT(doneAt, 0) << "never finishes";
    } else {
        // A wait can only be seen to end when a frame runs, so the result may be off by one frame
        // of 1/60 s, plus a little for rounding.
        EXPECT_NEAR(doneAt, c.expectRealSeconds, 1.0 / 60 + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(WaitCase{1.0f, false, 1.0f, 1.0},      // 1 s of game time
                                           WaitCase{0.01f, false, 0.1f, 10.0},    // slowed a hundredfold
                                           WaitCase{0.0f, false, 0.1f, -1},       // stopped: never
                                           WaitCase{1.0f, true, 1.0f, 1.0},
                                           WaitCase{0.01f, true, 1.0f, 1.0},      // real time ignores the scale
                                           WaitCase{0.0f, true, 0.5f, 0.5}));

Routine Steps(Journal* j) {
    j->push_back("start");
    co_await NextFrame();
    j->push_back("next:" + std::to_string(Engine::Current().clock().frameCount));
    co_await EndOfFrame();
    j->push_back("end:" + std::to_string(Engine::Current().clock().frameCount));
    int ticks = 0;
    // The predicate holds a reference to ticks. That stays valid across the waits because a
    // coroutine's locals live in its frame, not on the caller's stack.
    Until three([&ticks] { return ++ticks >= 3; });
    co_await three;
    j->push_back("until:" + std::to_string(Engine::Current().clock().frameCount));
}

// Frame 1 resumes the routine from NextFrame and, later in the same frame, from EndOfFrame. The
// predicate must then be asked three times; at one check per frame, ending in frame 3 means the
// first check already falls in frame 1. The run goes on to frame 4 to show that nothing more is
// written.
TEST(Routines, FrameWaitsResumeWhereExpected) {
    Engine engine;
    Owner* owner = engine.CreateObject("o")->AddComponent<Owner>();
    Journal j;
    RoutineHandle h = owner->StartCoroutine(Steps(&j));
    EXPECT_EQ(j, (Journal{"start"})) << "runs at once up to its first wait";
    EXPECT_TRUE(engine.routines().IsRunning(h));
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"start", "next:1", "end:1"}));
    engine.RunFrames(3);
    EXPECT_EQ(j.back(), "until:3");
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Counts before it waits, so starting it gives one tick at once and n frames later the total is n
// + 1.
Routine Forever(int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(Routines, EndWithTheirOwnerDisabledOrDestroyed) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    Owner* owner = o->AddComponent<Owner>();
    int ticks = 0;
    owner->StartCoroutine(Forever(&ticks));
    engine.RunFrames(3);
    // One tick from the start and one from each of the three frames.
    EXPECT_EQ(ticks, 4);

    o->SetActive(false);
    // Checked with no frame in between: deactivating the object ends its routines immediately, and
    // so does disabling the component further down.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    o->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4) << "re-enabling does not bring it back";

    owner->StartCoroutine(Forever(&ticks));
    owner->SetEnabled(false);
    EXPECT_EQ(engine.routines().runningCount(), 0u);

    owner->SetEnabled(true);
    owner->StartCoroutine(Forever(&ticks));
    engine.Destroy(o);
    // Destroy gets a frame to take effect before the count is checked, unlike the two switches
    // above.
    engine.RunFrames(1);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, AnEndedRoutinesFrameIsReusedByTheNextOfItsSize) {
    Engine engine;
    Owner* owner = engine.CreateObject("o")->AddComponent<Owner>();
    int ticks = 0;
    // Several alive at once, then ended: their frames come back for the next ones,
    // whatever order they ended in, and a routine still running keeps its own.
    std::vector<void*> first;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 3; ++i) {
        Routine r = Forever(&ticks);
        // Release hands over the raw handle so that the frame's address can be noted; Routine(h)
        // has to wrap it again before StartCoroutine can take it.
        Routine::Handle h = r.Release();
        first.push_back(h.address());
        handles.push_back(owner->StartCoroutine(Routine(h)));
    }
    engine.RunFrames(1);
    owner->StopCoroutine(handles[0]);
    owner->StopCoroutine(handles[2]);
    // The new routines are made only after this frame, so the test does not ask for a stopped
    // routine's memory to be free as soon as StopCoroutine returns.
    engine.RunFrames(1);
    for (int i = 0; i < 2; ++i) {
        Routine r = Forever(&ticks);
        Routine::Handle h = r.Release();
        // Both new routines come from Forever, so their frames have the size of the ended ones.
        // Either address will do, as the order of reuse is not promised.
        EXPECT_TRUE(h.address() == first[0] || h.address() == first[2]) << "a recycled frame";
        EXPECT_NE(h.address(), first[1]) << "not the running one's";
        owner->StartCoroutine(Routine(h));
    }
    engine.RunFrames(2);
    // The one that was never stopped and the two new ones.
    EXPECT_EQ(engine.routines().runningCount(), 3u);
    owner->StopAllCoroutines();
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, CannotStartOnAnInactiveOwner) {
    Engine engine;
    test::LogCapture log;
    GameObject* o = engine.CreateObject("o");
    Owner* owner = o->AddComponent<Owner>();
    o->SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(owner->StartCoroutine(Forever(&ticks)));
    // Forever was called and yet did not tick: a routine is created suspended, and a refused start
    // leaves its body unrun.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.ContainsPart("Coroutine couldn't be started"));
}

Routine Child(Journal* j, float seconds) {
    j->push_back("child-start");
    co_await Seconds(seconds);
    j->push_back("child-end");
}

Routine Parent(Journal* j) {
    j->push_back("parent-start");
    co_await Child(j, 0.5f);
    j->push_back("parent-after-child");
    co_await Child(j, 0);
    j->push_back("parent-end");
}

TEST(Routines, NestedRoutinesRunAsChildren) {
    Engine engine;
    Owner* owner = engine.CreateObject("o")->AddComponent<Owner>();
    Journal j;
    owner->StartCoroutine(Parent(&j));
    EXPECT_EQ(j, (Journal{"parent-start", "child-start"}));
    // Short of the child's 0.5 s, so the parent must still be held at its first co_await.
    engine.RunGameSeconds(0.4);
    EXPECT_EQ(j.size(), 2u);
    while (j.size() == 2 && engine.clock().time < 1) engine.RunFrames(1);
    EXPECT_GE(engine.clock().time, 0.5);
    // The child's end resumes the parent at once, which starts the next child.
    EXPECT_EQ(j, (Journal{"parent-start", "child-start", "child-end", "parent-after-child", "child-start"}));
    // Even a wait of zero seconds gives up the current frame: the second child ends in the next
    // one, and the parent finishes in that same frame.
    engine.RunFrames(1);
    EXPECT_EQ(j, (Journal{"parent-start", "child-start", "child-end", "parent-after-child", "child-start",
                          "child-end", "parent-end"}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routines, StoppingAParentStopsItsChild) {
    Engine engine;
    Owner* owner = engine.CreateObject("o")->AddComponent<Owner>();
    Journal j;
    RoutineHandle h = owner->StartCoroutine(Parent(&j));
    owner->StopCoroutine(h);
    // Well past the child's 0.5 s, so a child that outlived its parent would have written
    // child-end.
    engine.RunGameSeconds(2);
    EXPECT_EQ(j, (Journal{"parent-start", "child-start"}));
}

// A routine that stops itself through its own handle, and one that destroys its owner.
class SelfStopper : public Component {
public:
    // Assigned only once StartCoroutine returns, which is after the first step has run. Run
    // therefore uses it no earlier than its third step.
    RoutineHandle handle;
    int steps = 0;
    bool destroyOwner = false;

    Routine Run() {
        while (true) {
            ++steps;
            if (steps == 3) {
                // Both branches end the routine while it is still executing, so control comes back
                // here and goes on to the co_await. Nothing between here and that wait may use the
                // component, since its object may just have been destroyed.
                if (destroyOwner) gameObject().engine().DestroyImmediate(&gameObject());
                else StopCoroutine(handle);
            }
            co_await NextFrame();
        }
    }

protected:
    void Start() override { handle = StartCoroutine(Run()); }
};

TEST(Routines, ARoutineCanStopItself) {
    Engine engine;
    auto* s = engine.CreateObject("o")->AddComponent<SelfStopper>();
    engine.RunFrames(10);
    // Ten frames would have given ten steps or so; staying at 3 shows the routine was not resumed
    // after stopping itself.
    EXPECT_EQ(s->steps, 3);
    EXPECT_FALSE(engine.routines().IsRunning(s->handle));
}

TEST(Routines, ARoutineMayDestroyItsOwnOwner) {
    Engine engine;
    auto* s = engine.CreateObject("o")->AddComponent<SelfStopper>();
    s->destroyOwner = true;
    engine.RunFrames(10);
    // Only the engine is asked from here on, because s went with its object.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Routines, StopAllCoroutinesStopsOnlyThatOwner) {
    Engine engine;
    Owner* a = engine.CreateObject("a")->AddComponent<Owner>();
    Owner* b = engine.CreateObject("b")->AddComponent<Owner>();
    int ta = 0, tb = 0;
    a->StartCoroutine(Forever(&ta));
    a->StartCoroutine(Forever(&ta));
    b->StartCoroutine(Forever(&tb));
    a->StopAllCoroutines();
    engine.RunFrames(2);
    // The two routines of a share one counter and ticked once each on starting, then were stopped.
    // The one of b has its first tick and two frames: 1 + 2 = 3.
    EXPECT_EQ(ta, 2);
    EXPECT_EQ(tb, 3);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

// Started from outside a frame, its first step destroys its owner at once.
struct Doomed : Component {
    Routine KillOwner() {
        gameObject().engine().DestroyImmediate(&gameObject());
        co_await NextFrame();
    }
};

TEST(Routines, AFirstStepThatDestroysTheOwnerOutsideAFrameIsSafe) {
    Engine engine;
    auto* d = engine.CreateObject("d")->AddComponent<Doomed>();
    // The owner is gone by the time the first step reaches its wait, so StartCoroutine has to
    // return without relying on it and hand back a handle that is not running.
    RoutineHandle h = d->StartCoroutine(d->KillOwner());
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    engine.RunFrames(2);
    EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace reef

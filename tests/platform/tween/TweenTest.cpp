/*
 * Specifies the tween system through small timed scenes. A test creates tweens or sequences,
 * advances the engine by game seconds or frames, and reads back the object fields or captured
 * variables they drive. Nothing moves until the engine runs, so options chained after creation
 * still apply in full. Run times are chosen a little past an end when a final value is checked,
 * and near the middle when the path matters.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineTestSupport.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace reef {
namespace {

constexpr float kEps = 1e-4f;

// Gives each test a fresh engine and one object. The engine must be declared first, because the
// initialiser of fish uses it.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* fish = engine.CreateObject("fish");
};

TEST(Ease, EndsAndKnownPoints) {
    // Relies on InOutBounce being the last enumerator and on the values having no gaps; an ease
    // added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseEvaluate(ease, 0), 0, kEps) << e;
        EXPECT_NEAR(EaseEvaluate(ease, 1), 1, kEps) << e;
    }
    struct Point {
        Ease ease;
        float t, value;
    };
    // Worked from the curves: InQuad is 0.5 * 0.5 = 0.25, OutQuad mirrors it as 1 - 0.25 = 0.75,
    // and InExpo is 2 to the power -5 = 0.03125.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289f},  {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Point& p : points) EXPECT_NEAR(EaseEvaluate(p.ease, p.t), p.value, 1e-4f) << static_cast<int>(p.ease);
    // Back eases swing past their ends.
    float peak = 0;
    // The exact place of the peak does not matter, so the curve is sampled in steps of 0.01.
    for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, EaseEvaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0);
    EXPECT_NEAR(EaseEvaluate(Ease::Linear, 2.0f), 1, kEps) << "progress is clamped";
}

TEST_F(TweenTest, ObjectTweensReachTheirEndValues) {
    GameObject* parent = engine.CreateObject("parent");
    parent->localPosition = {10, 0, 0};
    GameObject* child = parent->CreateChild("child");
    Tweens::Move(fish, {3, 4, 0}, 0.5f);
    Tweens::Scale(fish, 2.0f, 0.25f);
    Tweens::RotateZ(fish, 90, 1.0f);
    Tweens::Move(child, {0, 5, 0}, 0.5f);  // world position, through the parent
    // Just past the longest tween, which takes one second.
    engine.RunGameSeconds(1.01);
    EXPECT_NEAR(fish->localPosition.x, 3, kEps);
    EXPECT_NEAR(fish->localPosition.y, 4, kEps);
    EXPECT_NEAR(fish->localScale.x, 2, kEps);
    EXPECT_NEAR(fish->localScale.y, 2, kEps);
    EXPECT_NEAR(fish->localEulerAngles.z, 90, kEps);
    // The parent sits at x = 10, so world x = 0 is local x = -10.
    EXPECT_NEAR(child->localPosition.x, -10, kEps);
    EXPECT_NEAR(child->position().y, 5, kEps);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, ValueTweensThroughGetterAndSetter) {
    float alpha = 1;
    Vector2 anchor{0, 0};
    Vector3 offset{1, 1, 1};
    Color tint = Color::White();
    // The linear ease is set explicitly so that half the time means half the value.
    Tweens::Fade([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2{10, -10}, 0.5f);
    Tweens::To([&] { return offset; }, [&](Vector3 v) { offset = v; }, Vector3{0, 0, 0}, 0.5f);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0, 0, 0.5f}, 0.5f);
    engine.RunGameSeconds(0.25);
    EXPECT_NEAR(alpha, 0.5f, 0.02f) << "linear: half way at half time";
    // 0.55 s in total, past the 0.5 s that all four tweens take.
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(alpha, 0, kEps);
    EXPECT_NEAR(anchor.x, 10, kEps);
    EXPECT_NEAR(anchor.y, -10, kEps);
    EXPECT_NEAR(offset.z, 0, kEps);
    EXPECT_NEAR(tint.g, 0, kEps);
    EXPECT_NEAR(tint.a, 0.5f, kEps);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsUnlessGiven) {
    fish->localPosition = {0, 0, 0};
    Tweens::LocalMoveX(fish, 4, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    fish->localPosition = {2, 7, 0};  // moved before the delay ends
    engine.RunGameSeconds(1.0);
    // After 1 s the 0.5 s delay and half of the move are over, giving 2 + (4 - 2) / 2 = 3. Had the
    // start been read at creation, x would be 2.
    EXPECT_NEAR(fish->localPosition.x, 3, 0.05f) << "from 2, half way";
    EXPECT_NEAR(fish->localPosition.y, 7, kEps) << "MoveX leaves y alone";

    float v = 0;
    // From replaces the getter's 0 as the start: half way from 5 to 10 is 7.5, where a start at 0
    // would give 5.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1).From(5).SetEase(Ease::Linear);
    engine.RunGameSeconds(0.5);
    EXPECT_NEAR(v, 7.5f, 0.1f);
}

TEST_F(TweenTest, RelativeAndShortestRotation) {
    fish->localPosition = {1, 1, 0};
    fish->localEulerAngles = {0, 0, 350};
    // Relative adds the value to the start: 1 + 2 = 3.
    Tweens::LocalMove(fish, {2, 0, 0}, 0.2f).SetRelative();
    // From 350 to 10 the short way is +20 degrees, so the angle runs up to 370 and is not wrapped
    // back to 10.
    Tweens::RotateZ(fish, 10, 0.2f).SetEase(Ease::Linear);
    engine.RunGameSeconds(0.1);
    float mid = fish->localEulerAngles.z;
    EXPECT_TRUE(mid > 355 || mid < 5) << mid << " turns through 0, not back through 180";
    engine.RunGameSeconds(0.15);
    EXPECT_NEAR(fish->localPosition.x, 3, kEps);
    EXPECT_NEAR(fish->localEulerAngles.z, 370, kEps) << "ends at the same heading as 10";

    fish->localEulerAngles = {0, 0, 0};
    // This mode keeps full turns; by the shortest way, 720 would be no turn at all from 0.
    Tweens::RotateZ(fish, 720, 0.2f, RotateMode::FastBeyond360);
    engine.RunGameSeconds(0.25);
    EXPECT_NEAR(fish->localEulerAngles.z, 720, kEps);
}

TEST_F(TweenTest, CompletionCallbacksAndKill) {
    int completed = 0, killed = 0;
    Tween a = Tweens::Move(fish, {5, 0, 0}, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    engine.RunGameSeconds(0.5);
    // Killing runs OnKill but not OnComplete.
    a.Kill();  // stays where it is, no completion
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    float x = fish->localPosition.x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 5);
    engine.RunGameSeconds(1);
    EXPECT_FLOAT_EQ(fish->localPosition.x, x);

    Tween b = Tweens::Move(fish, {-5, 0, 0}, 1).OnComplete([&] { ++completed; });
    engine.RunFrames(1);
    b.Kill(true);  // jumps to the end
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(fish->localPosition.x, -5, kEps);

    // Records are pooled, so the one behind a may have served another tween since. The handle must
    // notice that, or this call could complete someone else's tween or move fish to 5.
    a.Kill(true);  // a stale handle does nothing
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(fish->localPosition.x, -5, kEps);

    Tween c = Tweens::Scale(fish, 3.0f, 1).OnComplete([&] { ++completed; });
    engine.RunGameSeconds(1.05);
    // Counts b and c; a was killed without completing.
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, GameTimeOrRealTime) {
    engine.clock().timeScale = 0;
    GameObject* other = engine.CreateObject("other");
    Tweens::Move(fish, {1, 0, 0}, 0.5f);
    Tweens::Move(other, {1, 0, 0}, 0.5f).SetUpdate(TweenTime::Real);
    bool called = false, calledReal = false;
    Tweens::DelayedCall(0.2f, [&] { called = true; });
    // The last argument puts the call on real time.
    Tweens::DelayedCall(0.2f, [&] { calledReal = true; }, true);
    // Enough frames for the 0.5 s real-time move to finish while the game clock stands still.
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(fish->localPosition.x, 0) << "game time stands still";
    EXPECT_NEAR(other->localPosition.x, 1, kEps);
    EXPECT_FALSE(called);
    EXPECT_TRUE(calledReal);
    // Starting the clock again shows that the game-time tweens were held, not dropped.
    engine.clock().timeScale = 1;
    engine.RunGameSeconds(0.6);
    EXPECT_NEAR(fish->localPosition.x, 1, kEps);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    double at = -1;
    Tweens::DelayedCall(0.5f, [&] {
        ++calls;
        at = engine.clock().time;
    });
    engine.RunGameSeconds(0.45);
    EXPECT_EQ(calls, 0);
    engine.RunGameSeconds(1);
    EXPECT_EQ(calls, 1);
    // Callbacks fire on frame boundaries, so the call may come up to one frame late.
    EXPECT_NEAR(at, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float v = 0, w = 0;
    int steps = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // At 0.75 s both are half way through their second 0.5 s loop: v climbs again from 0 while w
    // returns from 1.
    engine.RunGameSeconds(0.75);
    EXPECT_NEAR(v, 0.5f, 0.04f) << "second loop, half way";
    EXPECT_NEAR(w, 0.5f, 0.04f) << "coming back";
    engine.RunGameSeconds(0.2);
    // At 0.95 s, w has done 0.45 of its 0.5 s way back: 1 - 0.9 = 0.1.
    EXPECT_NEAR(w, 0.1f, 0.04f);
    engine.RunGameSeconds(1);
    EXPECT_NEAR(v, 1, kEps);
    EXPECT_NEAR(w, 0, kEps) << "a yoyo of two loops ends where it began";
    // The step callback also runs for the last loop.
    EXPECT_EQ(steps, 3);

    float u = 0;
    Tween forever = Tweens::To([&] { return u; }, [&](float x) { u = x; }, 1, 0.1f).SetLoops(-1, LoopType::Yoyo);
    engine.RunGameSeconds(5);
    EXPECT_TRUE(forever.IsActive());
    // An endless tween has no last loop to wait for, yet Complete must still end it.
    forever.Complete();
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalCallback) {
    std::vector<std::string> events;
    GameObject* b = engine.CreateObject("b");
    Sequence s = Tweens::NewSequence();
    // Timeline in seconds: first move 0 to 0.5, joined scale 0 to 0.25, inserted move 0.25 to 0.5,
    // callback at 0.5, interval 0.5 to 1, second move 1 to 1.5. Join starts with the previously
    // appended tween, and Insert takes an absolute time without moving the end.
    s.Append(Tweens::LocalMoveX(fish, 1, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(fish, 2.0f, 0.25f))
        .AppendCallback([&] { events.push_back("cb@" + std::to_string(int(engine.clock().time * 100 + 0.5))); })
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveX(fish, 3, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::LocalMoveY(b, 1, 0.25f))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_NEAR(s.Duration(), 1.5f, kEps);

    engine.RunGameSeconds(0.25);
    EXPECT_NEAR(fish->localPosition.x, 0.5f, 0.04f);
    EXPECT_NEAR(fish->localScale.x, 2, 0.05f) << "joined: ran alongside";
    EXPECT_NEAR(b->localPosition.y, 0, 0.1f) << "inserted at 0.25 s: just starting";
    engine.RunGameSeconds(0.5);
    EXPECT_NEAR(fish->localPosition.x, 1, kEps) << "in the interval";
    EXPECT_NEAR(b->localPosition.y, 1, kEps);
    ASSERT_EQ(events.size(), 1u);
    // The callback writes the clock in rounded hundredths, so 0.5 s becomes 50.
    EXPECT_EQ(events[0], "cb@50");
    engine.RunGameSeconds(0.5);
    // At 1.25 s the move from 1 to 3 is half done. A start value read when the sequence was built
    // would give 1.5 instead.
    EXPECT_NEAR(fish->localPosition.x, 2, 0.05f) << "the second move started from where the first ended";
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(fish->localPosition.x, 3, kEps);
    EXPECT_EQ(events.back(), "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindItsTweens) {
    int callbacks = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(fish, 1, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3, LoopType::Restart);
    // 0.3 s is one full loop of 0.2 s plus half of the next.
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(fish->localPosition.x, 0.5f, 0.1f) << "second loop started over";
    engine.RunGameSeconds(0.4);
    EXPECT_NEAR(fish->localPosition.x, 1, kEps);
    // The appended callback fires once in each loop, not once for the whole sequence.
    EXPECT_EQ(callbacks, 3);

    Sequence y = Tweens::NewSequence();
    // Safe to reset after the sequence is created but before it runs, since start values are read
    // when a tween starts.
    fish->localPosition = {};
    y.Append(Tweens::LocalMoveX(fish, 2, 0.2f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    // Half way back on the return loop, so x is near 1 again.
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(fish->localPosition.x, 1, 0.2f);
    engine.RunGameSeconds(0.2);
    EXPECT_NEAR(fish->localPosition.x, 0, kEps);
}

TEST_F(TweenTest, KillingASequenceKillsItsTweensAndNestedOnesRefuseToDieAlone) {
    test::LogCapture log;
    Tween inner = Tweens::LocalMoveX(fish, 1, 1);
    Sequence s = Tweens::NewSequence();
    s.Append(inner);
    // A nested tween refuses the kill and logs a message, so the sequence's timeline stays whole.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(log.ContainsPart("kill the sequence instead"));
    engine.RunGameSeconds(0.2);
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    float x = fish->localPosition.x;
    engine.RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(fish->localPosition.x, x);

    // Sequences are built before they start.
    Sequence late = Tweens::NewSequence();
    late.AppendInterval(1);
    // One frame is enough to start the sequence, after which Append is refused with a log message.
    engine.RunFrames(1);
    late.Append(Tweens::Scale(fish, 2.0f, 1));
    EXPECT_TRUE(log.ContainsPart("before it or the added tween has started"));
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    int completed = 0;
    Tweens::Move(fish, {5, 5, 0}, 1).OnComplete([&] { ++completed; });
    float alpha = 1;
    // A getter and setter do not tell the manager which object they serve; SetTarget ties the
    // tween to fish so that it dies with it.
    Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1).SetTarget(fish);
    GameObject* other = engine.CreateObject("other");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(other, 2.0f, 0.5f)).Append(Tweens::Scale(fish, 2.0f, 0.5f));
    EXPECT_TRUE(Tweens::IsTweening(fish));
    engine.RunGameSeconds(0.2);
    // Fish dies while the sequence is still scaling other, before its own part has begun.
    engine.Destroy(fish);
    engine.RunGameSeconds(2);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(alpha, 1);
    EXPECT_GT(alpha, 0) << "stopped when the object died";
    EXPECT_NEAR(other->localScale.x, 2, kEps) << "the sequence went on without the dead object";
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* other = engine.CreateObject("other");
    Tweens::Move(fish, {1, 0, 0}, 1);
    Tweens::Scale(fish, 2.0f, 1);
    Tweens::Move(other, {1, 0, 0}, 1);
    // No frame has run yet, so completing must work on tweens that have not started. The result is
    // the number killed, here the move and the scale.
    EXPECT_EQ(Tweens::Kill(fish, true), 2);
    EXPECT_NEAR(fish->localScale.x, 2, kEps);
    EXPECT_FALSE(Tweens::IsTweening(fish));
    EXPECT_TRUE(Tweens::IsTweening(other));
    // Only the move on other is left to count.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, RecordsAreReused) {
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 50; ++i) Tweens::Move(fish, {float(i), 0, 0}, 0.1f);
        // Each batch of 0.1 s tweens ends before the next is made, so five rounds of 50 share the
        // same 50 records.
        engine.RunGameSeconds(0.2);
    }
    EXPECT_EQ(TweenManager::Of(engine).pooledCount(), 50u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    int chain = 0;
    // The function captures itself by reference and must stay alive until the chain ends. The
    // first call and four more make five.
    std::function<void()> next = [&] {
        if (++chain < 5) Tweens::DelayedCall(0.05f, next);
    };
    Tweens::DelayedCall(0.05f, next);
    Tween self;
    // The lambda captures self by reference and runs only once the engine does, by which time self
    // holds the new tween. The kill therefore happens inside that tween's own update.
    self = Tweens::Move(fish, {9, 0, 0}, 1).OnUpdate([&] { self.Kill(); });
    engine.RunGameSeconds(1);
    EXPECT_EQ(chain, 5);
    // Stopped at its first update, fish has covered only a small part of the way to 9.
    EXPECT_LT(fish->localPosition.x, 1);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Tweens::MoveX(fish, 1, 0.5f).SetEase(Ease::Linear);
    engine.RunGameSeconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    float x = fish->localPosition.x;
    engine.RunGameSeconds(1);
    EXPECT_FLOAT_EQ(fish->localPosition.x, x);
    t.Play();
    // 0.25 s of the tween remained at the pause, and the paused second does not count towards it.
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(fish->localPosition.x, 1, kEps);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

TEST(TweenNesting, ASequenceInsideASequence) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveX(o, 1, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(o, 2, 0.2f).SetEase(Ease::Linear));
    int done = 0;
    Sequence outer = Tweens::NewSequence();
    // Interval 0 to 0.1, inner sequence 0.1 to 0.5, last move 0.5 to 0.6.
    outer.AppendInterval(0.1f).Append(inner).Append(Tweens::LocalMoveY(o, 3, 0.1f)).OnComplete([&] { ++done; });
    EXPECT_NEAR(outer.Duration(), 0.6f, 1e-4f);
    engine.RunGameSeconds(0.3);
    // At 0.3 s the first inner move has just ended, since inner time is 0.1 s behind outer time.
    EXPECT_NEAR(o->localPosition.x, 1, 0.1f);
    engine.RunGameSeconds(0.35);
    EXPECT_NEAR(o->localPosition.x, 2, 1e-4f);
    EXPECT_NEAR(o->localPosition.y, 3, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST(TweenNesting, AnInnerSequenceGrownAfterNestingGrowsTheOuterOne) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    Sequence inner = Tweens::NewSequence();
    Sequence outer = Tweens::NewSequence();
    // The inner sequence is still empty and has no length when it is nested.
    outer.Append(inner).AppendCallback([] {});
    inner.Append(Tweens::Scale(o, 2.0f, 0.3f)).AppendInterval(0.2f);
    EXPECT_NEAR(inner.Duration(), 0.5f, 1e-4f);
    // The 0.3 + 0.2 s added to inner must also reach outer, or outer would finish before the scale
    // had run.
    EXPECT_NEAR(outer.Duration(), 0.5f, 1e-4f);
    engine.RunGameSeconds(0.6);
    EXPECT_NEAR(o->localScale.x, 2, 1e-4f);
    EXPECT_FALSE(outer.IsActive());
}

TEST(TweenNesting, ATweenCanBeInOneSequenceOnly) {
    Engine engine;
    test::LogCapture log;
    GameObject* o = engine.CreateObject("o");
    Tween t = Tweens::Scale(o, 2.0f, 0.2f);
    Sequence a = Tweens::NewSequence();
    Sequence b = Tweens::NewSequence();
    a.Append(t);
    // The tween already belongs to a, so b refuses it and keeps its length of 0.
    b.Append(t);
    // Nesting a sequence in itself has to be turned away as well, or walking its children would
    // never end.
    a.Append(a);
    EXPECT_NEAR(b.Duration(), 0, 1e-6f);
    EXPECT_TRUE(log.ContainsPart("nested in one sequence only"));
}

}  // namespace
}  // namespace reef

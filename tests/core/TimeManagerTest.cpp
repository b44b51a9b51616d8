/*
 * Drives the engine clock through TimeManager and checks that every slow-down or stop finds its
 * way back to normal speed. Starting one lowers timeScale at once and fixedDeltaTime with it, then
 * the frames that follow raise both until the duration has passed; a stop holds until ResumeTime
 * starts such a ramp. The manager remembers the speed to return to, and the overlapping cases
 * check that a lowered speed is not remembered by mistake.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/TimeManager.h"

namespace reef {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because members are initialised in order, and Instance() needs a live
    // engine to create its object in.
    TimeManager* tm = TimeManager::Instance();
    Clock& clock = engine.clock();
};

TEST_F(TimeManagerTest, SlowdownDropsTheScaleAndRampsBackOverItsDuration) {
    EXPECT_EQ(tm->gameObject().name, "[@TimeManager]");
    tm->StartSlowdownWorld(2.0f, 0.005f);
    EXPECT_TRUE(tm->isSlowdown);
    EXPECT_FLOAT_EQ(clock.timeScale, 0.005f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.005f * 0.02f);
    // The ramp has to run on real time, as scaled time would crawl at 0.005. One second of a
    // two-second ramp adds 0.5, giving 0.505.
    engine.RunFrames(60);  // one real second: half way up
    EXPECT_NEAR(clock.timeScale, 0.505f, 0.02f);
    EXPECT_TRUE(tm->isSlowdown);
    // 60 + 61 = 121 frames, one more than the two seconds need, which leaves room for rounding in
    // the summed frame times.
    engine.RunFrames(61);
    EXPECT_FALSE(tm->isSlowdown);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);
}

TEST_F(TimeManagerTest, ASecondSlowdownLogsAndKeepsTheSpeedToReturnTo) {
    test::CoreLog log;
    tm->StartSlowdownWorld(1.0f, 0.1f);
    engine.RunFrames(30);
    tm->StartSlowdownWorld(1.0f, 0.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Is on Slowdown"));
    EXPECT_FLOAT_EQ(clock.timeScale, 0.2f);
    // The second call comes while the scale is still partway up. Remembering that value would
    // leave the game slow for good, so the 1.0 from before the first call must be kept.
    EXPECT_FLOAT_EQ(tm->lastTimeScale, 1.0f);
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
}

TEST_F(TimeManagerTest, StopAndResume) {
    tm->StopTime();
    EXPECT_FLOAT_EQ(clock.timeScale, 0.01f);
    EXPECT_FALSE(tm->isSlowdown);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(clock.timeScale, 0.01f) << "stays stopped";
    tm->ResumeTime();
    EXPECT_FLOAT_EQ(tm->SlowdownDuration, 0.5f);
    // Half a second is 30 frames; the extra one absorbs rounding.
    engine.RunFrames(31);  // half a second brings it back
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
    EXPECT_FALSE(tm->isSlowdown);
}

TEST_F(TimeManagerTest, StoppingDuringASlowdownOrTwiceStillResumesToNormalSpeed) {
    tm->StartSlowdownWorld(2.0f, 0.05f);
    engine.RunFrames(30);
    tm->StopTime();
    // By now the scale is already 0.01, so a stop that saved the current speed again would resume
    // to a standstill.
    tm->StopTime();
    tm->ResumeTime();
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);
}

TEST_F(TimeManagerTest, ResumeWithoutStopComesBackToNormal) {
    tm->ResumeTime();
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
}

TEST_F(TimeManagerTest, ASceneLoadDuringASlowdownOrAStopLeavesNormalSpeed) {
    engine.scenes().Register("Main", [](Scene&) {});
    tm->StartSlowdownWorld(2.0f, 0.05f);
    engine.RunFrames(10);
    engine.scenes().LoadScene("Main");  // the auto-made manager goes with the old scene
    EXPECT_FALSE(TimeManager::IsInstanceValid());
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);

    // tm points to the manager that went with the old scene, so a new one is fetched here.
    TimeManager::Instance()->StopTime();
    engine.scenes().LoadScene("Main");
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);

    // Without a slow-down or stop in progress the speed is left alone.
    TimeManager::Instance();
    clock.timeScale = 0.5f;
    engine.scenes().LoadScene("Main");
    EXPECT_FLOAT_EQ(clock.timeScale, 0.5f);
}

TEST_F(TimeManagerTest, AZeroDurationSlowdownEndsAtOnce) {
    // A ramp rate worked out as one over the duration has no value at zero, so this case must
    // finish within a single frame.
    tm->StartSlowdownWorld(0.0f, 0.1f);
    engine.RunFrames(1);
    EXPECT_FALSE(tm->isSlowdown);
    EXPECT_FLOAT_EQ(clock.timeScale, 1.0f);
}

}  // namespace
}  // namespace reef

/*
 * Drives a UserPropertiesTracker on a small engine and checks the two places its numbers go: the
 * preference store, which keeps the running counts and times, and the analytics back-ends, which
 * get them as user properties. The static Firebase flag decides whether a value is sent, not
 * whether it is stored. Time is simulated by running frames, 60 to the second, and application
 * events are sent by hand through AppLifecycle.
 */
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "data/ScopedPreferenceStore.h"
#include "platform/core/Engine.h"
#include "platform/system/AppLifecycle.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "services/remoteconfig/FirebaseManager.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

using test::LogCapture;

class UserPropertiesTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseManager::isFirebaseAnalyticInitSuccess = true;
        tracker = engine.CreateObject("Tracker")->AddComponent<UserPropertiesTracker>();
    }
    // The flag is static and outlives the fixture, so it is put back for whatever test runs next
    // in this process.
    void TearDown() override { FirebaseManager::isFirebaseAnalyticInitSuccess = false; }

    // Leaves out plain events and joins back-end and name, as in "firebase:lvl", so a property
    // sent to another back-end would fail the comparison.
    std::vector<std::pair<std::string, std::string>> Properties() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : backends.journal)
            if (r.isProperty) out.emplace_back(r.backend + ":" + r.name, r.propertyValue);
        return out;
    }

    // Order matters: members are destroyed in reverse, so the engine goes before the store and the
    // back-ends that its components write to.
    testing::ScopedPreferenceStore prefs;
    test::RecordingBackends backends;
    Engine engine;
    // Borrowed: the component belongs to the object that SetUp created in the engine.
    UserPropertiesTracker* tracker = nullptr;
};

TEST_F(UserPropertiesTrackerTest, KeysMapToTheirPropertyNames) {
    EXPECT_EQ(tracker->keyMap().size(), 25u);
    EXPECT_TRUE(tracker->SetProperty("scol", "12"));
    EXPECT_TRUE(tracker->SetProperty("ccol", "1"));
    EXPECT_TRUE(tracker->SetProperty("lvl", "3"));
    using V = std::vector<std::pair<std::string, std::string>>;
    // Two of the keys go out under quite different names, scol as total_time and ccol as song_end,
    // while lvl keeps its own.
    EXPECT_EQ(Properties(), (V{{"firebase:total_time", "12"}, {"firebase:song_end", "1"}, {"firebase:lvl", "3"}}));
}

TEST_F(UserPropertiesTrackerTest, AnUnknownKeyIsLoggedAndNotSent) {
    LogCapture log;
    EXPECT_FALSE(tracker->SetProperty("coins", "5"));
    EXPECT_TRUE(Properties().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tracker you are not init for this key, and it not be tracked!"));
}

TEST_F(UserPropertiesTrackerTest, CountersAreStoredEvenBeforeAnalyticsIsReady) {
    FirebaseManager::isFirebaseAnalyticInitSuccess = false;
    tracker->AddSessionCount();
    tracker->AddSessionCount();
    // Two calls with the flag off still count to 2; nothing is queued for later, so the third call
    // sends a single 3.
    EXPECT_EQ(prefs.store.GetInt("session"), 2);
    EXPECT_TRUE(Properties().empty());
    FirebaseManager::isFirebaseAnalyticInitSuccess = true;
    tracker->AddSessionCount();
    EXPECT_EQ(prefs.store.GetInt("session"), 3);
    // The first property sent carries the full count.
    EXPECT_EQ(Properties(), (std::vector<std::pair<std::string, std::string>>{{"firebase:session", "3"}}));
}

TEST_F(UserPropertiesTrackerTest, EachCounterHasItsOwnKey) {
    tracker->AddInterstitialFinishCount();
    tracker->AddRewardVideoShowCount();
    tracker->AddRewardVideoShowCount();
    tracker->AddSongBuy();
    EXPECT_EQ(prefs.store.GetInt("fullads_finish"), 1);
    EXPECT_EQ(prefs.store.GetInt("videoads_show"), 2);
    EXPECT_EQ(prefs.store.GetInt("song_buy"), 1);
}

TEST_F(UserPropertiesTrackerTest, ForegroundTimeRunsFromResumeToPause) {
    // The first pause after a start without a resume adds nothing and starts measuring.
    // (No frame has run: the tracker has not started.)
    AppLifecycle::Notify(AppEvent::WillEnterBackground);
    EXPECT_FLOAT_EQ(prefs.store.GetFloat("total_time"), 0);
    engine.RunFrames(1);  // the tracker's start counts as a resume from here on
    AppLifecycle::Notify(AppEvent::DidEnterForeground);
    // 30 * 60 = 1800 frames.
    engine.RunFrames(30 * 60);  // 30 s of (simulated) real time at 60 frames a second
    AppLifecycle::Notify(AppEvent::WillEnterBackground);
    EXPECT_NEAR(prefs.store.GetFloat("total_time"), 30, 0.05);
    // Started with the game: its first pause counts from the start.
    engine.RunFrames(600);
    tracker->OnApplicationQuit();
    // No resume came after the last pause, yet the 600 frames since then count: 600 / 60 = 10 s,
    // and 30 + 10 = 40. So a pause also begins the next measurement.
    EXPECT_NEAR(prefs.store.GetFloat("total_time"), 40, 0.05);
    EXPECT_EQ(Properties().back().first, "firebase:total_time");
}

TEST_F(UserPropertiesTrackerTest, APlayPeriodAddsItsGameTimeAtTheEnd) {
    tracker->AddSongStart();
    engine.RunFrames(120);
    tracker->AddSongEnd();
    EXPECT_EQ(prefs.store.GetInt("song_start"), 1);
    EXPECT_EQ(prefs.store.GetInt("song_end"), 1);
    // 120 frames are 2 s of game time; the tolerance of 0.05 s allows for about three frames.
    EXPECT_NEAR(prefs.store.GetFloat("play_time"), 2, 0.05);
    EXPECT_NEAR(tracker->timePlay(), 2, 0.05);
}

TEST_F(UserPropertiesTrackerTest, ASecondTrackerLeavesTheFirstInCharge) {
    engine.CreateObject("Other")->AddComponent<UserPropertiesTracker>();
    engine.RunFrames(1);
    // Checked after a frame, so the second component has had its chance to start and take over.
    EXPECT_EQ(UserPropertiesTracker::Instance(), tracker);
}

}  // namespace
}  // namespace reef

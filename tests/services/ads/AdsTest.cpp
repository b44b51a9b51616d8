/*
 * Runs the ad manager, its helper and the local ad network on an engine stepped by hand, with a
 * fake screen where the ads would appear. A request to the manager reaches the screen through the
 * network, and closing the ad there sends the result back to the caller's callback. The manager
 * must be initialised and the load delay must pass before an ad can be shown. Preferences and the
 * current network are shared by the parts under test, so each fixture sets them up anew. The last
 * tests check the settings' text forms and the revenue batch's day rule directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../data/ScopedPreferenceStore.h"
#include "../analytics/RecordingBackend.h"
#include "platform/core/Engine.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsMAXHelper.h"
#include "services/ads/AdsMAXManager.h"
#include "services/ads/IAdDisplay.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// A screen for the house ads that the test closes by hand.
class FakeDisplay : public IAdDisplay {
public:
    // A refusal returns before anything is recorded, so shown lists accepted ads only and current
    // stays empty. The rewarded flag is read before the request is moved away.
    bool ShowFullScreen(HouseAdRequest request) override {
        if (refuse) return false;
        shown.push_back(request.rewarded);
        current = std::move(request);
        return true;
    }
    void SetBannerShown(bool on, const std::string&) override { bannerCalls.push_back(on); }
    // The callback is copied out and current emptied before the call: the reset destroys the
    // stored request with its function, and a callback that opens another ad must find the screen
    // free. A failed assertion here leaves this helper only, not the calling test.
    void Close(bool watched) {
        ASSERT_TRUE(current.has_value());
        auto cb = current->onClosed;
        current.reset();
        cb(watched);
    }
    bool refuse = false;  // the screen cannot take the ad
    // One entry per accepted ad in order of showing: true for a rewarded video, false for an
    // interstitial.
    std::vector<bool> shown;
    // Records the calls, not the state, so a repeated show that reached the display would appear
    // as a second true.
    std::vector<bool> bannerCalls;
    // Set from acceptance until Close; tests poll it to learn that an ad is up.
    std::optional<HouseAdRequest> current;
};

class AdsTest : public ::testing::Test {
protected:
    // The network gets its display and a one-second load delay before any test calls Init, which
    // is what starts the loads. The components come from the game object, so the raw pointers kept
    // here own nothing.
    void SetUp() override {
        GameObject* go = engine.CreateObject("ads");
        network = go->AddComponent<LocalAdNetwork>();
        network->display = &display;
        network->houseFish = {"Ryu"};
        network->settings.loadDelay = 1;
        helper = go->AddComponent<AdsMAXHelper>();
        manager = go->AddComponent<AdsMAXManager>();
        IAdNetwork::SetCurrent(network);
    }
    // The current network is static state that outlives the fixture, so it is cleared while the
    // component it points to still exists.
    void TearDown() override { IAdNetwork::SetCurrent(nullptr); }
    // Counts 60 frames to the second and adds a half to round to the nearest frame: 0.6 s gives 36
    // and 10.5 s gives 630, even if the float product lands just under the whole number.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Initialised, with both placements loaded.
    void Ready() {
        // Two seconds cover the one-second load delay with room to spare. A test that changes the
        // fill rate to 0 must call Init itself, since the assertions below need both units loaded.
        manager->Init();
        Run(2);
        ASSERT_TRUE(network->IsReady(AdKind::Rewarded, helper->RewardedAdUnitId));
        ASSERT_TRUE(network->IsReady(AdKind::Interstitial, helper->InterstitialAdUnitId));
    }

    // Declared before the engine, so it is in place before any component exists and is destroyed
    // after the engine.
    reef::testing::ScopedPreferenceStore prefs;
    Engine engine;
    FakeDisplay display;
    LocalAdNetwork* network = nullptr;
    AdsMAXHelper* helper = nullptr;
    AdsMAXManager* manager = nullptr;
};

TEST_F(AdsTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourSecondsAndASuccessResets) {
    // The wait is two to the power of the attempt, held at 64 from the sixth on: attempt 1 gives 2
    // s, 5 gives 32 s, and 9 gives 64 s instead of 512.
    EXPECT_EQ(AdsMAXHelper::RetryDelay(1), 2);
    EXPECT_EQ(AdsMAXHelper::RetryDelay(5), 32);
    EXPECT_EQ(AdsMAXHelper::RetryDelay(6), 64);
    EXPECT_EQ(AdsMAXHelper::RetryDelay(9), 64);
    // Every load fails and is answered without delay, so the gaps between requests are the
    // back-off alone.
    network->settings.fillRate = 0;
    network->settings.loadDelay = 0;
    manager->Init();
    // The moments the interstitial's loads are asked for, over a long run of failures.
    std::vector<double> asked;
    int seen = 0;
    double t = 0;
    const double step = 1.0 / 60;
    // The seven expected waits add up to 190 s, so 260 s of game time holds them all. The request
    // count is compared after each frame, which dates a request to within 1/60 s, well inside the
    // 0.1 s tolerance.
    while (t < 260) {
        engine.Frame(step);
        t += step;
        if (network->loadsAsked(AdKind::Interstitial) != seen) {
            seen = network->loadsAsked(AdKind::Interstitial);
            asked.push_back(t);
        }
    }
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // Seven waits lie between eight requests, hence the one extra.
    ASSERT_GE(asked.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(asked[i + 1] - asked[i], expected[i], 0.1) << "the wait after failure " << i + 1;
    network->settings.fillRate = 1;
    // 65 s is longer than the longest wait, so a pending retry falls due in this stretch and now
    // succeeds.
    engine.RunFrames(60 * 65);
    EXPECT_EQ(helper->interstitialRetryAttempt, 0) << "a load that arrives resets the back-off";
}

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    test::LogCapture log;
    Ready();
    std::vector<bool> answers;
    manager->ShowRewardVideoAds("Revive", [&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(display.shown, std::vector<bool>{true});
    display.Close(false);  // closed early
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the waiting caller hears no at once";
    EXPECT_FALSE(manager->FinishVideoAdsRewardCallback) << "nothing is kept that a later reward could pay";
    EXPECT_TRUE(helper->OnFinishRewardedAds.empty());
    // The next video, watched to the end, pays its own caller once and the first not again.
    Run(2);
    // A separate list for the second caller shows which of the two was paid; the first list must
    // still hold its single false at the end.
    std::vector<bool> second;
    manager->ShowRewardVideoAds("Double_Prize", [&](bool ok) { second.push_back(ok); });
    Run(2.5f);  // a closed video is loaded again only when the next one is asked for
    display.Close(true);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Rewarded ad closed before its end: no reward"));
    // Two videos were closed but only the second earned a reward, so the line appears once.
    EXPECT_EQ(log.CountPart("Rewarded ad received reward"), 1);
}

TEST_F(AdsTest, NothingLoadedAnswersAnInterstitialAtOnceAndARewardedVideoAfterItsWait) {
    test::LogCapture log;
    network->settings.fillRate = 0;
    manager->Init();
    // At 0.6 s the one-second loads have not been answered yet, so neither kind of ad is
    // available.
    Run(0.6f);
    std::vector<bool> inter, video;
    helper->ShowInterstitial([&](bool ok) { inter.push_back(ok); });
    EXPECT_EQ(inter, std::vector<bool>{false});
    manager->ShowRewardVideoAds("Revive", [&](bool ok) { video.push_back(ok); });
    // Brackets the refusal: nothing may be heard 10.5 s after the request, and exactly one false
    // must have arrived by 11.5 s.
    Run(10.5f);
    EXPECT_TRUE(video.empty()) << "a video may still come within the wait";
    Run(1);
    EXPECT_EQ(video, std::vector<bool>{false});
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(log.CountPart("No rewarded video within 10 s"), 1);
}

TEST_F(AdsTest, TheAdsSwitchGrantsRewardsAndClosesInterstitialsAtOnceAndKeepsTheBannerAway) {
    // Set before Init. Ready still passes with the switch off, so the placements load either way
    // and it is the show calls that are cut short.
    prefs.store.SetInt("GameConfig_EnableAds", 0);
    Ready();
    std::vector<bool> got;
    manager->ShowRewardVideoAds("Revive", [&](bool ok) { got.push_back(ok); });
    manager->ShowInterstitialAds([&](bool ok) { got.push_back(ok); });
    manager->ShowBannerAds();
    // Both callers hear true without a frame being run: the reward is granted, and the
    // interstitial's caller can carry on as if the ad had been closed.
    EXPECT_EQ(got, (std::vector<bool>{true, true}));
    EXPECT_TRUE(display.shown.empty());
    EXPECT_TRUE(display.bannerCalls.empty());
}

TEST_F(AdsTest, AClosedInterstitialResetsTheCooldownAndTheBannerShowsOnce) {
    Ready();
    // Starts from a value other than zero, so the zero checked after the close can only come from
    // a reset.
    manager->CooldownIntervalAds = 30;
    std::vector<bool> got;
    manager->ShowInterstitialAds([&](bool ok) { got.push_back(ok); });
    ASSERT_EQ(display.shown, std::vector<bool>{false});
    display.Close(true);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(manager->CooldownIntervalAds, 0);
    manager->ShowBannerAds();
    manager->ShowBannerAds();
    manager->HideBannerAds();
    // Two shows and one hide leave one true and one false: the second show must not reach the
    // display while the banner is up.
    EXPECT_EQ(display.bannerCalls, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, ABannerShownBeforeTheSwitchWentOffIsStillHidden) {
    Ready();
    manager->ShowBannerAds();
    prefs.store.SetInt("GameConfig_EnableAds", 0);
    // Hiding must work with the switch off, or a banner already on screen would be stuck there;
    // only the show that follows is blocked.
    manager->HideBannerAds();
    manager->ShowBannerAds();
    EXPECT_EQ(display.bannerCalls, (std::vector<bool>{true, false})) << "hidden, and not shown again while off";
}

TEST_F(AdsTest, AFinishedInterstitialAndAShownVideoRaiseTheInstallsAdCounters) {
    engine.CreateObject("tracker")->AddComponent<UserPropertiesTracker>();
    Ready();
    struct Case {
        bool rewarded, watched;
        int interstitials, videos;  // the stored counts after the ad
    };
    // The counts are running totals in one store, so the order of the cases matters. The second
    // case is a video closed early: it still lifts videos from 0 to 1, because a video counts when
    // shown, while the interstitials here count when finished.
    const Case cases[] = {{false, true, 1, 0}, {true, false, 1, 1}, {true, true, 1, 2}, {false, true, 2, 2}};
    for (const Case& c : cases) {
        if (c.rewarded) manager->ShowRewardVideoAds("Revive", [](bool) {});
        else manager->ShowInterstitialAds([](bool) {});
        // The loop stops at the first frame with an ad up and gives up after 720 frames, or 12 s,
        // longer than a video's wait for a load.
        for (int frame = 0; frame < 60 * 12 && !display.current; ++frame) engine.RunFrames(1);  // a video may load first
        ASSERT_TRUE(display.current.has_value());
        display.Close(c.watched);
        Run(2);  // the next one loads
        EXPECT_EQ(prefs.store.GetInt("fullads_finish", 0), c.interstitials);
        EXPECT_EQ(prefs.store.GetInt("videoads_show", 0), c.videos);
    }
}

TEST_F(AdsTest, EachAdFlowSendsItsStepsInOrder) {
    struct Case {
        const char* flow;
        float fillRate;
        bool refuse, rewarded, click, watched;
        std::vector<std::string> events;  // "backend:name", engine analytics left out
    };
    const Case cases[] = {
        {"an interstitial clicked and closed", 1, false, false, true, true,
         {"firebase:af_inters_api_called", "appsflyer:af_inters_api_called", "firebase:fullads_show_ready",
          "firebase:fullads_show", "appsflyer:event_interstitial_ad_impression", "firebase:af_inters_displayed",
          "appsflyer:af_inters_displayed", "firebase:ad_impression_revenue", "firebase:fullads_click",
          "appsflyer:event_interstitial_ad_clicked", "firebase:fullads_finish"}},
        {"a rewarded video clicked and watched", 1, false, true, true, true,
         {"firebase:af_rewarded_api_called", "appsflyer:af_rewarded_api_called", "firebase:videoads_show_ready",
          "firebase:af_rewarded_ad_displayed", "appsflyer:af_rewarded_ad_displayed", "firebase:videoads_show",
          "firebase:ad_impression_revenue", "firebase:videoads_click", "appsflyer:event_video_reward_clicked",
          "firebase:videoads_finish"}},
        {"an interstitial with nothing loaded", 0, false, false, false, false, {"firebase:fullads_show_notready"}},
        {"a video with nothing loaded", 0, false, true, false, false, {"firebase:videoads_show_not_ready"}},
        {"an interstitial the screen refuses", 1, true, false, false, false,
         {"firebase:af_inters_api_called", "appsflyer:af_inters_api_called", "firebase:fullads_show_ready",
          "firebase:fullads_show_failed"}},
        {"a video the screen refuses", 1, true, true, false, false,
         {"firebase:af_rewarded_api_called", "appsflyer:af_rewarded_api_called", "firebase:videoads_show_ready",
          "firebase:videoads_show_failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        // Each case has its own engine, network and screen, so no loaded ad or pending callback
        // carries over from the flow before.
        Engine local;
        GameObject* go = local.CreateObject("ads");
        auto* net = go->AddComponent<LocalAdNetwork>();
        FakeDisplay screen;
        screen.refuse = c.refuse;
        net->display = &screen;
        net->houseFish = {"Ryu"};
        net->settings.loadDelay = 1;
        net->settings.fillRate = c.fillRate;
        go->AddComponent<AdsMAXHelper>();
        auto* ads = go->AddComponent<AdsMAXManager>();
        IAdNetwork::SetCurrent(net);
        ads->Init();
        local.RunFrames(120);
        // Recording starts after the loads have had their two seconds, so the journal begins with
        // the steps of the show itself.
        test::RecordingBackends backends;
        // With attribution marked ready its events go straight out and keep their place among the
        // Firebase ones, instead of waiting in the queue.
        AnalyticService::SetIsInitAppFlyerSuccess(true);
        if (c.rewarded) ads->ShowRewardVideoAds("Revive", [](bool) {});
        else ads->ShowInterstitialAds([](bool) {});
        // With nothing loaded or a refusing screen there is no current ad, so the click and the
        // close are skipped. A click comes before the close, as the expected order requires.
        if (screen.current) {
            if (c.click) screen.current->onClicked();
            screen.Close(c.watched);
        }
        std::vector<std::string> got;
        for (const test::Received& r : backends.journal)
            if (r.backend != "engine" && !r.isProperty) got.push_back(r.backend + ":" + r.name);
        EXPECT_EQ(got, c.events);
        // Runs past the video's wait so its callback is answered while the local engine still
        // exists. The events were compared already, so what this sends does not count.
        local.RunFrames(60 * 12);  // a video with nothing loaded gives up
        // The local network dies with its engine at the end of the pass, so the fixture's network
        // is made current again first.
        IAdNetwork::SetCurrent(network);
    }
}

TEST(AdSettingsTest, KeysAndUnitsMustHaveTheirFormsOrTheDefaultsStay) {
    test::LogCapture log;
    const std::string key(86, 'a');
    struct Case {
        const char* name;
        std::string value;
        bool kept;
    };
    // An SDK key passes with 86 characters and fails with 87, or with 86 when one is an
    // exclamation mark. A unit passes as 16 lowercase hex digits and fails in capitals or as plain
    // words.
    const Case cases[] = {{"ads_sdk_key", key, true},
                          {"ads_sdk_key", key + "b", false},
                          {"ads_sdk_key", std::string(85, 'a') + "!", false},
                          {"ads_rewarded_unit", "0123456789abcdef", true},
                          {"ads_rewarded_unit", "0123456789ABCDEF", false},
                          {"ads_rewarded_unit", "reefclash-reward", false}};
    for (const Case& c : cases) {
        // Only the setting under test gets a value; the other names read as empty text.
        AdSettings s = AdSettings::Read([&](std::string_view n) { return n == c.name ? c.value : std::string(); });
        const std::string& used = std::string(c.name) == "ads_sdk_key" ? s.sdkKey : s.rewardedUnit;
        EXPECT_EQ(used == c.value, c.kept) << c.name << " " << c.value;
    }
    EXPECT_FALSE(log.Contains(key)) << "the key's value is never logged";
    AdSettings q = AdSettings::Read([](std::string_view n) {
        return n == "ads_fill_rate" ? std::string("1.5") : n == "ads_load_delay" ? std::string("3") : std::string();
    });
    EXPECT_EQ(q.fillRate, 1) << "out of range: the default";
    EXPECT_EQ(q.loadDelay, 3);
}

TEST(AdsRevenueTest, TheBatchDayCheckCountsFromTheStoredDaysMidnight) {
    const long long now = 1'798'000'000;  // a fixed moment
    std::string today = AdsMAXHelper::TimeText(now);
    std::string yesterday = AdsMAXHelper::TimeText(now - 86'400);
    // An empty stored day is not due, while text that cannot be read as a date is. Between them, a
    // stamp of this very moment is not due at an interval of 1, and one 86,400 s older is.
    EXPECT_FALSE(AdsMAXHelper::IsDayDue("", 1, now));
    EXPECT_FALSE(AdsMAXHelper::IsDayDue(today, 1, now));
    EXPECT_TRUE(AdsMAXHelper::IsDayDue(yesterday, 1, now));
    EXPECT_TRUE(AdsMAXHelper::IsDayDue("not a date", 1, now));
}

}  // namespace
}  // namespace reef

// The boot against a remote-configuration server on loopback: whatever the server
// does, the boot completes with the right record, and never waits longer than it must.
#include <gtest/gtest.h>

#include <chrono>

#include "flow/GameService.h"
#include "services/remoteconfig/FirebaseManager.h"
#include "support/HeadlessGame.h"
#include "support/TestHttpServer.h"

namespace reef {
namespace {

using test::HeadlessGame;
using test::HeadlessGameOptions;

bool BootDone() { return GameService::Instance()->bootFinished(); }

struct Boot {
    FirebaseConfig record;
    double wallSeconds = 0;
    std::string stored;
};

Boot RunBoot(const std::string& url, MemoryPreferenceStore& store, bool online = true) {
    HeadlessGameOptions options;
    options.remoteConfigUrl = url;
    options.online = online;
    options.realtime = true;
    options.store = &store;
    auto start = std::chrono::steady_clock::now();
    HeadlessGame game(options);
    EXPECT_TRUE(game.RunUntil(BootDone, 60 * 20));
    Boot boot;
    boot.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    boot.record = GameService::Session().FirebaseRemoteConfig;
    boot.stored = store.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL);
    return boot;
}

TEST(BootRemoteConfig, AnAnswerArrivingAtOnceIsUsedForThisRunAndStored) {
    test::TestHttpServer server([](const std::string&) {
        return test::TestHttpAnswer{200, R"({"AB_Revive": false, "offerInfo": {"sessions": [3, 6], "stepOutSession": 2}})"};
    });
    MemoryPreferenceStore store;
    Boot boot = RunBoot(server.url("/config"), store);
    EXPECT_FALSE(boot.record.AB_Revive);
    EXPECT_EQ(boot.record.offerInfo.sessions, (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(boot.record.offerInfo.stepOutSession, 2);
    EXPECT_EQ(boot.record.AdsInterval, 20) << "members the server left out keep their defaults";
    EXPECT_LT(boot.wallSeconds, 4.0) << "the boot goes on as soon as the fetch is in";
    EXPECT_NE(boot.stored.find("AB_Revive"), std::string::npos);
}

TEST(BootRemoteConfig, BadOrMissingAnswersFallBackToTheBuiltInTextWithoutWaiting) {
    struct Case {
        const char* name;
        test::TestHttpAnswer answer;
    } cases[] = {
        {"garbage", {200, "<html>oops</html>"}},
        {"server error", {503, "{}"}},
        {"dropped", {0, "", 0, true}},
        // Past the JSON nesting limit; 150,000 deep (300 KB, under the size cap) used to
        // kill the game with SIGSEGV.
        {"nested one level past the limit", {200, R"({"a":)" + std::string(64, '[') + std::string(64, ']') + "}"}},
        {"nested 150,000 deep", {200, R"({"a":)" + std::string(149999, '[') + std::string(149999, ']') + "}"}},
    };
    for (const Case& c : cases) {
        test::TestHttpServer server([&](const std::string&) { return c.answer; });
        MemoryPreferenceStore store;
        Boot boot = RunBoot(server.url("/config"), store);
        EXPECT_GT(boot.record.max_camera_zoom, 0) << c.name << ": the built-in text gives the zoom values";
        EXPECT_EQ(boot.record.sessionTutorial.FishId.size(), 3u) << c.name;
        EXPECT_LT(boot.wallSeconds, 4.0) << c.name << ": an ended fetch is not waited for";
        EXPECT_TRUE(boot.stored.empty()) << c.name << ": nothing new is stored";
    }
}

TEST(BootRemoteConfig, AnInjectionAttemptStaysInsideItsOwnValue) {
    test::TestHttpServer server([](const std::string&) {
        return test::TestHttpAnswer{200, R"({"AppId": "1\",\"AB_Matching\":true,\"AppId2\":\"", "AdsFirstShow": 5})"};
    });
    MemoryPreferenceStore store;
    Boot boot = RunBoot(server.url("/config"), store);
    EXPECT_FALSE(boot.record.AB_Matching);
    EXPECT_EQ(boot.record.AdsFirstShow, 5);
    EXPECT_EQ(boot.record.AppId, R"(1","AB_Matching":true,"AppId2":")");
}

TEST(BootRemoteConfig, ASlowServerIsGivenUpOnAfterFiveSecondsAndTheStoredTextSurvives) {
    MemoryPreferenceStore store;
    {
        test::TestHttpServer fast([](const std::string&) { return test::TestHttpAnswer{200, R"({"AdsInterval": 33})"}; });
        EXPECT_EQ(RunBoot(fast.url("/config"), store).record.AdsInterval, 33);
    }
    // The next start: the server is slow; the boot goes on with what the last run stored.
    test::TestHttpServer slow([](const std::string&) { return test::TestHttpAnswer{200, R"({"AdsInterval": 44})", 7000}; });
    Boot boot = RunBoot(slow.url("/config"), store);
    EXPECT_EQ(boot.record.AdsInterval, 33);
    EXPECT_GE(boot.wallSeconds, 5.0);
    EXPECT_LT(boot.wallSeconds, 9.0);
}

// Remote values that break the rules of the delivered text: before, they were stored
// and used (the next match started with fish "nope", the zoom was 0). Each is dropped
// with a log line; the rest of the answer still counts, and the game plays on the
// built-in values, this run and the next.
TEST(BootRemoteConfig, ABadRemoteValueIsDroppedAndTheRestOfTheAnswerUsed) {
    struct Case {
        const char* name;
        const char* answer;
        const char* dropped;
    } cases[] = {
        {"an unknown tutorial fish", R"({"sessionTutorial": {"FishId": ["nope", "Iron"], "BladeId": ["Ryu", "Iron"]}, "AdsInterval": 33})",
         "sessionTutorial"},
        {"an unknown tutorial blade", R"({"sessionTutorial": {"FishId": ["Ryu", "Iron"], "BladeId": ["Ryu", "nope"]}, "AdsInterval": 33})",
         "sessionTutorial"},
        {"no zoom limit", R"({"max_camera_zoom": 0, "AdsInterval": 33})", "max_camera_zoom"},
        {"a negative zoom start", R"({"start_camera_zoom_scale": -1.5, "AdsInterval": 33})", "start_camera_zoom_scale"},
        {"a negative zoom slope", R"({"camera_zoom_multiplier": -3, "AdsInterval": 33})", "camera_zoom_multiplier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{200, c.answer}; });
        MemoryPreferenceStore store;
        for (int run = 0; run < 2; ++run) {  // the fetching run, then the next start on the stored text
            SCOPED_TRACE(run == 0 ? "fetching run" : "next start");
            HeadlessGameOptions options;
            options.remoteConfigUrl = run == 0 ? server.url("/config") : std::string();
            options.online = true;
            options.realtime = run == 0;
            options.store = &store;
            HeadlessGame game(options);
            ASSERT_TRUE(game.RunUntil(BootDone, 60 * 20));
            const FirebaseConfig& record = GameService::Session().FirebaseRemoteConfig;
            EXPECT_EQ(record.AdsInterval, 33) << "the rest of the answer is used";
            EXPECT_GT(record.camera_zoom_multiplier, 0);
            EXPECT_GT(record.start_camera_zoom_scale, 0);
            EXPECT_GT(record.max_camera_zoom, 0);
            // The built-in script: "Ryu" for the first match, "Iron" for the second.
            EXPECT_EQ(GameService::Session().CurrentSession.FishId, run == 0 ? "Ryu" : "Iron")
                << "the match plays a fish of the tables";
            EXPECT_NE(GameService::Session().CurrentSession.BladeId, "nope");
            if (run == 0) EXPECT_TRUE(game.Logged(std::string("the value of ") + c.dropped + " is not usable"));
            std::string stored = store.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL);
            EXPECT_EQ(stored.find(c.dropped), std::string::npos) << stored;
            EXPECT_NE(stored.find("AdsInterval"), std::string::npos) << stored;
        }
    }
}

TEST(BootRemoteConfig, OfflineTheBootDoesNotWaitForTheServer) {
    test::TestHttpServer slow([](const std::string&) { return test::TestHttpAnswer{200, "{}", 3000}; });
    MemoryPreferenceStore store;
    Boot boot = RunBoot(slow.url("/config"), store, /*online=*/false);
    EXPECT_LT(boot.wallSeconds, 4.0);
    EXPECT_GT(boot.record.max_camera_zoom, 0);
}

}  // namespace
}  // namespace reef

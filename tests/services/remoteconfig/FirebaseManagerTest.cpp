/*
 * Runs the remote configuration component from its start to the parsed record, with a real HTTP
 * client, a local test server and an in-memory preference store. A typical test prepares the
 * built-in text, the stored text or a server answer, calls Start, and runs engine frames until the
 * fetch has ended. The outcome is then read in up to three places: the component's flags, the text
 * stored under CONFIG_FIREBASE_LOCAL, and the captured log. The store, the HTTP client and the
 * content root are process-wide settings, so the fixture installs them before a test and takes
 * them back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/DoOnMainThread.h"
#include "data/ContentFiles.h"
#include "data/GameConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "services/remoteconfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"

namespace reef {

namespace {

// The fixture's engine, store, HTTP client and log live for one test. Tests with a table of cases
// therefore clear the log and destroy the component themselves between cases.
class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The folder starts without a configuration file, so a test that wants a built-in
        // text has to write one.
        contentDir_ = std::filesystem::temp_directory_path() / ("reef-fm-" + std::to_string(::getpid()));
        std::filesystem::create_directories(contentDir_ / "configs");
        Resources::SetRoot(contentDir_.string());
        PreferenceStore::SetCurrent(&store_);
        HttpClient::SetCurrent(&http_);
        DoOnMainThread::Initial();
    }
    // TearDown runs before the fixture's members are destroyed, so the global pointers are cleared
    // while the store and the client still exist. The content root goes back to the source folder
    // before the temporary one is deleted.
    void TearDown() override {
        PreferenceStore::SetCurrent(nullptr);
        HttpClient::SetCurrent(nullptr);
        Resources::SetRoot(REEF_SOURCE_CONTENT_DIR);
        std::filesystem::remove_all(contentDir_);
    }

    void WriteBuiltIn(const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // text is on disk before the component can look for it.
        std::ofstream(contentDir_ / "configs" / "firebaseconfig.json") << text;
    }

    // Leaves the component created and Init called, but runs no frame; the caller has to run
    // frames before it looks at the flags. The engine owns the returned component, and a test that
    // starts a second one destroys the first.
    FirebaseManager* Start(const std::string& url) {
        auto* fm = engine_.CreateObject("[@FirebaseManager]")->AddComponent<FirebaseManager>();
        fm->remoteConfigUrl = url;
        // A short limit, well inside the 15 seconds that RunUntilFetchEnded waits, so a server
        // that stays silent ends as a failed fetch and not as a test that gave up.
        fm->fetchOptions.totalTimeoutMs = 1500;
        fm->Init();
        return fm;
    }

    // Alternates single frames with short sleeps: the frames let the component move on, and the
    // sleeps give the server and the transfer real time to work. A fetch that does not end within
    // 15 seconds fails the assertion, which returns from this helper only and not from the calling
    // test.
    void RunUntilFetchEnded(FirebaseManager* fm) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!fm->isFetchEnded && std::chrono::steady_clock::now() < deadline) {
            engine_.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(fm->isFetchEnded);
    }

    bool Logged(const std::string& text) const { return log_.ContainsPart(text); }

    std::filesystem::path contentDir_;
    Engine engine_;
    MemoryPreferenceStore store_;
    CurlHttpClient http_;
    test::LogCapture log_;
};

// Without an address both "ended" flags are still set, so code that waits for them goes on, while
// isInitialized stays false. Two frames are enough because no transfer takes place.
TEST_F(FirebaseManagerTest, WithoutAnAddressTheBuiltInTextIsUsedAndNothingWaits) {
    WriteBuiltIn(R"({"AdsInterval": 25})");
    FirebaseManager* fm = Start("");
    engine_.RunFrames(2);
    EXPECT_TRUE(fm->isDependencyCheckEnded);
    EXPECT_TRUE(fm->isFetchEnded);
    EXPECT_FALSE(fm->isInitialized);
    EXPECT_TRUE(Logged("No remote configuration address is set"));
    EXPECT_EQ(fm->ParseConfig<FirebaseConfig>().AdsInterval, 25);
}

// A plain http address on an outside host is refused before any fetch. The component then reports
// a dependency failure, but still marks the fetch as ended.
TEST_F(FirebaseManagerTest, AnAddressThatIsNotAllowedIsAnUnavailableClient) {
    FirebaseManager* fm = Start("http://config.example.org/remote");
    engine_.RunFrames(2);
    EXPECT_FALSE(fm->isInitialized);
    EXPECT_TRUE(fm->isFetchEnded);
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableInvalid"));
}

// Neither WriteBuiltIn nor the store is used here, so the values come from the record's own
// defaults: an interval of 20 and the session list 5, 9, 12, 15.
TEST_F(FirebaseManagerTest, NoStoredTextAndNoResourceGivesDefaults) {
    FirebaseManager* fm = Start("");
    engine_.RunFrames(2);
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(c.AdsInterval, 20);
    EXPECT_EQ(c.offerInfo.sessions, (std::vector<int32_t>{5, 9, 12, 15}));
}

// Follows one good answer through to the store and the record. The members keep the order of the
// answer, and nothing the server did not send is added to the stored text; AppId gets its default
// only when the text is parsed.
TEST_F(FirebaseManagerTest, ASuccessfulFetchStoresExactlyTheRemoteMembersInOrder) {
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, R"({"AdsInterval": 30, "AB_Offer": true})"}; });
    FirebaseManager* fm = Start(server.url("/config"));
    RunUntilFetchEnded(fm);
    EXPECT_TRUE(fm->isInitialized);
    EXPECT_TRUE(fm->isRemoteConfigFetchComplete);
    EXPECT_TRUE(FirebaseManager::isFirebaseAnalyticInitSuccess);
    // The answer has spaces after its colons and comma and the stored text has none: the values
    // are written out again, not copied byte for byte.
    EXPECT_EQ(store_.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL), R"({"AdsInterval":30,"AB_Offer":true})");
    ASSERT_NE(store_.Flushed(FirebaseManager::CONFIG_FIREBASE_LOCAL), nullptr) << "the text is flushed at once";
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(c.AdsInterval, 30);
    EXPECT_TRUE(c.AB_Offer);
    EXPECT_EQ(c.AppId, kDefaultStoreAppId);
    EXPECT_TRUE(Logged("[RemoteConfig] Fetch completed successfully!"));
}

// Lists are replaced as a whole and not merged by position: [3] over the default 5, 9, 12, 15
// gives just 3, not 3, 9, 12, 15.
TEST_F(FirebaseManagerTest, ARemoteListReplacesTheDefaultList) {
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, R"({"offerInfo": {"sessions": [3]}})"}; });
    FirebaseManager* fm = Start(server.url("/config"));
    RunUntilFetchEnded(fm);
    EXPECT_EQ(fm->ParseConfig<FirebaseConfig>().offerInfo.sessions, std::vector<int32_t>{3});
}

// Covers answers that are not JSON, JSON that is not an object, HTTP error statuses, and text
// nested too deep. In each case the fetch ends without being marked complete, and the text stored
// earlier stays in use.
TEST_F(FirebaseManagerTest, FailedFetchesKeepTheStoredText) {
    // The object counts as the first level, so depth - 1 arrays go inside it. For 65 that is 64
    // opening and 64 closing brackets plus 6 other characters, the 134 bytes named in the log
    // line; for 150000 it is 2 * 149999 + 6 = 300004.
    auto nested = [](int depth) { return R"({"a":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; };
    struct Case {
        int status;
        std::string body;
        const char* logged;
    } cases[] = {
        {200, "garbage, not json", "[RemoteConfig] Fetch failed for unknown reason"},
        {200, "[1, 2, 3]", "[RemoteConfig] Fetch failed for unknown reason"},
        {500, "{}", "[RemoteConfig] Fetch encountered an error."},
        {429, "{}", "[RemoteConfig] Fetch throttled until "},
        // Nested past the JSON limit; 150,000 deep (300 KB) used to crash the game.
        {200, nested(65), "[RemoteConfig] The answer (134 bytes) cannot be used: the text nests arrays and objects deeper than 64 levels"},
        {200, nested(150000), "[RemoteConfig] The answer (300004 bytes) cannot be used: the text nests arrays and objects deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier case could satisfy the check of a later one,
        // as several cases share the same message.
        log_.Clear();
        store_.SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval": 44})");
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{c.status, c.body}; });
        FirebaseManager* fm = Start(server.url("/config"));
        RunUntilFetchEnded(fm);
        EXPECT_TRUE(Logged(c.logged)) << c.body.substr(0, 80);
        EXPECT_FALSE(fm->isRemoteConfigFetchComplete);
        // The space after the colon matters: a text that had been parsed and written again would
        // have lost it, so this shows that the stored text was not touched at all.
        EXPECT_EQ(store_.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL), R"({"AdsInterval": 44})");
        EXPECT_EQ(fm->ParseConfig<FirebaseConfig>().AdsInterval, 44);
        // Ends this case's component before the next Start adds another one to the same engine.
        engine_.DestroyImmediate(&fm->gameObject());
    }
}

// The log gets the answer's size and the names of the values taken, never the body:
// a large answer used to become one log line of a megabyte.
TEST_F(FirebaseManagerTest, TheLogNamesTheSizeAndTheValuesTakenNotTheAnswer) {
    // The stored text is the answer written again, member by member.
    auto size = [](const std::string& body) { return std::to_string(nlohmann::ordered_json::parse(body).dump().size()); };
    // Builds {"k0":0,"k1":1,...} with 10,000 members, and beside it the list of the first 24
    // names, "k0, k1, ... k23", as the log is expected to show it. The remaining 10000 - 24 = 9976
    // names appear only as a number.
    std::string manyValues = "{", first24;
    for (int i = 0; i < 10000; ++i) {
        manyValues += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
        if (i < 24) first24 += (i ? ", k" : "k") + std::to_string(i);
    }
    manyValues += "}";
    // One huge value under a short name: the names fit in the log line, and a run of x there could
    // only come from the value.
    const std::string big = R"({"AppId": ")" + std::string(900000, 'x') + R"(", "AdsInterval": 31})";
    // Here the name itself is the long part. The log is expected to cut it to 48 characters and
    // three dots, so the longer run of n searched for below must not appear.
    const std::string longName = R"({")" + std::string(5000, 'n') + R"(": 1})";
    struct Case {
        const char* name;
        std::string body;
        std::string line;    // the one line about the values taken
        const char* absent;  // a piece of the body that must not be logged
    } cases[] = {
        {"one value of 900 KB", big, "ShowAllConfigs::: " + size(big) + " bytes, 2 values: AppId, AdsInterval",
         "xxxxxxxxxxxxxxxxxxxx"},
        {"10,000 values", manyValues,
         "ShowAllConfigs::: " + size(manyValues) + " bytes, 10000 values: " + first24 + " and 9976 more", "k9999"},
        {"a 5,000-character value name", longName,
         "ShowAllConfigs::: " + size(longName) + " bytes, 1 value: " + std::string(48, 'n') + "...",
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{200, c.body}; });
        FirebaseManager* fm = Start(server.url("/config"));
        RunUntilFetchEnded(fm);
        EXPECT_TRUE(fm->isRemoteConfigFetchComplete) << c.name;
        // Looks at the whole captured log and not just the summary line, so a body written out by
        // some other message is found too. Failure texts are cut to 120 characters to keep the
        // test's own output short.
        for (const auto& l : log_.lines) {
            EXPECT_LT(l.text.size(), 2000u) << c.name << ": " << l.text.substr(0, 120);
            EXPECT_EQ(l.text.find(c.absent), std::string::npos) << c.name << ": " << l.text.substr(0, 120);
        }
        // Exactly one line at Info level: a summary logged twice fails as well as a missing one.
        EXPECT_EQ(log_.Count(LogLevel::Info, c.line), 1) << c.name;
        // The size helper returns text for use in the log lines, hence the conversion back to a
        // number. The shortening applies to the log alone; the store holds every byte of the
        // rewritten answer.
        EXPECT_EQ(store_.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL).size(), std::stoul(size(c.body)))
            << c.name << ": the whole answer is still kept";
        engine_.DestroyImmediate(&fm->gameObject());
    }
}

// Guards the way the stored text is put together: quotes inside a value have to be escaped again
// when it is written, or the value's content would be read back as members of its own.
TEST_F(FirebaseManagerTest, ARemoteValueCannotInjectOtherMembers) {
    // A text value crafted to close itself and open another member.
    test::TestHttpServer server([](const std::string&) {
        // Once unescaped, the value of AppId is 1","AB_Offer":true,"x":" and pasted between bare
        // quotes it would close the string and switch AB_Offer on.
        return test::TestHttpAnswer{200, R"({"AppId": "1\",\"AB_Offer\":true,\"x\":\"", "AdsInterval": 31})"};
    });
    FirebaseManager* fm = Start(server.url("/config"));
    RunUntilFetchEnded(fm);
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_FALSE(c.AB_Offer);
    EXPECT_EQ(c.AppId, R"(1","AB_Offer":true,"x":")");
    EXPECT_EQ(c.AdsInterval, 31);
    nlohmann::json stored = nlohmann::json::parse(store_.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL));
    // Two members were sent, so two must be stored; an AB_Offer or x that had slipped out of the
    // string would raise the count.
    EXPECT_EQ(stored.size(), 2u);
}

// The texts are tried in order, stored before built-in: 50 wins over 25. The second half shows
// that the order is not a chain of fallbacks for text that cannot be parsed.
TEST_F(FirebaseManagerTest, StoredTextWinsOverTheBuiltInOneAndABadStoredTextGivesDefaults) {
    WriteBuiltIn(R"({"AdsInterval": 25})");
    store_.SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval": 50})");
    FirebaseManager* fm = Start("");
    engine_.RunFrames(2);
    EXPECT_EQ(fm->ParseConfig<FirebaseConfig>().AdsInterval, 50);
    engine_.DestroyImmediate(&fm->gameObject());

    // The closing brace is missing, so the text is no valid JSON although its one member is
    // complete.
    store_.SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AppId": 12345)");  // cut off
    fm = Start("");
    engine_.RunFrames(2);
    // The result is the record's default of 20, not the built-in 25: a stored text that fails to
    // parse is not replaced by the built-in one.
    EXPECT_EQ(fm->ParseConfig<FirebaseConfig>().AdsInterval, 20);
    EXPECT_TRUE(Logged("ParseConfig: error: "));
}

TEST_F(FirebaseManagerTest, TheGamesRecordParsesFromTheBuiltInTextWithUsableZoom) {
    // Leaves the temporary folder that SetUp chose and reads the game's own content, so this test
    // fails when the delivered file itself loses a usable zoom value or its tutorial fish.
    Resources::SetRoot(REEF_SOURCE_CONTENT_DIR);
    FirebaseManager* fm = Start("");
    engine_.RunFrames(2);
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_GT(c.camera_zoom_multiplier, 0);
    EXPECT_GT(c.start_camera_zoom_scale, 0);
    EXPECT_GT(c.max_camera_zoom, 0);
    EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
}

// A wrong type costs only the member it belongs to. AB_Revive arrives as the text "yes" and stays
// at its default of true, while the number beside it and the nested offerInfo values are taken.
TEST_F(FirebaseManagerTest, RemoteValuesOfTheWrongTypeKeepTheirDefaults) {
    test::TestHttpServer server([](const std::string&) {
        return test::TestHttpAnswer{200, R"({"AB_Revive": "yes", "AdsInterval": 45, "offerInfo": {"sessions": [3, 6], "stepOutSession": 2}})"};
    });
    FirebaseManager* fm = Start(server.url("/config"));
    RunUntilFetchEnded(fm);
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_TRUE(c.AB_Revive);
    EXPECT_EQ(c.AdsInterval, 45);
    EXPECT_EQ(c.offerInfo.sessions, (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(c.offerInfo.stepOutSession, 2);
}

// Remote values are held to the rules of the delivered text (zoom positive, tutorial ids
// in the fish table): a bad value is left out of the stored text with a log line, the
// rest of the answer is kept, and the parsed record has the built-in value in its place.
// Before, every one of these was stored and used (the next match started with "nope").
TEST_F(FirebaseManagerTest, ARemoteValueThatBreaksARuleIsDroppedAndTheRestOfTheAnswerKept) {
    struct Case {
        const char* name;
        const char* answer;
        const char* dropped;  // the key left out
        const char* kept;     // a key stored
        // Looks at the parsed record, where the dropped member must show the built-in value and
        // its neighbour the remote one.
        std::function<void(const FirebaseConfig&)> check;
    } cases[] = {
        {"zoom limit 0", R"({"max_camera_zoom": 0, "AdsInterval": 33})", "max_camera_zoom", "AdsInterval",
         [](const FirebaseConfig& c) {
             EXPECT_FLOAT_EQ(c.max_camera_zoom, 1.6f);
             EXPECT_EQ(c.AdsInterval, 33);
         }},
        {"negative zoom slope", R"({"camera_zoom_multiplier": -2, "AB_Offer": true})", "camera_zoom_multiplier", "AB_Offer",
         [](const FirebaseConfig& c) {
             EXPECT_FLOAT_EQ(c.camera_zoom_multiplier, 1.0f);
             EXPECT_TRUE(c.AB_Offer);
         }},
        {"zoom start of the wrong type", R"({"start_camera_zoom_scale": "wide", "AdsFirstShow": 4})",
         "start_camera_zoom_scale", "AdsFirstShow",
         [](const FirebaseConfig& c) {
             EXPECT_FLOAT_EQ(c.start_camera_zoom_scale, 1.1f);
             EXPECT_EQ(c.AdsFirstShow, 4);
         }},
        {"a tutorial fish that does not exist",
         R"({"sessionTutorial": {"FishId": ["nope"], "BladeId": ["Ryu"]}, "AdsInterval": 41})", "sessionTutorial",
         "AdsInterval",
         [](const FirebaseConfig& c) {
             EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
             EXPECT_EQ(c.AdsInterval, 41);
         }},
        {"a tutorial blade that does not exist",
         R"({"sessionTutorial": {"FishId": ["Ryu", "Iron"], "BladeId": ["Ryu", "nope"]}, "EnableRating": true})",
         "sessionTutorial", "EnableRating",
         [](const FirebaseConfig& c) {
             // The member is dropped as a whole, not entry by entry: one unknown blade discards
             // the valid "Ryu" and both fish too, and the second blade is the built-in "Iron".
             EXPECT_EQ(c.sessionTutorial.BladeId[1], "Iron");
             EXPECT_TRUE(c.EnableRating);
         }},
    };
    // The delivered text is copied into the test's folder so that a dropped value has a real
    // built-in value to fall back on, such as 1.6 for max_camera_zoom.
    std::optional<std::string> builtIn = ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(builtIn);
    WriteBuiltIn(*builtIn);
    // The tutorial ids are checked against the fish table, so the tables have to be loaded before
    // the first answer arrives.
    GameConfigManager::Instance()->LoadDeliveredTables(REEF_SOURCE_CONTENT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        // Starts each case with an empty store; otherwise the text of the previous case could
        // decide which keys are found below.
        store_.DeleteKey(FirebaseManager::CONFIG_FIREBASE_LOCAL);
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{200, c.answer}; });
        FirebaseManager* fm = Start(server.url("/config"));
        RunUntilFetchEnded(fm);
        EXPECT_TRUE(fm->isRemoteConfigFetchComplete);
        nlohmann::json stored = nlohmann::json::parse(store_.GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL));
        EXPECT_FALSE(stored.contains(c.dropped)) << stored.dump();
        EXPECT_TRUE(stored.contains(c.kept)) << stored.dump();
        EXPECT_TRUE(Logged(std::string("the value of ") + c.dropped + " is not usable"));
        c.check(fm->ParseConfig<FirebaseConfig>());
        engine_.DestroyImmediate(&fm->gameObject());
    }
}

// A text stored before the rules (an older build) is held to them when it is parsed.
TEST_F(FirebaseManagerTest, AStoredTextWithBadValuesGivesTheBuiltInOnesInTheirPlace) {
    std::optional<std::string> builtIn = ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(builtIn);
    WriteBuiltIn(*builtIn);
    GameConfigManager::Instance()->LoadDeliveredTables(REEF_SOURCE_CONTENT_DIR);
    // Zero and negative zoom values both break the rule, as the value has to be above zero. The
    // interval of 50 is valid and must survive beside the three bad members.
    store_.SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL,
                     R"({"max_camera_zoom": -1, "camera_zoom_multiplier": 0, "sessionTutorial": {"FishId": ["nope"]},
                         "AdsInterval": 50})");
    FirebaseManager* fm = Start("");
    engine_.RunFrames(2);
    FirebaseConfig c = fm->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(c.AdsInterval, 50);
    EXPECT_FLOAT_EQ(c.max_camera_zoom, 1.6f);
    EXPECT_FLOAT_EQ(c.camera_zoom_multiplier, 1.0f);
    EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
    EXPECT_TRUE(Logged("sessionTutorial.FishId[0]: \"nope\" is not a fish"));
    EXPECT_TRUE(Logged("max_camera_zoom: must be positive (found -1)"));
}

TEST_F(FirebaseManagerTest, AServerThatNeverAnswersEndsTheFetchAtTheTimeOut) {
    // The third field holds the answer back far longer than the 1500 ms set in Start, so the
    // client has to end the fetch on its own.
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, "{}", 20000}; });
    FirebaseManager* fm = Start(server.url("/config"));
    RunUntilFetchEnded(fm);
    EXPECT_FALSE(fm->isRemoteConfigFetchComplete);
    EXPECT_TRUE(Logged("[RemoteConfig] Fetch encountered an error."));
}

}  // namespace
}  // namespace reef

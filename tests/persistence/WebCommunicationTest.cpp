/*
 * Drives the bridge between the game and its host page, first against a recording page and then
 * against the local host. Requests leave as a function name with an argument, and answers come
 * back through a handler as a method name with a text, so a test sets the timing by answering
 * between frames. A load has to be started before its answers count, and the record's answer ends
 * it. How the load ended then decides whether saves go out or are held. The tests share the
 * fixture's engine, and those with several cases replace it for each case so that no state carries
 * over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PersistenceFixture.h"
#include "persistence/LocalHostPage.h"
#include "persistence/Settings.h"
#include "persistence/WebCommunication.h"
#include "platform/system/Crypto.h"
#include "platform/system/HostPage.h"
#include "platform/system/Resources.h"
#include "services/screen/SystemHelper.h"

namespace reef {
namespace {

using test::LogCapture;

// A page that records what it is asked and answers when the test says so.
class FakePage final : public HostPage {
public:
    // Kept in call order with arguments. Tests clear it before the step they examine, so earlier
    // calls such as the load request do not count.
    std::vector<std::pair<std::string, std::string>> calls;
    std::map<std::string, std::string> results;  // immediate results by function
    // Holds what the bridge last set here. It is empty before a bridge attaches and again once the
    // bridge has let this page go.
    AnswerHandler handler;

    std::string Call(std::string_view function, std::string_view argument) override {
        calls.emplace_back(std::string(function), std::string(argument));
        auto it = results.find(std::string(function));
        // A function without a prepared result returns empty text, so only tests that look at a
        // return value need to fill the results.
        return it == results.end() ? std::string() : it->second;
    }
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }

    // Runs the bridge's handler before returning, so its effects can be checked on the next line.
    // Without a handler the answer is dropped.
    void Answer(std::string_view method, std::string_view text = {}) {
        if (handler) handler(method, text);
    }
    int Count(std::string_view function) const {
        int n = 0;
        // Each comparison adds 1 when the names match and 0 otherwise.
        for (const auto& c : calls) n += c.first == function;
        return n;
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.first);
        return out;
    }
    std::optional<std::string> LastArgument(std::string_view function) const {
        // Searches from the newest call backwards. No value means the function was not called,
        // which differs from a call with an empty argument; callers that dereference the result
        // rely on the call having been made.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->first == function) return it->second;
        return std::nullopt;
    }
};

constexpr const char* kRequest = "JSLibRequestDataFromFacebook";
// A value the logs must never show (a record holds the player's name).
constexpr const char* kPrivate = "Private-Name-7731";

class WebCommunicationTest : public testing::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // The base SetUp has to run first, since the engine that holds the new component is used
        // here.
        web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
        web->Attach(&page);
    }
    void TearDown() override {
        web = nullptr;
        PersistenceTest::TearDown();
    }

    // The coroutine runs up to its first wait at once, so the first request has already reached
    // the page when this returns.
    void StartLoad() { web->StartCoroutine(web->LoadData()); }
    // Loads with the host answering both texts at once.
    void LoadWith(const std::string& cache, const std::string& user) {
        // The cache has to be answered before the record, because the record ends the load. The
        // frame afterwards lets the waiting coroutine notice that it can finish.
        StartLoad();
        page.Answer("OnStringCacheResponse", cache);
        page.Answer("OnUserDataResponse", user);
        engine->RunFrames(1);
        ASSERT_TRUE(web->isLoadDataCompleted());
    }
    // Lets the load give up: the host never answers.
    void LoadUnanswered() {
        StartLoad();
        // Four requests 5 seconds apart are given up at 20 seconds, so 21 leaves one second to
        // spare.
        engine->RunGameSeconds(21);
        ASSERT_TRUE(web->isLoadDataCompleted());
    }
    bool Logged(const LogCapture& log, std::string_view part) const { return log.ContainsPart(part); }

    FakePage page;
    FakePage other;  // a second page; outlives the bridge, as a page does
    // Points to a component that lives in the engine. A test that replaces the engine must fetch a
    // new bridge before using this again.
    WebCommunication* web = nullptr;
};

TEST_F(WebCommunicationTest, LoadTakesBothTextsFromTheHost) {
    UserData record;
    // The name goes through the whole load, so the check at the end would find it in any log line
    // that quoted the record.
    record.PlayerName = kPrivate;
    LogCapture log;
    StartLoad();
    EXPECT_EQ(page.Count(kRequest), 1);
    EXPECT_FALSE(web->isLoadDataCompleted());
    page.Answer("OnStringCacheResponse", R"({"IS_RATED":"1","FISH_OFFERED":"nemo:gold"})");
    EXPECT_FALSE(web->isLoadDataCompleted());  // the record is the answer that ends the load
    page.Answer("OnUserDataResponse", record.ToJson());
    engine->RunFrames(1);
    EXPECT_TRUE(web->isLoadDataCompleted());
    EXPECT_EQ(web->GetPlayerPrefInt("IS_RATED", 0), 1);
    EXPECT_EQ(web->GetPlayerPrefString("FISH_OFFERED", ""), "nemo:gold");
    EXPECT_EQ(web->GetUserData(), record.ToJson());
    EXPECT_EQ(page.Count(kRequest), 1);
    EXPECT_FALSE(Logged(log, kPrivate));
    EXPECT_FALSE(Logged(log, "nemo:gold"));
}

// The host answers right after the n-th request (0: never); requests go 5 s apart.
TEST_F(WebCommunicationTest, RetriesEveryFiveSecondsAndGivesUpAfterFourRequests) {
    struct Case {
        int answerOn;
        int requests;
        double seconds;  // when the load completes
        bool withData;
    };
    // Requests go out at 0, 5, 10 and 15 seconds. An answer to the third one ends the load at
    // about 10 seconds, and with no answer at all the load ends at 20 with nothing loaded.
    for (const Case& c : {Case{1, 1, 0, true}, Case{2, 2, 5, true}, Case{3, 3, 10, true}, Case{4, 4, 15, true},
                          Case{0, 4, 20, false}}) {
        // Each case gets a new engine and thereby a new bridge. The page must be emptied before
        // Attach, because assigning a new page over it also wipes the handler.
        engine = std::make_unique<Engine>();
        page = FakePage();
        web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
        web->Attach(&page);
        StartLoad();
        int frames = 0;
        bool answered = false;
        // The limit of 2400 frames, 40 seconds at 60 frames a second, ends the loop even if the
        // load does not complete.
        while (!web->isLoadDataCompleted() && frames < 60 * 40) {
            // The flag lets the host answer once only, although the request count stays the same
            // over many frames.
            if (!answered && c.answerOn > 0 && page.Count(kRequest) == c.answerOn) {
                page.Answer("OnStringCacheResponse", R"({"k":"v"})");
                page.Answer("OnUserDataResponse", R"({"Level":4})");
                answered = true;
            }
            engine->RunFrames(1);
            ++frames;
        }
        SCOPED_TRACE(c.answerOn);
        EXPECT_TRUE(web->isLoadDataCompleted());
        EXPECT_EQ(page.Count(kRequest), c.requests);
        EXPECT_EQ(web->loadRequests(), c.requests);
        // The tolerance of 0.1 seconds is six frames, which leaves room for the frames the
        // coroutine needs to notice an answer.
        EXPECT_NEAR(frames / 60.0, c.seconds, 0.1);
        EXPECT_EQ(web->GetPlayerPref("k"), c.withData ? "v" : "");
        EXPECT_EQ(web->GetUserData(), c.withData ? R"({"Level":4})" : "");
        // No request after the load ended.
        engine->RunGameSeconds(12);
        EXPECT_EQ(page.Count(kRequest), c.requests);
    }
}

TEST_F(WebCommunicationTest, SavesSendTheWholeCacheThenTheRecord) {
    // Empty texts still count as answers. Without an answered load the saves below would be held
    // and the page would see no writes.
    LoadWith("", "");
    web->SetPlayerPrefInt("IS_RATED", 1);
    web->SetPlayerPrefFloat("fps", 2.5f);
    web->SetPlayerPrefString("FISH_OFFERED", "nemo");
    web->SetUserData(R"({"Level":3})");
    page.calls.clear();

    web->SavePlayerPref();
    ASSERT_EQ(page.Functions(), std::vector<std::string>{"JSLibWriteStringCache"});
    // Compared as parsed JSON, so the order of the members does not matter. The numbers go out as
    // texts: 1 as "1" and 2.5 as "2.5".
    nlohmann::json sent = nlohmann::json::parse(*page.LastArgument("JSLibWriteStringCache"));
    EXPECT_EQ(sent, (nlohmann::json{{"IS_RATED", "1"}, {"fps", "2.5"}, {"FISH_OFFERED", "nemo"}}));
    // Loading skips cache members that are not texts, so a number sent as a number would be lost
    // on the next load.
    for (const auto& member : sent.items()) EXPECT_TRUE(member.value().is_string()) << member.key();

    page.calls.clear();
    web->SaveAllData();
    EXPECT_EQ(page.Functions(), (std::vector<std::string>{"JSLibWriteStringCache", "JSLibWriteUserData"}));
    EXPECT_EQ(*page.LastArgument("JSLibWriteUserData"), R"({"Level":3})");

    page.calls.clear();
    web->SaveUserData();
    EXPECT_EQ(page.Functions(), std::vector<std::string>{"JSLibWriteUserData"});
}

TEST_F(WebCommunicationTest, NumbersAndTextsReadBackOrGiveTheDefault) {
    struct Case {
        const char* stored;
        int asInt;    // default 7
        float asFloat;  // default 0.5
        const char* asString;  // default "dflt"
    };
    // The whole text has to be a number, so "5x" and " 5" give the default. "2.25" reads as a
    // float but not as an int, and 99999999999 does not fit an int and gives 7, not a value cut to
    // 32 bits. An empty text counts as missing even for the string getter.
    for (const Case& c : {Case{"5", 5, 5.0f, "5"}, Case{"-12", -12, -12.0f, "-12"}, Case{"2.25", 7, 2.25f, "2.25"},
                          Case{"abc", 7, 0.5f, "abc"}, Case{"5x", 7, 0.5f, "5x"}, Case{"", 7, 0.5f, "dflt"},
                          Case{" 5", 7, 0.5f, " 5"}, Case{"99999999999", 7, 99999999999.0f, "99999999999"}}) {
        web->AddPlayerPref("key", c.stored);
        EXPECT_EQ(web->GetPlayerPrefInt("key", 7), c.asInt) << c.stored;
        EXPECT_FLOAT_EQ(web->GetPlayerPrefFloat("key", 0.5f), c.asFloat) << c.stored;
        EXPECT_EQ(web->GetPlayerPrefString("key", "dflt"), c.asString) << c.stored;
    }
    web->SetPlayerPrefInt("n", 5);
    EXPECT_EQ(web->GetPlayerPrefInt("n", 0), 5);
    web->SetPlayerPrefFloat("f", 0.1f);
    EXPECT_EQ(web->GetPlayerPrefFloat("f", 0), 0.1f);  // the text reads back as the same float
    EXPECT_EQ(web->GetPlayerPrefInt("missing", 3), 3);
    EXPECT_TRUE(web->HasPlayerPrefKey("n"));
    web->DeletePlayerPrefKey("n");
    EXPECT_FALSE(web->HasPlayerPrefKey("n"));
    // Deleting a key that does not exist is allowed, and reading it afterwards gives empty text.
    web->DeletePlayerPrefKey("never-there");
    EXPECT_EQ(web->GetPlayerPref("never-there"), "");
}

TEST_F(WebCommunicationTest, ClearAllDataEmptiesBothAndTheHostAndIgnoresOlderAnswers) {
    StartLoad();
    web->ClearAllData();
    EXPECT_TRUE(web->isLoadDataCompleted());  // nothing left to wait for
    LoadWith(R"({"a":"1"})", R"({"Level":2})");
    page.calls.clear();
    web->ClearAllData();
    EXPECT_TRUE(web->playerPrefs().empty());
    EXPECT_EQ(web->GetUserData(), "");
    // The host gets a single clear call and no writes of emptied data.
    EXPECT_EQ(page.Functions(), std::vector<std::string>{"JSClearData"});
    // What the host still sends from before the clear does not bring the data back.
    page.Answer("OnStringCacheResponse", R"({"a":"1"})");
    page.Answer("OnUserDataResponse", R"({"Level":2})");
    EXPECT_TRUE(web->playerPrefs().empty());
    EXPECT_EQ(web->GetUserData(), "");
}

TEST_F(WebCommunicationTest, ALateAnswerNeverReplacesWhatTheGameWroteSince) {
    // The load is over but the host can still answer, so the game has had time to write its own
    // values in between.
    LoadUnanswered();
    EXPECT_TRUE(web->playerPrefs().empty());
    web->SetPlayerPrefInt("USER_PLAYED_COUNT", 1);
    web->SetPlayerPrefString("IS_RATED", "0");
    web->AddPlayerPref("FISH_OFFERED", "Ryu");
    // A deletion counts as a write even though the key was not there. The host's later value for
    // it must not bring the key back.
    web->DeletePlayerPrefKey("DAY_USER_PLAYED");
    web->SetUserData(R"({"Level":1})");

    page.Answer("OnStringCacheResponse",
                R"({"USER_PLAYED_COUNT":"9","IS_RATED":"1","FISH_OFFERED":"nemo","DAY_USER_PLAYED":"2026-01-01",)"
                R"("isFirstOpen":"1"})");
    page.Answer("OnUserDataResponse", R"({"Level":8})");
    EXPECT_EQ(web->GetPlayerPref("USER_PLAYED_COUNT"), "1");
    EXPECT_EQ(web->GetPlayerPref("IS_RATED"), "0");
    EXPECT_EQ(web->GetPlayerPref("FISH_OFFERED"), "Ryu");
    EXPECT_FALSE(web->HasPlayerPrefKey("DAY_USER_PLAYED"));
    // A key the game never touched has no newer value: the host's is taken.
    EXPECT_EQ(web->GetPlayerPref("isFirstOpen"), "1");
    EXPECT_EQ(web->GetUserData(), R"({"Level":1})");
}

TEST_F(WebCommunicationTest, ALateRecordIsTakenOnlyWhileTheGameHasNotSetItsOwn) {
    LoadUnanswered();
    // The record is still empty here, so the late one is taken. SetUserData then makes the game's
    // own record the newer one, and the next answer, with Level 2, is dropped.
    page.Answer("OnUserDataResponse", R"({"Level":8})");
    EXPECT_EQ(web->GetUserData(), R"({"Level":8})");
    web->SetUserData(R"({"Level":9})");
    page.Answer("OnUserDataResponse", R"({"Level":2})");
    EXPECT_EQ(web->GetUserData(), R"({"Level":9})");
}

// A host that never answered may still hold the player's real data: a new player's
// saves must not replace it. Only a late answer showing no record, or a clear, lets
// saving go on.
TEST_F(WebCommunicationTest, SavesAreHeldAfterALoadTheHostNeverAnswered) {
    struct Case {
        const char* name;
        std::optional<std::string> lateRecord;  // nothing: no late answer
        bool clear;
        bool saves;
    };
    // Empty text and "null" both say that the host has no record, so there is nothing a save could
    // destroy. A real late record keeps the saves held, as it shows that there is data to lose.
    for (const Case& c : {Case{"no answer", std::nullopt, false, false},
                          Case{"late real record", std::string(R"({"Level":8})"), false, false},
                          Case{"late empty record", std::string(), false, true},
                          Case{"late null record", std::string("null"), false, true},
                          Case{"player cleared the data", std::nullopt, true, true}}) {
        SCOPED_TRACE(c.name);
        engine = std::make_unique<Engine>();
        page = FakePage();
        web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
        web->Attach(&page);
        LogCapture log;
        LoadUnanswered();
        EXPECT_TRUE(web->savesHeld());
        // The late answer or the clear comes before the game's own writes, so the outcome rests on
        // what the host or the player did and not on newer local values.
        if (c.lateRecord) page.Answer("OnUserDataResponse", *c.lateRecord);
        if (c.clear) web->ClearAllData();
        web->SetUserData(R"({"Level":1})");
        web->SetPlayerPrefInt("USER_PLAYED_COUNT", 1);
        web->SaveAllData();
        web->SavePlayerPref();
        web->SaveUserData();
        EXPECT_EQ(web->savesHeld(), !c.saves);
        // SaveAllData sends both parts and the two single saves send one part each, which makes
        // two writes of each kind when saving is allowed.
        EXPECT_EQ(page.Count("JSLibWriteUserData"), c.saves ? 2 : 0);
        EXPECT_EQ(page.Count("JSLibWriteStringCache"), c.saves ? 2 : 0);
        if (!c.saves) EXPECT_TRUE(Logged(log, "Not saving"));
    }
}

// After an answered load saves go straight through.
TEST_F(WebCommunicationTest, AnAnsweredLoadHoldsNoSaves) {
    // An empty record is a proper answer, as for a new player. It is silence that holds the saves,
    // not missing data.
    LoadWith(R"({"k":"v"})", "");
    EXPECT_FALSE(web->savesHeld());
    web->SaveAllData();
    EXPECT_EQ(page.Count("JSLibWriteUserData"), 1);
}

TEST_F(WebCommunicationTest, BadAnswersAreLoggedAndChangeNothing) {
    struct Case {
        const char* method;
        std::string text;
        LogLevel level;
        const char* logged;
    };
    const std::string priv = kPrivate;
    // Many of the texts carry the private name, because an error message that quoted the answer
    // would leak it. Method names must match in case, so a small first letter is unknown. The 200
    // nested brackets are well-formed JSON, yet they are turned away as not JSON, before the check
    // for an object, because of their depth.
    const std::vector<Case> cases = {
        {"OnSomethingElse", "{\"a\":\"" + priv + "\"}", LogLevel::Warning, "Unknown answer \"OnSomethingElse\""},
        {"onStringCacheResponse", "{}", LogLevel::Warning, "Unknown answer"},
        {"", "", LogLevel::Warning, "Unknown answer"},
        {"OnStringCacheResponse", "{\"a\":\"" + priv, LogLevel::Error, "is not JSON"},
        {"OnStringCacheResponse", "[\"" + priv + "\"]", LogLevel::Error, "not a JSON object"},
        {"OnStringCacheResponse", "\"" + priv + "\"", LogLevel::Error, "not a JSON object"},
        {"OnStringCacheResponse", "12", LogLevel::Error, "not a JSON object"},
        {"OnStringCacheResponse", std::string(200, '[') + std::string(200, ']'), LogLevel::Error, "is not JSON"},
        {"OnUserDataResponse", "{\"PlayerName\":\"" + priv, LogLevel::Error, "not a JSON object"},
        {"OnUserDataResponse", "[1,2]", LogLevel::Error, "not a JSON object"},
    };
    for (const Case& c : cases) {
        engine = std::make_unique<Engine>();
        page = FakePage();
        web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
        web->Attach(&page);
        // A load has to be waiting. Otherwise the answers would be refused as unasked for, before
        // their text is looked at.
        StartLoad();
        // A good answer goes first, so the test can show that the bad one leaves existing entries
        // alone.
        page.Answer("OnStringCacheResponse", R"({"kept":"yes"})");
        LogCapture log;
        page.Answer(c.method, c.text);
        SCOPED_TRACE(std::string(c.method) + " " + c.text.substr(0, 40));
        EXPECT_TRUE(log.ContainsPart(c.level, c.logged));
        EXPECT_FALSE(log.ContainsPart(kPrivate));
        EXPECT_EQ(web->playerPrefs(), (std::map<std::string, std::string>{{"kept", "yes"}}));
        EXPECT_EQ(web->GetUserData(), "");
    }
}

TEST_F(WebCommunicationTest, AStringCacheKeepsItsTextMembersAndSkipsTheRest) {
    StartLoad();
    LogCapture log;
    page.Answer("OnStringCacheResponse", R"({"a":"1","b":2,"c":null,"d":{"x":"y"},"e":"","f":true})");
    // The number, the null, the object and the boolean make up the 4 skipped members. An empty
    // text is still a text, so "e" is kept.
    EXPECT_EQ(web->playerPrefs(), (std::map<std::string, std::string>{{"a", "1"}, {"e", ""}}));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "4 members that are not texts were skipped"));
    // Empty and null answers change nothing.
    for (const char* nothing : {"", "null"}) {
        page.Answer("OnStringCacheResponse", nothing);
        EXPECT_EQ(web->playerPrefs().size(), 2u) << nothing;
    }
    // A later answer replaces keys the game did not write.
    page.Answer("OnStringCacheResponse", R"({"a":"2"})");
    EXPECT_EQ(web->GetPlayerPref("a"), "2");
}

TEST_F(WebCommunicationTest, AnswersNobodyAskedForAreIgnored) {
    LogCapture log;
    // The page is attached but no load was started, so even well-formed answers are refused, with
    // one warning each.
    page.Answer("OnStringCacheResponse", R"({"a":"1"})");
    page.Answer("OnUserDataResponse", R"({"Level":5})");
    EXPECT_TRUE(web->playerPrefs().empty());
    EXPECT_EQ(web->GetUserData(), "");
    EXPECT_FALSE(web->isLoadDataCompleted());
    EXPECT_EQ(log.CountPart(LogLevel::Warning, "nobody asked for"), 2);
}

// A completion counts only for a request that is waiting, only once, and only for its
// own service.
TEST_F(WebCommunicationTest, CompletionsNeedAWaitingRequestAndCountOnce) {
    // The method to call is held as a member pointer, so one loop puts the three services through
    // the same steps.
    struct Service {
        const char* function;
        const char* success;
        const char* failure;
        void (WebCommunication::*show)(WebCommunication::ResultCallback);
    };
    const std::vector<Service> services = {
        {"JSFacebookInstantInviteFriend", "OnFacebookInstantInviteFriendSuccess", "OnFacebookInstantInviteFriendFail",
         &WebCommunication::InviteFriend},
        {"JSShowFacebookInstantInterstitial", "OnFacebookInstantInterstitialAdsWatched",
         "OnFacebookInstantInterstitialAdsFail", &WebCommunication::ShowFacebookInstantInterstitial},
        {"JSShowFacebookInstantRewardedVideo", "OnFacebookInstantRewardVideoWatched", "OnFacebookInstantRewardVideoFail",
         &WebCommunication::ShowFacebookInstantRewardedVideo},
    };
    for (const Service& s : services) {
        SCOPED_TRACE(s.function);
        std::vector<bool> results;
        // Nothing waiting: a page script's call grants nothing.
        LogCapture log;
        page.Answer(s.success);
        page.Answer(s.failure);
        // The success and the failure are both refused, since the bridge has no request of this
        // service waiting.
        EXPECT_EQ(log.CountPart(LogLevel::Warning, "with no request waiting"), 2);

        (web->*s.show)([&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(page.Count(s.function), 1);
        // Another service's answer does not complete this one.
        for (const Service& other : services)
            if (other.function != s.function) page.Answer(other.success);
        EXPECT_TRUE(results.empty());
        page.Answer(s.success);
        page.Answer(s.success);
        page.Answer(s.failure);
        // The first answer settles the request. The repeated success and the later failure find
        // nothing waiting, so the callback runs once.
        EXPECT_EQ(results, std::vector<bool>{true});

        results.clear();
        (web->*s.show)([&](bool ok) { results.push_back(ok); });
        page.Answer(s.failure);
        page.Answer(s.success);
        // The same in reverse: a success that comes after a failure must not turn the refusal into
        // a reward.
        EXPECT_EQ(results, std::vector<bool>{false});

        // A second request while one waits: the first is answered false, not left waiting.
        results.clear();
        std::vector<bool> second;
        (web->*s.show)([&](bool ok) { results.push_back(ok); });
        (web->*s.show)([&](bool ok) { second.push_back(ok); });
        // The first callback is told false as soon as the second request is made, before the page
        // answers anything.
        EXPECT_EQ(results, std::vector<bool>{false});
        page.Answer(s.success);
        // The page's answer goes to the newer request.
        EXPECT_EQ(second, std::vector<bool>{true});
    }

    int created = 0;
    // This service has one completion and a callback without a result, so it is tested apart from
    // the others. Of the three answers, one comes before the request and one repeats, leaving a
    // single call.
    page.Answer("OnShortcutCreated");
    web->CreateShortcut([&] { ++created; });
    EXPECT_EQ(page.Count("JSCreateShortcut"), 1);
    page.Answer("OnShortcutCreated");
    page.Answer("OnShortcutCreated");
    EXPECT_EQ(created, 1);
}

TEST_F(WebCommunicationTest, OnlyTheAttachedPageIsHeard) {
    // Copied before the switch, because attaching the other page empties the old page's own
    // handler.
    HostPage::AnswerHandler oldHandler = page.handler;
    web->Attach(&other);
    EXPECT_FALSE(page.handler);  // the old page's handler is taken back
    int granted = 0;
    // Adds 1 for a true result and 0 for a false one, so the counter shows how many rewards were
    // granted.
    web->ShowFacebookInstantRewardedVideo([&](bool ok) { granted += ok; });
    EXPECT_EQ(other.Count("JSShowFacebookInstantRewardedVideo"), 1);
    EXPECT_EQ(page.Count("JSShowFacebookInstantRewardedVideo"), 0);
    LogCapture log;
    // The copy still reaches the bridge, which has to tell by itself that the caller is no longer
    // its page. The waiting request stays open, and the proper page's answer then grants it.
    oldHandler("OnFacebookInstantRewardVideoWatched", "");  // a copy the old page kept
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "no longer the host"));
    other.Answer("OnFacebookInstantRewardVideoWatched");
    EXPECT_EQ(granted, 1);

    // A page that is no longer the current one is not heard either.
    HostPage::SetCurrent(&page);
    web->ShowFacebookInstantRewardedVideo([&](bool ok) { granted += ok; });
    // The bridge is attached to this page but another one is current, so the answer is dropped and
    // the request goes on waiting. Once this page is current, the same answer counts.
    other.Answer("OnFacebookInstantRewardVideoWatched");
    EXPECT_EQ(granted, 1);
    HostPage::SetCurrent(&other);
    other.Answer("OnFacebookInstantRewardVideoWatched");
    EXPECT_EQ(granted, 2);
    // The current page is shared beyond this test, so it is cleared before the fixture's pages are
    // gone.
    HostPage::SetCurrent(nullptr);
}

TEST_F(WebCommunicationTest, ServicesCallTheHostByName) {
    // Results come from the host as text. The bridge turns "true" and "false" into booleans for
    // the questions below.
    page.results = {{"JSLibFacebookName", "Ana"}, {"JSCanCreateShortcut", "true"}, {"JSCanInviteFriend", "false"},
                    {"JSIsMobile", "true"}};
    EXPECT_EQ(web->GetFacebookName(), "Ana");
    EXPECT_TRUE(web->CanCreateShortcut());
    EXPECT_FALSE(web->CanInviteFriend());
    EXPECT_TRUE(web->IsMobile());
    page.calls.clear();
    web->SubcribeBot();
    web->PreloadFacebookInstantInterstitialAds();
    web->ShowBannerAds();
    web->HideBannerAds();
    web->Log("hello host");
    EXPECT_EQ(page.Functions(), (std::vector<std::string>{"JSSubcribeBot", "JSPreloadFacebookInstantInterstitialAds",
                                                          "JSLoadFacebookInstantBannerAds", "JSHideFacebookInstantBannerAds",
                                                          "JSLog"}));
    // The positions follow the order of the five calls checked above: 1 is the preload, 2 the
    // banner and 4 the log text.
    EXPECT_EQ(page.calls[1].second, web->InterstitialAdUnitId);
    EXPECT_EQ(page.calls[2].second, web->BannerAdUnitId);
    EXPECT_EQ(page.calls[4].second, "hello host");
    web->ShowFacebookInstantRewardedVideo([](bool) {});
    EXPECT_EQ(*page.LastArgument("JSShowFacebookInstantRewardedVideo"), web->RewardedAdUnitId);
    for (const std::string& id : {web->InterstitialAdUnitId, web->RewardedAdUnitId, web->BannerAdUnitId})
        EXPECT_TRUE(WebCommunication::IsPlacementId(id)) << id;
}

TEST_F(WebCommunicationTest, PlacementIdsHaveTheContainersForm) {
    for (const char* good : {"123456789012345_123456789012345", "000000000000000_999999999999999"})
        EXPECT_TRUE(WebCommunication::IsPlacementId(good)) << good;
    // The form is fifteen digits, an underscore and fifteen digits. Several of the bad ids have
    // the right total length of 31, such as fourteen digits and sixteen, so the place of the
    // underscore matters as well as the length.
    for (const char* bad : {"", "123456789012345123456789012345", "12345678901234_1234567890123456",
                            "123456789012345_12345678901234a", "123456789012345-123456789012345",
                            "123456789012345_1234567890123456", "_123456789012345123456789012345"})
        EXPECT_FALSE(WebCommunication::IsPlacementId(bad)) << bad;

    Settings settings;
    settings.Set("fb_rewarded_placement", "12_34");
    // The settings must be current before the component below is created, as it takes its ids from
    // them at that point.
    Settings::SetCurrent(settings);
    LogCapture log;
    auto* fresh = engine->CreateObject("Web2")->AddComponent<WebCommunication>();
    // A malformed setting is replaced by the default with a warning that names the setting. The
    // bad value does not reach the bridge.
    EXPECT_EQ(fresh->RewardedAdUnitId, Settings::Find("fb_rewarded_placement")->defaultValue);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "fb_rewarded_placement"));
    // Current settings are shared, so the bad value is removed before other tests run.
    Settings::SetCurrent(Settings());
}

TEST_F(WebCommunicationTest, TheInvitationCarriesThePngAsADataUrl) {
    Resources::SetRoot(REEF_SOURCE_CONTENT_DIR);
    std::string picture = WebCommunication::InvitePicture();
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(picture.rfind(prefix, 0), 0u);
    std::vector<uint8_t> png;
    ASSERT_TRUE(Crypto::Base64Decode(std::string_view(picture).substr(prefix.size()), png));
    // Makes sure that the eight bytes copied below exist.
    ASSERT_GT(png.size(), 8u);
    // These are the eight bytes that begin a PNG. Checking them after decoding shows that the URL
    // carries a real picture and not just its prefix.
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
    web->InviteFriend([](bool) {});
    EXPECT_EQ(*page.LastArgument("JSFacebookInstantInviteFriend"), picture);
}

// ---- the local versions ------------------------------------------------------------------

class LocalHostTest : public testing::PersistenceTest {
protected:
    WebCommunication* NewBridge() {
        auto* web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
        // With no page given, the bridge talks to the local host, which keeps the data in the
        // platform store and answers from it.
        web->Attach(nullptr);
        return web;
    }
};

TEST_F(LocalHostTest, ASaveThenALoadRestoresTheDictionaryAndTheRecord) {
    WebCommunication* web = NewBridge();
    web->StartCoroutine(web->LoadData());
    // No frame has run yet: the answers arrive while the request is being made, so the coroutine
    // finishes inside StartCoroutine.
    EXPECT_TRUE(web->isLoadDataCompleted());  // the local host answers at once
    EXPECT_TRUE(web->playerPrefs().empty());
    web->SetPlayerPrefInt("USER_PLAYED_COUNT", 3);
    web->SetPlayerPrefString("FISH_OFFERED", "nemo:gold");
    web->SetPlayerPrefFloat("x", 1.5f);
    web->SetUserData(R"({"Level":6,"PlayerName":"Zoe"})");
    web->SaveAllData();
    // Written to the platform store and flushed.
    EXPECT_EQ(FlushedText(LocalHostPage::kUserDataKey), R"({"Level":6,"PlayerName":"Zoe"})");
    EXPECT_EQ(FlushedText(LocalHostPage::kStringCacheKey), web->StringCacheText());
    // This has to be a copy, because the bridge that holds the dictionary is destroyed with the
    // old engine just below.
    const auto saved = web->playerPrefs();

    // A new engine with the same store acts as a restart. What the second bridge knows can only
    // have come from the saved texts.
    engine = std::make_unique<Engine>();
    WebCommunication* again = NewBridge();
    again->StartCoroutine(again->LoadData());
    EXPECT_TRUE(again->isLoadDataCompleted());
    EXPECT_EQ(again->playerPrefs(), saved);
    EXPECT_EQ(again->GetUserData(), R"({"Level":6,"PlayerName":"Zoe"})");
    EXPECT_EQ(again->loadRequests(), 1);
}

TEST_F(LocalHostTest, ServicesAnswerAtOnce) {
    WebCommunication* web = NewBridge();
    std::vector<bool> invite, interstitial, video;
    int shortcut = 0;
    web->InviteFriend([&](bool ok) { invite.push_back(ok); });
    web->ShowFacebookInstantInterstitial([&](bool ok) { interstitial.push_back(ok); });
    web->ShowFacebookInstantRewardedVideo([&](bool ok) { video.push_back(ok); });
    web->CreateShortcut([&] { ++shortcut; });
    // Ads and invitations are refused at once, so a caller is not left waiting where the service
    // does not exist. The shortcut callback, which has no failure form, still runs.
    EXPECT_EQ(invite, std::vector<bool>{false});
    EXPECT_EQ(interstitial, std::vector<bool>{false});
    EXPECT_EQ(video, std::vector<bool>{false});
    EXPECT_EQ(shortcut, 1);
    EXPECT_EQ(web->GetFacebookName(), "FbInst Editor");
    EXPECT_FALSE(web->CanCreateShortcut());
    EXPECT_FALSE(web->CanInviteFriend());
    EXPECT_FALSE(web->IsMobile());
    LogCapture log;
    web->Log("from the game");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "from the game"));
    web->SubcribeBot();
    web->ShowBannerAds();
    web->HideBannerAds();
    web->PreloadFacebookInstantInterstitialAds();
    // Calls that expect no answer pass quietly on the local host.
    EXPECT_FALSE(log.ContainsPart(LogLevel::Warning, "[WebLocal]"));
}

TEST_F(LocalHostTest, ClearDataEmptiesThePlatformStore) {
    // This key does not belong to the bridge. It shows that a clear wipes the whole platform store
    // and not just the two texts the local host wrote.
    store.SetString("DEVICE_ID_PREF", "abc");
    WebCommunication* web = NewBridge();
    web->StartCoroutine(web->LoadData());
    web->SetPlayerPrefInt("a", 1);
    web->SetUserData("{}");
    web->SaveAllData();
    web->ClearAllData();
    EXPECT_FALSE(store.HasKey(LocalHostPage::kUserDataKey));
    EXPECT_FALSE(store.HasKey(LocalHostPage::kStringCacheKey));
    EXPECT_FALSE(store.HasKey("DEVICE_ID_PREF"));
    // The key is gone from the flushed copy as well, so the wipe outlasts a restart.
    EXPECT_EQ(store.Flushed("DEVICE_ID_PREF"), nullptr);
}

TEST_F(LocalHostTest, TheWebFlowRoutesThePreferenceDoorButNotTheDirectKeys) {
    auto* web = engine->CreateObject("Web")->AddComponent<WebCommunication>();
    // From here on PlayerPrefsHelper writes through this bridge, while code that uses the platform
    // store directly is not redirected.
    web->StartWebFlow();
    EXPECT_EQ(WebCommunication::InWebFlow(), web);
    EXPECT_EQ(PlayerPrefsHelper::webBridge(), web);
    PlayerPrefsHelper::SetInt("IS_RATED", 1);
    // The value is in the bridge's cache but not yet in the store. It gets there with Save(), as
    // part of the one cache text.
    EXPECT_EQ(web->GetPlayerPref("IS_RATED"), "1");
    EXPECT_FALSE(store.HasKey("IS_RATED"));
    EXPECT_TRUE(PlayerPrefsHelper::Save());
    EXPECT_EQ(FlushedText(LocalHostPage::kStringCacheKey), R"({"IS_RATED":"1"})");
    // A direct key stays in the platform store.
    SystemHelper::SetNewDeviceId("ANR_0123");
    EXPECT_EQ(store.GetString(SystemHelper::DeviceIdPref), "ANR_0123");
    EXPECT_FALSE(web->HasPlayerPrefKey(SystemHelper::DeviceIdPref));
    SystemHelper::Reset();
    // The record goes through the bridge, never under its direct key.
    UserDataService* users = UserDataService::Instance();
    // Gives the service a record to work with, as both the save and the comparison below need one.
    users->LoadRecordFromText("");
    users->Save(true);
    EXPECT_FALSE(store.HasKey(UserDataServiceBase::USER_DATA_PREF));
    EXPECT_EQ(FlushedText(LocalHostPage::kUserDataKey), users->userData()->ToJson());
    // The bridge goes with the engine and has to withdraw from both shared pointers. Otherwise the
    // next preference call would go through a destroyed object.
    engine.reset();
    EXPECT_EQ(WebCommunication::InWebFlow(), nullptr);
    EXPECT_EQ(PlayerPrefsHelper::webBridge(), nullptr);
}

}  // namespace
}  // namespace reef

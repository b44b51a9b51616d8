/*
 * Checks how a country code is chosen: a guess from the system language comes first, and a
 * successful HTTP answer replaces it. The two table tests call the mapping functions directly,
 * while the fixture tests run a LocationService in an engine against a local HTTP server. Answers
 * arrive through a worker thread, so those tests pump frames until a log line, a flag or a request
 * count shows progress. The service must have its address and language before the first frame,
 * because Start sends the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "services/location/LocationService.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"

namespace reef {
namespace {

class LocationServiceTest : public ::testing::Test {
protected:
    // The client is installed before a test body creates a service, and TearDown removes the
    // pointer while http_ still exists.
    void SetUp() override {
        HttpClient::SetCurrent(&http_);
    }
    void TearDown() override { HttpClient::SetCurrent(nullptr); }

    // Makes the service inactive first so the test can configure it before Start runs.
    LocationService* MakeService(const std::string& url, SystemLanguage language) {
        // No frame runs inside this helper, so Start sees both fields when the caller first runs
        // the engine.
        GameObject* go = engine_.CreateObject("[@LocationService]");
        auto* svc = go->AddComponent<LocationService>();
        svc->serverURL = url;
        // Captured by value because the service calls this after the parameter is gone.
        svc->systemLanguage = [language] { return language; };
        return svc;
    }

    // Runs frames (with a little real waiting for the worker thread) until done() holds.
    template <typename F>
    void RunUntil(F done) {
        // Reaching the 15 second limit returns silently, so callers must assert the awaited
        // condition themselves.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine_.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    bool Logged(const std::string& text) const { return log_.ContainsPart(text); }

    Engine engine_;
    CurlHttpClient http_;
    test::LogCapture log_;
};

// Expected codes are deliberately not ISO ones: Greek gives JR, not GR. The closing loop relies on
// Unknown being the last value of a gapless enum.
TEST(LocationCodes, LanguageTableKeepsTheGamesOwnCodes) {
    struct Case {
        SystemLanguage language;
        const char* code;
    } cases[] = {
        {SystemLanguage::Greek, "JR"}, {SystemLanguage::Bulgarian, "BJ"}, {SystemLanguage::Czech, "HK"},
        {SystemLanguage::Faroese, "FU"}, {SystemLanguage::SerboCroatian, "SP"}, {SystemLanguage::Basque, "US"},
        {SystemLanguage::Vietnamese, "VN"}, {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Unknown, "US"}, {SystemLanguage::Japanese, "JP"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocationService::ToCountryCode(c.language), c.code);
    // Every language of the platform's list has an entry.
    for (int l = 0; l <= static_cast<int>(SystemLanguage::Unknown); ++l)
        EXPECT_TRUE(LocationService::COUTRY_CODES().count(static_cast<SystemLanguage>(l))) << l;
}

// Both separators are accepted and an encoding suffix is ignored. For Chinese the region decides:
// zh_TW is Traditional, zh_CN Simplified.
TEST(LocationCodes, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"el_GR.UTF-8", SystemLanguage::Greek}, {"en_US.UTF-8", SystemLanguage::English},
        {"pt-BR", SystemLanguage::Portuguese}, {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified}, {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::Unknown}, {"", SystemLanguage::Unknown}, {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(LocationServiceTest, BeforeAnyAnswerTheCodeIsTheLanguageGuessOrEmpty) {
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, "{}", 400}; });
    GameObject* go = engine_.CreateObject("loc");
    // Inactive, so Start cannot run before the empty code is checked and the fields are set.
    go->SetActive(false);
    auto* svc = go->AddComponent<LocationService>();
    EXPECT_EQ(svc->GetCountryCode(), "");  // RefeshLocation has not run yet
    svc->serverURL = server.url("/json");
    svc->systemLanguage = [] { return SystemLanguage::German; };
    go->SetActive(true);
    engine_.RunFrames(1);  // Start asks the server
    EXPECT_EQ(svc->GetCountryCode(), "DE");
    EXPECT_TRUE(Logged("GetCountryCode:: "));
}

TEST_F(LocationServiceTest, SuccessfulAnswerFixesTheCodeForTheRun) {
    test::TestHttpServer server([](const std::string&) {
        return test::TestHttpAnswer{200, R"({"status":"success","country":"Brazil","countryCode":"BR","query":"203.0.113.9"})"};
    });
    // Greek would guess JR, so reading BR later proves the code came from the server.
    LocationService* svc = MakeService(server.url("/json"), SystemLanguage::Greek);
    RunUntil([&] { return svc->isInit; });
    EXPECT_TRUE(svc->isInit);
    EXPECT_EQ(svc->GetCountryCode(), "BR");
    EXPECT_TRUE(Logged("RefeshLocation2:: BR"));
    // The answer's address and place are never written to the log.
    EXPECT_FALSE(Logged("203.0.113.9"));
    EXPECT_FALSE(Logged("Brazil"));

    int before = server.requestCount();
    svc->RefeshLocation();
    engine_.RunFrames(5);
    EXPECT_EQ(server.requestCount(), before);  // never asked again
    EXPECT_EQ(svc->GetCountryCode(), "BR");
}

TEST_F(LocationServiceTest, FailedAnswersKeepTheLanguageGuessAndAskAgainNextTime) {
    // The first body carries BR beside a fail status; the code must stay JR, so status outranks
    // countryCode.
    struct Case {
        int status;
        const char* body;
        const char* logged;
    } cases[] = {
        {200, R"({"status":"fail","countryCode":"BR"})", "RefeshLocation1:: JR"},
        {500, "oops", "Error While Sending: HTTP 500"},
        {200, "not json", "GetLocation error:: "},
    };
    for (const Case& c : cases) {
        // Without this, the wait below would match the previous case's line and end at once.
        log_.Clear();
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{c.status, c.body}; });
        LocationService* svc = MakeService(server.url("/json"), SystemLanguage::Greek);
        // isInit stays false after a failure, so the log line is the sign that the answer was
        // handled.
        RunUntil([&] { return Logged("RefeshLocation1:: "); });
        EXPECT_TRUE(Logged(c.logged)) << c.body;
        EXPECT_FALSE(svc->isInit);
        EXPECT_EQ(svc->GetCountryCode(), "JR");
        svc->RefeshLocation();
        // One request came from Start and one from the call above. Each case has its own server,
        // so the count starts at zero.
        RunUntil([&] { return server.requestCount() >= 2; });
        EXPECT_EQ(server.requestCount(), 2) << "a failed lookup is tried again";
        // Removes this case's service before the next one starts, so two services never share the
        // log.
        engine_.Destroy(&svc->gameObject());
        engine_.RunFrames(1);
    }
}

TEST_F(LocationServiceTest, NoAddressConfiguredMeansNoRequest) {
    // Greek makes the guess visible: JR is set even though an empty address leaves nothing to ask.
    LocationService* svc = MakeService("", SystemLanguage::Greek);
    engine_.RunFrames(2);
    EXPECT_EQ(svc->GetCountryCode(), "JR");
    EXPECT_FALSE(svc->isInit);
}

}  // namespace
}  // namespace reef

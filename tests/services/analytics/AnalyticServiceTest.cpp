/*
 * Checks how analytics events are routed, renamed, typed and queued on their way to the engine,
 * Firebase and AppsFlyer backends. Recording backends stand in for all three and write what they
 * receive into one journal, in order of arrival. The service is static, so each test builds its
 * own recorder, and attribution counts as not ready until the test says otherwise. The fixture
 * marks it ready at once, while the queue tests hold that back to see events wait, go out in order
 * or be dropped.
 */
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "core/Development.h"
#include "services/analytics/AnalyticService.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

using test::LogCapture;
using test::RecordingBackends;
using P = AnalyticParameter;

class AnalyticServiceTest : public ::testing::Test {
protected:
    // Runs after the recorder member is built, which matters because a new recorder begins with
    // attribution not ready. Without this call the AppsFlyer entries would sit in the queue and be
    // absent from the journal.
    void SetUp() override { AnalyticService::SetIsInitAppFlyerSuccess(true); }
    RecordingBackends backends;
};

TEST_F(AnalyticServiceTest, EachRouteReachesItsBackendsInOrder) {
    const std::vector<std::string> all = {"engine", "firebase", "appsflyer"};
    const struct {
        // Kept as a plain number and cast at the call, so the table can also hold 13 and -1. Both
        // reach all the backends, like 0, whereas 7 reaches none.
        int route;
        std::vector<std::string> backends;
    } cases[] = {
        {0, all},
        {1, {"engine"}},
        {2, {"firebase"}},
        {3, {"appsflyer"}},
        {4, all},
        {5, {"engine", "firebase"}},
        {6, {"engine", "appsflyer"}},
        {7, {}},
        {8, all},
        {9, {"engine", "appsflyer"}},
        {10, {"engine", "firebase"}},
        {11, {"engine", "firebase"}},
        {12, {"firebase", "appsflyer"}},
        {13, all},
        {-1, all},
    };
    for (const auto& c : cases) {
        // The recorder is shared by all the cases, so the entries of the route before must go
        // first.
        backends.journal.clear();
        LogCapture log;
        AnalyticService::LogEvent("ev", {{"k", std::string("v")}}, static_cast<ANALYTIC_MODULE>(c.route));
        // Compares the order as well as the set: whichever backends a route picks, the engine
        // comes before Firebase and Firebase before AppsFlyer.
        EXPECT_EQ(backends.Backends(), c.backends) << "route " << c.route;
        // Every route writes the debug line, the silent ones too.
        EXPECT_TRUE(log.Contains("EventName: ev | PARA NAME: k - PARA VALUE: v ||")) << "route " << c.route;
    }
}

TEST_F(AnalyticServiceTest, MobileAnalyticsGetsUnderscoresTheOthersTheNameAsGiven) {
    AnalyticService::LogEvent("first kill-ever", {{"reward source-x", std::string("a b")}}, ANALYTIC_MODULE::ALL);
    // On this route entry 0 is the engine, 1 Firebase and 2 AppsFlyer. AppsFlyer is served after
    // Firebase and still sees the spaces and hyphens, so the renaming must work on a copy and not
    // on the caller's event.
    ASSERT_EQ(backends.journal.size(), 3u);
    EXPECT_EQ(backends.journal[0].name, "first kill-ever");
    EXPECT_EQ(backends.journal[0].parameters[0].name, "reward source-x");
    EXPECT_EQ(backends.journal[1].name, "first_kill_ever");
    EXPECT_EQ(backends.journal[1].parameters[0], P::Text("reward_source_x", "a b"));  // values are not rewritten
    EXPECT_EQ(backends.journal[2].name, "first kill-ever");
    EXPECT_EQ(backends.journal[2].parameters[0].name, "reward source-x");
    // Only spaces and hyphens change: no length limit, no other character rule.
    EXPECT_EQ(AnalyticService::ValidateFirebaseName("A.b/c d-e__" + std::string(60, 'x')), "A.b/c_d_e__" + std::string(60, 'x'));
}

TEST_F(AnalyticServiceTest, ParametersAreTypedPerBackend) {
    LogCapture log;
    AnalyticService::LogEvent("rating",
                              {{"star", 4}, {"big", 5000000000LL}, {"f", 1.5f}, {"d", 2.25}, {"s", std::string("x")},
                               {"none", std::monostate{}}},
                              ANALYTIC_MODULE::ALL);
    ASSERT_EQ(backends.journal.size(), 3u);
    // On Firebase a plain int turns into text, so 4 arrives as "4", while the 64-bit value stays
    // an integer and float and double become reals. The parameter without a value is left out and
    // logged as a warning. The fractions 1.5 and 2.25 are exact in binary, so comparing for
    // equality works.
    const TypedParameters firebase = {P::Text("star", "4"), P::Int("big", 5000000000LL), P::Real("f", 1.5),
                                      P::Real("d", 2.25), P::Text("s", "x")};
    EXPECT_EQ(backends.journal[1].parameters, firebase);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LogEvent:: Parameter none is null"));
    // Attribution carries every value as text, the empty one included.
    const TypedParameters appsFlyer = {P::Text("star", "4"), P::Text("big", "5000000000"), P::Text("f", "1.5"),
                                       P::Text("d", "2.25"), P::Text("s", "x"), P::Text("none", "")};
    EXPECT_EQ(backends.journal[2].parameters, appsFlyer);
}

TEST_F(AnalyticServiceTest, AttributionWithoutParametersSendsTest) {
    // An empty parameter list is replaced by a single test=test pair, and the direct call reaches
    // AppsFlyer alone.
    AnalyticService::AppsFlyerLogEvent("new_level_3", {});
    ASSERT_EQ(backends.journal.size(), 1u);
    EXPECT_EQ(backends.journal[0].parameters, TypedParameters{P::Text("test", "test")});
}

TEST_F(AnalyticServiceTest, MultipleKeyValueSkipsEmptyKeysNoneValuesAndATrailingKey) {
    const struct {
        // A flat list read in pairs, key then value. In the first case a=1 is sent, the pair with
        // the empty key is skipped and c has no partner; in the second, a has no value and only
        // b=2.5 is left. An empty list still sends the event, with no parameters.
        std::vector<AnalyticValue> list;
        TypedParameters sent;
    } cases[] = {
        {{std::string("a"), 1, std::string(""), 2, std::string("c")}, {P::Text("a", "1")}},
        {{std::string("a"), std::monostate{}, std::string("b"), 2.5}, {P::Real("b", 2.5)}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        backends.journal.clear();
        AnalyticService::LogNormalAnalyticMultipleKeyValue("multi", c.list);
        ASSERT_EQ(backends.journal.size(), 1u);  // route FIREBASE only
        EXPECT_EQ(backends.journal[0].backend, "firebase");
        EXPECT_EQ(backends.journal[0].parameters, c.sent);
    }
}

TEST_F(AnalyticServiceTest, MultipleKeyValueWithAKeyThatIsNotTextSendsNothing) {
    LogCapture log;
    // The 7 stands where a key belongs. The whole event is given up, including the valid pair a=1
    // before it, and an error is logged.
    AnalyticService::LogNormalAnalyticMultipleKeyValue("multi", {std::string("a"), 1, 7, 2});
    EXPECT_TRUE(backends.journal.empty());
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "Something wrong while parsing parameter: "));
}

TEST(AnalyticServiceQueueTest, AttributionEventsWaitUntilReadyAndGoOutInOrder) {
    RecordingBackends backends;  // attribution not ready
    // One call with two fates: Firebase's copy leaves now and AppsFlyer's copy waits.
    AnalyticService::LogEvent("one", {{"n", 1}}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    AnalyticService::AppsFlyerLogEvent("two", {});
    AnalyticService::LogEvent("three", {}, ANALYTIC_MODULE::APPSFLYER);
    // Mobile analytics never waits; attribution got nothing yet.
    EXPECT_EQ(backends.Backends(), std::vector<std::string>{"firebase"});
    // Routed events and the direct call share one queue, which is what keeps their order.
    EXPECT_EQ(AnalyticService::appFlyerEventQueue().size(), 3u);

    // Clears Firebase's entry so that the journal holds only what the queue releases.
    backends.journal.clear();
    // Turning the flag on empties the queue within this call, so the entries can be checked on the
    // next line.
    AnalyticService::SetIsInitAppFlyerSuccess(true);
    ASSERT_EQ(backends.journal.size(), 3u);
    EXPECT_EQ(backends.journal[0].name, "one");
    EXPECT_EQ(backends.journal[0].parameters, TypedParameters{P::Text("n", "1")});
    EXPECT_EQ(backends.journal[1].name, "two");
    // The pair that replaces an empty list also reaches events that had to wait.
    EXPECT_EQ(backends.journal[1].parameters, TypedParameters{P::Text("test", "test")});
    EXPECT_EQ(backends.journal[2].name, "three");
    EXPECT_TRUE(AnalyticService::appFlyerEventQueue().empty());

    // Ready now: the next one goes straight out.
    AnalyticService::AppsFlyerLogEvent("four", {});
    EXPECT_EQ(backends.journal.back().name, "four");
}

TEST(AnalyticServiceQueueTest, TheQueueDropsTheOldestAndSaysHowMany) {
    RecordingBackends backends;
    const size_t extra = 10;
    // Sends ten more than the queue holds, so e0 to e9 are pushed out and e10 becomes the oldest
    // survivor.
    for (size_t i = 0; i < AnalyticService::kMaxQueuedAttributionEvents + extra; ++i)
        AnalyticService::AppsFlyerLogEvent("e" + std::to_string(i), {});
    EXPECT_EQ(AnalyticService::appFlyerEventQueue().size(), AnalyticService::kMaxQueuedAttributionEvents);
    // Capturing begins after the overflow, so the warning must come when the queue is released,
    // with the total of 10.
    LogCapture log;
    AnalyticService::SetIsInitAppFlyerSuccess(true);
    ASSERT_EQ(backends.journal.size(), AnalyticService::kMaxQueuedAttributionEvents);
    EXPECT_EQ(backends.journal.front().name, "e" + std::to_string(extra));
    EXPECT_EQ(backends.journal.back().name, "e" + std::to_string(AnalyticService::kMaxQueuedAttributionEvents + extra - 1));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "10 attribution events were dropped"));
}

TEST(AnalyticServiceDebugTest, TheDebugLineFollowsTheDebugGate) {
    RecordingBackends backends;
    // The debug flag is global. It is saved here and put back right after the call, so later tests
    // see the value they started with.
    const bool was = Development::isEnableDebug;
    Development::isEnableDebug = false;
    LogCapture log;
    AnalyticService::LogEvent("quiet", {}, ANALYTIC_MODULE::FIREBASE);
    Development::isEnableDebug = was;
    EXPECT_FALSE(log.ContainsPart("EventName: quiet"));
    EXPECT_EQ(backends.journal.size(), 1u);  // still sent
}

}  // namespace
}  // namespace reef

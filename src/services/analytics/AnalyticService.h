// The one door for analytics events. A caller gives an event name, named parameters
// and a route; the service writes a debug line and hands the event to the back-ends the
// route names, always in the order engine analytics, mobile analytics, attribution.
// Mobile analytics gets its names with spaces and hyphens turned into underscores and
// its values typed (64-bit integers as integers, floats and doubles as reals, anything
// else as text); attribution gets every value as text. Attribution events logged before
// that back-end is ready wait in a bounded queue (oldest dropped, counted in the log)
// and go out in order once it is marked ready.
//
// Main thread only. Logging an event never touches a file or the network on the
// calling thread: the back-ends the game installs hand events to the sink's worker.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SingletonMono.h"
#include "services/analytics/AnalyticsBackend.h"

namespace reef {

// Route of an event: which back-ends it reaches.
enum class ANALYTIC_MODULE {
    ALL = 0,
    ENGINE = 1,
    FIREBASE = 2,
    APPSFLYER = 3,
    FACEBOOK = 4,
    ENGINE_FIREBASE = 5,
    ENGINE_APPFLYER = 6,
    ENGINE_FACEBOOK = 7,
    ENGINE_FIREBASE_APPSFLYER = 8,
    ENGINE_APPFLYER_FACEBOOK = 9,
    ENGINE_FACEBOOK_FIREBASE = 10,
    ALL_EXCLUDE_APPSFLYER = 11,
    FIREBASE_APPSFLYER = 12,
};

// std::monostate is a parameter with no value ("none"): mobile analytics drops it with
// a warning, the list builder skips it.
using AnalyticValue = std::variant<std::monostate, std::string, int, long long, float, double>;
using AnalyticParameters = std::vector<std::pair<std::string, AnalyticValue>>;

enum class AnalyticBackendKind { Engine, Firebase, AppsFlyer };

// The back-ends a route reaches, in sending order.
struct AnalyticRoute {
    std::array<AnalyticBackendKind, 3> backends{};
    int count = 0;
};

struct AnalycticEventData {
    std::string eventName;
    AnalyticParameters eventData;  // empty: none
    ANALYTIC_MODULE type = ANALYTIC_MODULE::APPSFLYER;
};

class AnalyticService : public SingletonMono<AnalyticService> {
public:
    // Attribution events waiting for that back-end beyond this many push out the oldest.
    static constexpr size_t kMaxQueuedAttributionEvents = 256;

    // Writes "EventName: <name> | PARA NAME: <key> - PARA VALUE: <value> ||..." through
    // the development log, then routes the event.
    static void LogEvent(const std::string& customEventName, const AnalyticParameters& eventData,
                         ANALYTIC_MODULE type = ANALYTIC_MODULE::ALL);
    static void EngineLogEvent(const std::string& eventName, const AnalyticParameters& eventData);
    static void FirebaseLogEvent(const std::string& eventName, const AnalyticParameters& eventData);
    // Sends to attribution, or queues the event while that back-end is not ready. With
    // no parameters the event carries "test" = "test".
    static void AppsFlyerLogEvent(const std::string& eventName, const AnalyticParameters& para);
    // The social network's entry: it takes nothing.
    static void FacebookLogEvent(const std::string&, const AnalyticParameters&) {}

    // Builds parameters from key, value, key, value, ...: a pair with an empty key or a
    // none value is skipped, a trailing key is ignored; a key that is not text logs
    // "Something wrong while parsing parameter: ..." and nothing is sent. Route FIREBASE.
    static void LogNormalAnalyticMultipleKeyValue(const std::string& name, const std::vector<AnalyticValue>& list);

    // The first-ocean unlock event, by days since the first play ("atlantic" only).
    static void UnlockMapEvent(const std::string& currentIDProgression);

    // Every " " and "-" becomes "_"; nothing else changes.
    static std::string ValidateFirebaseName(std::string inputStr);
    // Mobile analytics' typing of one value (none gives false).
    static bool ToFirebaseParameter(const std::string& key, const AnalyticValue& value, AnalyticParameter& out);
    static std::string ValueText(const AnalyticValue& value);

    static AnalyticRoute Route(ANALYTIC_MODULE type);

    // Marking attribution ready sends what waited for it, in order.
    static bool IsInitAppFlyerSuccess() { return isInitAppFlyerSuccess; }
    static void SetIsInitAppFlyerSuccess(bool ready);

    // The placement of the rewarded video being requested ("reward_source").
    static inline std::string CurrentPlacement;
    // The attribution back-end's device id: this installation's hashed device id.
    static std::string GetAppsFlyerId();

    // Where each back-end's events go (none: the debug line only). Not owned.
    static void SetBackend(AnalyticBackendKind kind, AnalyticsBackend* backend);
    static AnalyticsBackend* Backend(AnalyticBackendKind kind);
    // Sets a mobile-analytics user property (names are not rewritten).
    static void FirebaseSetUserProperty(const std::string& name, const std::string& value);

    static const std::deque<AnalycticEventData>& appFlyerEventQueue() { return appFlyerEventQueue_; }
    // Forgets the ready flag and the queue (tests, and a fresh start of the game).
    static void ResetForTests();

private:
    static void SendToAppsFlyer(const std::string& eventName, const AnalyticParameters& para);

    static inline bool isInitAppFlyerSuccess = false;
    static inline std::deque<AnalycticEventData> appFlyerEventQueue_;
    static inline size_t droppedAttributionEvents_ = 0;
    static inline TypedParameters paraConvert_;
    static inline TypedParameters firebaseScratch_;
    static inline std::array<AnalyticsBackend*, 3> backends_{};
};

}  // namespace reef

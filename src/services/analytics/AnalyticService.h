// The one door for analytics events. For now it only writes each event to the log;
// the back-ends (engine analytics, mobile analytics, attribution) come later.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SingletonMono.h"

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

using AnalyticValue = std::variant<std::string, int, long long, float, double>;
using AnalyticParameters = std::vector<std::pair<std::string, AnalyticValue>>;

class AnalyticService : public SingletonMono<AnalyticService> {
public:
    // The attribution back-end is ready (set by the boot).
    static inline bool isInitAppFlyerSuccess = false;

    // Writes "EventName: <name> | PARA NAME: <key> - PARA VALUE: <value> ||..." at info level.
    static void LogEvent(const std::string& customEventName, const AnalyticParameters& eventData,
                         ANALYTIC_MODULE type = ANALYTIC_MODULE::ALL);
    // Straight to the attribution back-end.
    static void AppsFlyerLogEvent(const std::string& eventName, const AnalyticParameters& para);
    // The first-ocean unlock event, by days since the first play ("atlantic" only).
    static void UnlockMapEvent(const std::string& currentIDProgression);
};

}  // namespace reef

#include "services/analytics/AnalyticService.h"

#include <cmath>

#include "persistence/UserDataService.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
std::string ValueText(const AnalyticValue& v) {
    return std::visit([](const auto& x) { return text::ToText(x); }, v);
}
}  // namespace

void AnalyticService::LogEvent(const std::string& customEventName, const AnalyticParameters& eventData,
                               ANALYTIC_MODULE) {
    std::string parameters;
    for (const auto& [key, value] : eventData) parameters += "PARA NAME: " + key + " - PARA VALUE: " + ValueText(value) + " ||";
    Log::Info("EventName: " + customEventName + " | " + parameters);
}

void AnalyticService::AppsFlyerLogEvent(const std::string& eventName, const AnalyticParameters& para) {
    std::string parameters;
    for (const auto& [key, value] : para) parameters += " " + key + "=" + ValueText(value);
    Log::Info("[AppsFlyer] " + eventName + parameters);
}

void AnalyticService::UnlockMapEvent(const std::string& currentIDProgression) {
    double days = UserDataService::Instance()->DayUserPlayed();
    if (currentIDProgression != "atlantic") return;
    double whole = std::floor(days);
    if (whole <= 3) LogEvent("unlock_map1_d" + std::to_string(static_cast<int>(whole)), {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    else LogEvent("unlock_map1_more_than_d3", {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}

}  // namespace reef

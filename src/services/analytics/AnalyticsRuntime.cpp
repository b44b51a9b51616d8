/*
 * Ties the lifetime of the sink and its three back-ends to their registration in AnalyticService.
 */
#include "services/analytics/AnalyticsRuntime.h"

#include "services/analytics/AnalyticService.h"

namespace reef {

namespace {
AnalyticsSinkOptions Options(const std::string& folder, const std::string& collectorUrl, HttpClient* http) {
    AnalyticsSinkOptions o;
    o.folder = folder;
    o.collectorUrl = collectorUrl;
    o.http = http;
    return o;
}
}  // namespace

AnalyticsRuntime::AnalyticsRuntime(const std::string& folder, const std::string& collectorUrl, HttpClient* http)
    : AnalyticsRuntime(Options(folder, collectorUrl, http)) {}

// The back-ends keep a reference to the sink, so sink_ must stay declared before them: members are
// built in declaration order and destroyed in reverse.
AnalyticsRuntime::AnalyticsRuntime(AnalyticsSinkOptions options)
    : sink_(std::make_unique<AnalyticsSink>(std::move(options))),
      engine_(*sink_, "engine"),
      firebase_(*sink_, "firebase"),
      appsFlyer_(*sink_, "appsflyer") {
    AnalyticService::SetBackend(AnalyticBackendKind::Engine, &engine_);
    AnalyticService::SetBackend(AnalyticBackendKind::Firebase, &firebase_);
    AnalyticService::SetBackend(AnalyticBackendKind::AppsFlyer, &appsFlyer_);
}

AnalyticsRuntime::~AnalyticsRuntime() {
    // A slot is cleared only if it still holds this object's back-end, so a runtime made later
    // keeps its own registration. The sink is destroyed after this body, when no slot points here
    // any more.
    if (AnalyticService::Backend(AnalyticBackendKind::Engine) == &engine_)
        AnalyticService::SetBackend(AnalyticBackendKind::Engine, nullptr);
    if (AnalyticService::Backend(AnalyticBackendKind::Firebase) == &firebase_)
        AnalyticService::SetBackend(AnalyticBackendKind::Firebase, nullptr);
    if (AnalyticService::Backend(AnalyticBackendKind::AppsFlyer) == &appsFlyer_)
        AnalyticService::SetBackend(AnalyticBackendKind::AppsFlyer, nullptr);
}

}  // namespace reef

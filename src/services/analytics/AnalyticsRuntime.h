// The analytics of a running game: the local sink in the data folder (and the collector
// when `analytics_url` is set), and the three back-ends pointed at it. Made once at
// start-up by the app; while it lives, AnalyticService sends there.
#pragma once

#include <memory>
#include <string>

#include "services/analytics/AnalyticsSink.h"

namespace reef {

class AnalyticsRuntime {
public:
    // `folder`: the analytics folder inside the data folder; `collectorUrl` may be empty.
    AnalyticsRuntime(const std::string& folder, const std::string& collectorUrl, HttpClient* http);
    explicit AnalyticsRuntime(AnalyticsSinkOptions options);
    // Takes the back-ends out of AnalyticService, then writes what is queued.
    ~AnalyticsRuntime();

    AnalyticsSink& sink() { return *sink_; }

private:
    std::unique_ptr<AnalyticsSink> sink_;
    SinkBackend engine_, firebase_, appsFlyer_;
};

}  // namespace reef

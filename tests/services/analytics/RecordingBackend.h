// Back-ends that write what they get into one shared journal, so a test sees the order
// across back-ends as well as the names and typed parameters.
#pragma once

#include <string>
#include <vector>

#include "services/analytics/AnalyticService.h"

namespace reef::test {

struct Received {
    std::string backend, name;
    TypedParameters parameters;
    std::string propertyValue;  // user properties
    bool isProperty = false;
};

class RecordingBackend final : public AnalyticsBackend {
public:
    RecordingBackend(std::vector<Received>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void LogEvent(const std::string& eventName, const TypedParameters& parameters) override {
        journal_.push_back({name_, eventName, parameters, {}, false});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        journal_.push_back({name_, name, {}, value, true});
    }

private:
    std::vector<Received>& journal_;
    std::string name_;
};

// Installs the three recording back-ends for the life of a test.
class RecordingBackends {
public:
    RecordingBackends() {
        AnalyticService::ResetForTests();
        AnalyticService::SetBackend(AnalyticBackendKind::Engine, &engine);
        AnalyticService::SetBackend(AnalyticBackendKind::Firebase, &firebase);
        AnalyticService::SetBackend(AnalyticBackendKind::AppsFlyer, &appsFlyer);
    }
    ~RecordingBackends() {
        for (auto k : {AnalyticBackendKind::Engine, AnalyticBackendKind::Firebase, AnalyticBackendKind::AppsFlyer})
            AnalyticService::SetBackend(k, nullptr);
        AnalyticService::ResetForTests();
    }
    std::vector<std::string> Backends() const {
        std::vector<std::string> out;
        for (const Received& r : journal) out.push_back(r.backend);
        return out;
    }

    std::vector<Received> journal;
    RecordingBackend engine{journal, "engine"}, firebase{journal, "firebase"}, appsFlyer{journal, "appsflyer"};
};

}  // namespace reef::test

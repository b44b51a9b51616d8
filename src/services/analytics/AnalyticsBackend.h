// What an analytics back-end receives: an event name with typed parameters, or a user
// property. The game's three back-ends (engine analytics, mobile analytics,
// attribution) are this interface; the running game points them all at the local
// event sink (and through it the optional collector), tests record what they get.
#pragma once

#include <string>
#include <vector>

namespace reef {

struct AnalyticParameter {
    enum class Kind { Integer, Real, Text };
    std::string name;
    Kind kind = Kind::Text;
    long long integer = 0;
    double real = 0;
    std::string text;

    static AnalyticParameter Int(std::string name, long long v) { return {std::move(name), Kind::Integer, v, 0, {}}; }
    static AnalyticParameter Real(std::string name, double v) { return {std::move(name), Kind::Real, 0, v, {}}; }
    static AnalyticParameter Text(std::string name, std::string v) {
        return {std::move(name), Kind::Text, 0, 0, std::move(v)};
    }
    bool operator==(const AnalyticParameter&) const = default;
};

using TypedParameters = std::vector<AnalyticParameter>;

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void LogEvent(const std::string& eventName, const TypedParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace reef

// Reading back one line of the local event sink (the tool's tail and stats): a line is
// taken only when it is a JSON object with text members id, time, backend, type and
// name; parameters must be a list of objects with a name, a known type and a value of
// that type. Anything else is refused with the reason.
#pragma once

#include <string>
#include <string_view>

#include "services/analytics/AnalyticsBackend.h"

namespace reef {

struct AnalyticsLogLine {
    std::string id, time, backend, type, name;
    TypedParameters parameters;  // events
    std::string value;           // user properties

    // "time backend name key=value ..." (user properties: "time backend [property] name = value").
    std::string Describe() const;
};

bool ParseAnalyticsLine(std::string_view text, AnalyticsLogLine& out, std::string* why = nullptr);

}  // namespace reef

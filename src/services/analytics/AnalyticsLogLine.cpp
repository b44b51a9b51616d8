/*
 * Converts a stored JSON line into an AnalyticsLogLine and such a record into one line of readable
 * text. ParseAnalyticsLine checks the members that all lines share, then branches on the type to
 * read either a property's value or an event's parameters, and stops at the first thing that does
 * not fit. The accepted words and value types have to match what AnalyticsSink::ToJsonLine writes,
 * so the two must be changed together.
 */
#include "services/analytics/AnalyticsLogLine.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
// Returns false so that a failed check can store its reason and leave in one statement; a null
// `why` just means the caller does not want the reason.
bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// Leaves `out` alone on failure. An empty string counts as present.
bool TextMember(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

bool ParseAnalyticsLine(std::string_view text, AnalyticsLogLine& out, std::string* why) {
    std::string error;
    nlohmann::json j = ParseJson<nlohmann::json>(text, &error);
    // ParseJson's own message is preferred; the fixed text serves when it left none, as for valid
    // JSON that is a list.
    if (!j.is_object()) return Refuse(why, error.empty() ? "not a JSON object" : error);
    AnalyticsLogLine line;
    for (auto [key, field] : {std::pair{"id", &line.id}, {"time", &line.time}, {"backend", &line.backend},
                              {"type", &line.type}, {"name", &line.name}})
        if (!TextMember(j, key, *field)) return Refuse(why, std::string("no text member \"") + key + "\"");
    if (line.type == "user_property") {
        if (!TextMember(j, "value", line.value)) return Refuse(why, "a user property without a text value");
    } else if (line.type == "event") {
        auto params = j.find("params");
        // An event without "params" is accepted and has no parameters, but a "params" that is null
        // or an object is refused.
        if (params != j.end()) {
            if (!params->is_array()) return Refuse(why, "params is not a list");
            for (const nlohmann::json& p : *params) {
                if (!p.is_object()) return Refuse(why, "a parameter is not an object");
                AnalyticParameter a;
                std::string kind;
                if (!TextMember(p, "name", a.name) || !TextMember(p, "type", kind))
                    return Refuse(why, "a parameter without name or type");
                auto v = p.find("value");
                if (v == p.end()) return Refuse(why, "a parameter without value");
                // The JSON library holds large positive integers as unsigned. 9223372036854775808
                // is one above LLONG_MAX and would turn negative in a long long, so it fails here
                // and is refused below.
                if (kind == "integer" && v->is_number_integer() &&
                    !(v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))) {
                    a.kind = AnalyticParameter::Kind::Integer;
                    a.integer = v->get<long long>();
                } else if (kind == "real" && (v->is_number() || v->is_null())) {
                    a.kind = AnalyticParameter::Kind::Real;
                    // JSON has no NaN or infinity and the library writes them as null, so a null
                    // real is a legitimate line and reads back as 0.
                    a.real = v->is_null() ? 0 : v->get<double>();
                } else if (kind == "text" && v->is_string()) {
                    a.kind = AnalyticParameter::Kind::Text;
                    a.text = v->get<std::string>();
                } else {
                    return Refuse(why, "parameter " + a.name + " has a value that is not its type");
                }
                line.parameters.push_back(std::move(a));
            }
        }
    } else {
        return Refuse(why, "unknown type " + line.type);
    }
    // Filled in only now, so a refused line leaves the caller's record untouched.
    out = std::move(line);
    return true;
}

// Text values are quoted, which keeps the text "5" apart from the integer 5. Quotes inside a text
// are not escaped, so the result is for reading and not for parsing.
std::string AnalyticsLogLine::Describe() const {
    if (type == "user_property") return time + " " + backend + " [property] " + name + " = " + value;
    std::string s = time + " " + backend + " " + name;
    for (const AnalyticParameter& p : parameters) {
        s += " " + p.name + "=";
        if (p.kind == AnalyticParameter::Kind::Integer) s += std::to_string(p.integer);
        else if (p.kind == AnalyticParameter::Kind::Real) s += text::ToText(p.real);
        else s += "\"" + p.text + "\"";
    }
    return s;
}

}  // namespace reef

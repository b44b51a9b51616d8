/*
 * Turns the preference map into JSON text and back. Format wraps each value in a one-member object
 * whose key names its type, and Parse uses that tag together with the JSON type to pick the
 * variant to store. Bad entries cost only themselves, while text that is not an object fails as a
 * whole.
 */
#include "platform/backends/web/PreferenceText.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace reef::PreferenceText {

bool Parse(const std::string& text, Values& out, std::string* error,
           const std::function<void(const std::string& key)>& skipped) {
    out.clear();
    // With exceptions switched off, malformed text comes back as a discarded value and takes the
    // error path below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    for (const auto& [key, entry] : doc.items()) {
        bool taken = false;
        if (entry.is_object() && entry.size() == 1) {
            const auto only = entry.begin();
            const std::string& kind = only.key();
            const nlohmann::json& value = only.value();
            if (kind == "i" && value.is_number_integer()) {
                // Unsigned numbers are compared as uint64_t, because 18446744073709551615 read as
                // int64_t would become -1 and pass the range check.
                const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                             : value.get<int64_t>() >= INT32_MIN &&
                                                                   value.get<int64_t>() <= INT32_MAX;
                if (fits) out.emplace(key, static_cast<int>(value.get<int64_t>()));
                taken = fits;
            } else if (kind == "f" && value.is_number()) {
                const double d = value.get<double>();
                // A double can be finite and still too large for a float: 1e39 would become
                // infinity, so the entry is skipped.
                taken = std::isfinite(static_cast<float>(d));
                if (taken) out.emplace(key, static_cast<float>(d));
            } else if (kind == "s" && value.is_string()) {
                out.emplace(key, value.get<std::string>());
                taken = true;
            }
        }
        if (!taken && skipped) skipped(key);
    }
    return true;
}

std::string Format(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value)) doc[key] = {{"f", std::isfinite(*f) ? *f : 0.0f}};
        else doc[key] = {{"s", std::get<std::string>(value)}};
    }
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace reef::PreferenceText

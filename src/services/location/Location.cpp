/*
 * Parses the geolocation answer into a Location, keeping syntax errors apart from JSON that is not
 * an object.
 */
#include "services/location/Location.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace reef {

std::optional<Location> Location::FromJson(const std::string& text, std::string* error) {
    std::string why;
    nlohmann::json j = ParseJson<nlohmann::json>(text, &why);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = j.is_discarded() ? "the answer is not JSON: " + why : "the answer is not a JSON object";
        return std::nullopt;
    }
    Location loc;
    // A missing or non-text member leaves its field empty instead of failing, so an answer without
    // a status still parses but IsSuccess() is false.
    auto read = [&](const char* name, std::string& out) {
        auto it = j.find(name);
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    read("status", loc.status);
    read("country", loc.country);
    read("countryCode", loc.countryCode);
    return loc;
}

}  // namespace reef

// The geolocation endpoint's answer, read by member name.
#pragma once

#include <optional>
#include <string>

namespace reef {

struct Location {
    std::string status;
    std::string country;
    std::string countryCode;

    bool IsSuccess() const { return !status.empty() && status == "success"; }

    // Reads the members it knows from a JSON object; a text that is not a JSON object
    // gives nothing and the reason in `error`.
    static std::optional<Location> FromJson(const std::string& text, std::string* error = nullptr);
};

}  // namespace reef

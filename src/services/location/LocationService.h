// Decides the player's two-letter country code: a guess from the system language first,
// then the answer of an IP-geolocation endpoint, which once it has answered fixes the
// code for the rest of the run. The code picks the player's flag in online matches and
// the countries of the bots' names.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/SingletonMono.h"
#include "platform/system/SystemLanguage.h"
#include "services/location/Location.h"

namespace reef {

class LocationService : public SingletonMono<LocationService> {
public:
    static constexpr const char* COUNTRY_CODE_JAPAN = "JP";
    static constexpr const char* COUNTRY_CODE_CHINA = "CN";
    static constexpr const char* COUNTRY_CODE_VN = "VN";
    static constexpr const char* COUNTRY_CODE_ERROR = "error";

    // System language -> country code; every language has an entry.
    static const std::map<SystemLanguage, std::string>& COUTRY_CODES();
    static std::string ToCountryCode(SystemLanguage language);

    std::string serverURL;      // the geolocation address (a setting; empty: no request)
    std::string serverWebURL;   // kept for web builds; nothing reads it
    std::string functionName;   // path appended to serverURL
    std::string countryCode;
    std::string languageCountryCode;
    bool isInit = false;
    // Where the system language comes from (the device; tests set their own).
    std::function<SystemLanguage()> systemLanguage = [] { return SystemLanguageFromLocale(ProcessLocale()); };

    void RefeshLocation();
    std::string GetCountryCode() const;
    // Asks the endpoint; calls onCallback with the answer, or nothing on any failure.
    Routine GetLocation(std::function<void(std::optional<Location>)> onCallback);
    // The country code of a successful answer, or the language guess.
    void GetLocation(std::function<void(std::string)> callback);

protected:
    void Start() override { RefeshLocation(); }
};

}  // namespace reef

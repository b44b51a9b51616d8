/*
 * Settles the country code in two stages: the language guess is set at once, then a coroutine asks
 * the endpoint and its callback either takes the answer or falls back to the guess. Both public
 * ways of asking share the same request routine, which reports every failure as an empty optional.
 * Only RefeshLocation stores the result; the callback overload just passes a code on.
 */
#include "services/location/LocationService.h"

#include <memory>

#include "platform/system/Http.h"
#include "platform/core/Log.h"

namespace reef {

// Built on the first call and shared by reference afterwards, so callers may hold on to it.
const std::map<SystemLanguage, std::string>& LocationService::COUTRY_CODES() {
    using L = SystemLanguage;
    // The codes stand as the game has always used them (Bulgarian "BJ", Czech "HK",
    // Greek "JR", ...): bot names and flags are keyed by them.
    static const std::map<L, std::string> codes = {
        {L::Afrikaans, "ZA"}, {L::Arabic, "SA"}, {L::Basque, "US"}, {L::Belarusian, "BY"},
        {L::Bulgarian, "BJ"}, {L::Catalan, "ES"}, {L::Chinese, "CN"}, {L::Czech, "HK"},
        {L::Danish, "DK"}, {L::Dutch, "BE"}, {L::English, "US"}, {L::Estonian, "EE"},
        {L::Faroese, "FU"}, {L::Finnish, "FI"}, {L::French, "FR"}, {L::German, "DE"},
        {L::Greek, "JR"}, {L::Hebrew, "IL"}, {L::Hungarian, "HU"}, {L::Icelandic, "IS"},
        {L::Indonesian, "ID"}, {L::Italian, "IT"}, {L::Japanese, "JP"}, {L::Korean, "KR"},
        {L::Latvian, "LV"}, {L::Lithuanian, "LT"}, {L::Norwegian, "NO"}, {L::Polish, "PL"},
        {L::Portuguese, "PT"}, {L::Romanian, "RO"}, {L::Russian, "RU"}, {L::SerboCroatian, "SP"},
        {L::Slovak, "SK"}, {L::Slovenian, "SI"}, {L::Spanish, "ES"}, {L::Swedish, "SE"},
        {L::Thai, "TH"}, {L::Turkish, "TR"}, {L::Ukrainian, "UA"}, {L::Vietnamese, "VN"},
        {L::ChineseSimplified, "CN"}, {L::ChineseTraditional, "CN"}, {L::Unknown, "US"},
    };
    return codes;
}

std::string LocationService::ToCountryCode(SystemLanguage language) {
    const auto& codes = COUTRY_CODES();
    auto it = codes.find(language);
    // The Unknown entry must stay in the table: at() would throw without it.
    return it != codes.end() ? it->second : codes.at(SystemLanguage::Unknown);
}

void LocationService::RefeshLocation() {
    // Only a successful answer sets isInit, so after a failure another call asks again.
    if (isInit) return;
    // Set before the request starts, so GetCountryCode has something to return while the answer is
    // pending. An empty systemLanguage function counts as Unknown, which gives "US".
    languageCountryCode = ToCountryCode(systemLanguage ? systemLanguage() : SystemLanguage::Unknown);
    StartCoroutine(GetLocation([this](std::optional<Location> loc) {
        if (loc && loc->IsSuccess()) {
            Log::Info("RefeshLocation2:: " + loc->countryCode);
            isInit = true;
            countryCode = loc->countryCode;
        } else {
            Log::Info("RefeshLocation1:: " + languageCountryCode);
            countryCode = languageCountryCode;
        }
    }));
}

std::string LocationService::GetCountryCode() const {
    Log::Info("GetCountryCode:: " + countryCode);
    // countryCode is empty until the first request has ended; the language guess covers that time.
    return !countryCode.empty() ? countryCode : languageCountryCode;
}

Routine LocationService::GetLocation(std::function<void(std::optional<Location>)> onCallback) {
    HttpClient* client = HttpClient::Current();
    if (serverURL.empty() || !client) {
        // No address configured: the game keeps the language guess, without a request.
        onCallback(std::nullopt);
        co_return;
    }
    // The two parts are joined as they stand, so any slash between them must be in one of the
    // settings.
    std::shared_ptr<HttpRequest> request = client->Get(serverURL + functionName);
    // Checks for completion without blocking. The lambda holds its own share of the request, and
    // the coroutine's share keeps the response reference below valid.
    co_await Until([request] { return request->isDone(); });
    const HttpResponse& response = request->response();
    if (!response.ok) {
        Log::Info("Error While Sending: " + response.error);
        onCallback(std::nullopt);
        co_return;
    }
    // The body names the player's address and place: log only what was decided.
    std::string error;
    std::optional<Location> location = Location::FromJson(response.body, &error);
    // An unreadable body leaves the optional empty, so it reaches the callback at the end just as
    // a failed request does.
    if (!location) {
        Log::Error("GetLocation error:: " + error);
    } else {
        Log::Info("Received response from server: status " + std::to_string(response.status) + ", " +
                  (location->status.empty() ? std::string("no status") : location->status));
        Log::Info("res:: " + location->countryCode);
    }
    // A readable answer is passed on whatever its status says, so callers must test IsSuccess()
    // themselves, as both callers here do.
    onCallback(location);
}

void LocationService::GetLocation(std::function<void(std::string)> callback) {
    StartCoroutine(GetLocation([this, callback](std::optional<Location> loc) {
        // Runs when the request ends and reads the guess at that moment; nothing is stored, so
        // isInit and countryCode stay as they were.
        callback(loc && loc->IsSuccess() ? loc->countryCode : languageCountryCode);
    }));
}

}  // namespace reef

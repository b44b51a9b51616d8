/*
 * Builds an AdSettings from texts fetched by name through a callback. Read starts from the
 * struct's defaults and replaces a field only when its text passes the check for its kind, so one
 * malformed setting does not disturb the others. An empty text counts as not set and keeps the
 * default without a warning.
 */
#include "services/ads/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/Log.h"

namespace reef {

bool AdSettings::IsSdkKey(std::string_view text) {
    if (text.size() != 86) return false;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which would be
    // undefined behavior.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

bool AdSettings::IsUnitId(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

float AdSettings::ParseNumber(std::string_view name, std::string_view text, float lo, float hi, float fallback) {
    if (text.empty()) return fallback;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed, so "1.5s" is refused. The isfinite test is needed because
    // from_chars accepts "nan", which would slip past both range comparisons.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < lo || value > hi) {
        Log::Warning("[Ads] The setting " + std::string(name) + " is not a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + "; the default is used");
        return fallback;
    }
    return value;
}

AdSettings AdSettings::Read(const std::function<std::string(std::string_view)>& get) {
    AdSettings s;
    std::string key = get("ads_sdk_key");
    if (!key.empty()) {
        if (IsSdkKey(key)) s.sdkKey = key;
        else Log::Warning("[Ads] The setting ads_sdk_key is not 86 letters, digits, '-' or '_'; it is not used");
    }
    auto unit = [&](const char* name, std::string& into) {
        std::string v = get(name);
        if (v.empty()) return;
        if (IsUnitId(v)) into = v;
        else Log::Warning("[Ads] The setting " + std::string(name) + " is not 16 lower-case hexadecimal digits; the default is used");
    };
    unit("ads_interstitial_unit", s.interstitialUnit);
    unit("ads_rewarded_unit", s.rewardedUnit);
    unit("ads_banner_unit", s.bannerUnit);
    s.fillRate = ParseNumber("ads_fill_rate", get("ads_fill_rate"), 0, 1, s.fillRate);
    s.loadDelay = ParseNumber("ads_load_delay", get("ads_load_delay"), 0, 120, s.loadDelay);
    // Parsed as a float and cut toward zero, so "204.9" gives 204; whole numbers in this range are
    // exact in a float.
    s.failureCode = static_cast<int>(ParseNumber("ads_failure_code", get("ads_failure_code"), -100000, 100000, 204));
    s.interstitialSeconds = ParseNumber("ads_interstitial_seconds", get("ads_interstitial_seconds"), 0, 120, s.interstitialSeconds);
    s.rewardedSeconds = ParseNumber("ads_rewarded_seconds", get("ads_rewarded_seconds"), 0, 120, s.rewardedSeconds);
    return s;
}

}  // namespace reef

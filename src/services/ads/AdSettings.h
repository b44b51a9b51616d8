// The ad settings read from the product settings: the SDK key (86 letters, digits, "-"
// or "_"), the three unit ids (16 lower-case hexadecimal digits), and the local
// network's QA knobs (fill rate, load delay, failure code, ad lengths). A value of the
// wrong form is logged by name (never by value for the key) and the default is used.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace reef {

struct AdSettings {
    static constexpr const char* kDefaultInterstitialUnit = "3f6a1c9e0b2d4875";
    static constexpr const char* kDefaultRewardedUnit = "8c2e5a7f1d3b9046";
    static constexpr const char* kDefaultBannerUnit = "5d9b0e3a6c1f7248";

    std::string sdkKey;  // empty: not set
    std::string interstitialUnit = kDefaultInterstitialUnit;
    std::string rewardedUnit = kDefaultRewardedUnit;
    std::string bannerUnit = kDefaultBannerUnit;
    float fillRate = 1;           // 0..1: share of loads that succeed
    float loadDelay = 1.5f;       // seconds a load takes
    int failureCode = 204;        // the code of a failed load ("no fill")
    float interstitialSeconds = 5;  // before the close button shows
    float rewardedSeconds = 10;     // to watch for the reward

    static bool IsSdkKey(std::string_view text);
    static bool IsUnitId(std::string_view text);
    // Reads the settings through `get` (a setting's text by name; empty: not set).
    static AdSettings Read(const std::function<std::string(std::string_view)>& get);
    // A number in [lo, hi]; anything else is logged and gives `fallback`.
    static float ParseNumber(std::string_view name, std::string_view text, float lo, float hi, float fallback);
};

}  // namespace reef

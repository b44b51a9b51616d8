// The ad settings' texts (SDK key, unit ids, the local network's numbers) and the
// revenue batch's stored date-time text, as the ads read them. The input is split on
// newlines: one text per setting in catalogue order, the last one the stored date.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsMAXHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    size_t at = 0;
    while (parts.size() < 9) {
        size_t nl = input.find('\n', at);
        parts.emplace_back(input.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    parts.resize(9);
    const char* names[] = {"ads_sdk_key",     "ads_interstitial_unit", "ads_rewarded_unit",
                           "ads_banner_unit", "ads_fill_rate",         "ads_load_delay",
                           "ads_failure_code", "ads_interstitial_seconds", "ads_rewarded_seconds"};
    AdSettings s = AdSettings::Read([&](std::string_view name) {
        for (size_t i = 0; i < 9; ++i)
            if (name == names[i]) return parts[i];
        return std::string();
    });
    // Whatever came in, what is used has its form.
    FUZZ_CHECK(s.sdkKey.empty() || AdSettings::IsSdkKey(s.sdkKey));
    FUZZ_CHECK(AdSettings::IsUnitId(s.interstitialUnit) && AdSettings::IsUnitId(s.rewardedUnit) &&
               AdSettings::IsUnitId(s.bannerUnit));
    FUZZ_CHECK(s.fillRate >= 0 && s.fillRate <= 1);
    FUZZ_CHECK(s.loadDelay >= 0 && s.loadDelay <= 120);
    FUZZ_CHECK(s.rewardedSeconds >= 0 && s.interstitialSeconds >= 0);
    // The stored date: any text answers, and the empty one is never due.
    std::string last(input.substr(input.rfind('\n') == std::string_view::npos ? 0 : input.rfind('\n') + 1));
    (void)AdsMAXHelper::IsDayDue(last, 1, 1'800'000'000);
    FUZZ_CHECK(!AdsMAXHelper::IsDayDue("", 1, 1'800'000'000));
    return 0;
}

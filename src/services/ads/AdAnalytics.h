// The analytics events of the ad placements ("fullads_*", "videoads_*") and the
// placement name of the rewarded video being asked for ("reward_source").
#pragma once

#include <string>

namespace reef {

struct AdAnalytics {
    static inline std::string CurrentPlacement;

    static void OnFullAds_Ready();
    static void OnFullAds_NotReady();
    static void OnFullAds_Show();
    static void OnFullAds_Failed();
    static void OnFullAds_Finish();
    static void OnFullAds_Click();
    static void OnVideoAds_Ready();
    static void OnVideoAds_NotReady();
    static void OnVideoAds_Show();
    static void OnVideoAds_Failed();
    static void OnVideoAds_Finish();
    static void OnVideoAds_Click();
};

}  // namespace reef

// The game's one entry point to advertising. No ad network is configured in this
// build yet: Init says so, interstitials close at once and rewarded videos report "not
// rewarded", so every flow that offers a video goes on as if the player declined it.
#pragma once

#include <functional>
#include <string>

#include "core/SingletonMono.h"

namespace reef {

class AdsMAXManager : public SingletonMono<AdsMAXManager> {
public:
    bool StartCount = false;          // the interstitial cooldown runs while true
    float CooldownIntervalAds = 0;
    float TimeIntervalAds = 20;
    bool isInit = false;
    std::function<void(bool)> FinishVideoAdsRewardCallback;

    void Init();
    void ShowInterstitialAds(std::function<void(bool)> onfinishCallback);
    void ShowRewardVideoAds(const std::string& placement, std::function<void(bool)> onfinishCallback);
    void ShowBannerAds() {}
    void HideBannerAds() {}

protected:
    void Update() override;
};

}  // namespace reef

// The game's one entry point to advertising. It applies the developer's ads switch
// (preference "GameConfig_EnableAds"), refuses rewarded videos without the internet
// when the network needs it, covers a rewarded video with the ad-loading screen and
// pauses the music around it, and keeps the interstitial cooldown counter (game time
// inside matches since the last interstitial the player closed).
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

    // Once: sets up the placements and listens to their open and close events.
    void Init();
    static bool AdsEnabled();
    void ShowInterstitialAds(std::function<void(bool)> onfinishCallback);
    void ShowRewardVideoAds(const std::string& placement, std::function<void(bool)> onfinishCallback);
    void ShowBannerAds();
    void HideBannerAds();
    // The result of a rewarded request: the loading screen goes, then the stored
    // callback hears it once (it is not kept, so it cannot be paid twice).
    void OnHideRewardVideoAds(bool isSuccess);
    void ShowLoading();
    void HideLoading();
    void OnRewardVideoOpen() { ShowLoading(); }
    void OnRewardVideoClosed() { HideLoading(); }
    void OnIntertitialClosed() { CooldownIntervalAds = 0; }
    bool CheckAdsTime() const { return CooldownIntervalAds > TimeIntervalAds; }
    float GetCurrentTime() const { return CooldownIntervalAds; }
    bool resetCooldownAds() {
        CooldownIntervalAds = 0;
        return true;
    }

protected:
    void Update() override;

private:
    bool loadingShown_ = false;
};

}  // namespace reef

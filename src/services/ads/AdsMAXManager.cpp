#include "services/ads/AdsMAXManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace reef {

void AdsMAXManager::Init() {
    if (isInit) return;
    Log::Info("Ads: no ad network configured");
    isInit = true;
}

void AdsMAXManager::ShowInterstitialAds(std::function<void(bool)> onfinishCallback) {
    CooldownIntervalAds = 0;
    if (onfinishCallback) onfinishCallback(true);
}

void AdsMAXManager::ShowRewardVideoAds(const std::string& placement, std::function<void(bool)> onfinishCallback) {
    Log::Info("Ads: no rewarded video for " + placement + " (no ad network configured)");
    FinishVideoAdsRewardCallback = std::move(onfinishCallback);
    if (FinishVideoAdsRewardCallback) FinishVideoAdsRewardCallback(false);
}

void AdsMAXManager::Update() {
    if (StartCount) CooldownIntervalAds += Time::deltaTime();
}

}  // namespace reef

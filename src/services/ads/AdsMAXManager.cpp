/*
 * Show requests check the ads switch first, then go to AdsMAXHelper. A rewarded request parks its
 * callback in a member, raises the loading screen and ends in OnHideRewardVideoAds, whether the
 * helper answers or the request is refused early. Init hooks the helper's open and close events,
 * which drive the loading screen and reset the cooldown; banner calls do nothing before it has
 * run.
 */
#include "services/ads/AdsMAXManager.h"

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "services/ads/AdAnalytics.h"
#include "services/ads/AdsMAXHelper.h"
#include "services/ads/IAdNetwork.h"
#include "services/audio/AudioController.h"

namespace reef {

namespace {
// May return null, for instance when no engine is running, so callers test the result before
// touching the music.
AudioController* Audio() {
    if (AudioController* a = AudioController::GetInstance(false)) return a;
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindObjectOfType<AudioController>() : nullptr;
}
}  // namespace

// A preference that was never stored reads as 1, so ads stay on until a value of 0 or less is
// saved.
bool AdsMAXManager::AdsEnabled() { return PlayerPrefsHelper::GetInt("GameConfig_EnableAds", 1) > 0; }

void AdsMAXManager::Init() {
    // A second pass would add the listeners to the helper's lists again and run each handler twice
    // per event.
    if (isInit) return;
    AdsMAXHelper* helper = AdsMAXHelper::Instance();
    helper->Init();
    helper->OnCloseInterstitialAds.push_back([this] { OnIntertitialClosed(); });
    helper->OnCloseRewardAds.push_back([this] { OnRewardVideoClosed(); });
    helper->OnOpenRewardAds.push_back([this] { OnRewardVideoOpen(); });
    isInit = true;
}

void AdsMAXManager::ShowInterstitialAds(std::function<void(bool)> onfinishCallback) {
    if (!AdsEnabled()) {
        if (onfinishCallback) onfinishCallback(true);
        return;
    }
    if (AudioController* audio = Audio()) audio->ForceStopBgMusic();
    AdsMAXHelper::Instance()->ShowInterstitial(std::move(onfinishCallback));
}

void AdsMAXManager::ShowRewardVideoAds(const std::string& placement, std::function<void(bool)> onfinishCallback) {
    AdAnalytics::CurrentPlacement = placement;
    FinishVideoAdsRewardCallback = std::move(onfinishCallback);
    if (!AdsEnabled()) {
        // The developer's switch grants the reward without a video.
        std::function<void(bool)> cb;
        // The swap empties the member before the call, so a callback that requests another video
        // can store its own without losing it.
        cb.swap(FinishVideoAdsRewardCallback);
        if (cb) cb(true);
        return;
    }
    ShowLoading();
    IAdNetwork* net = IAdNetwork::Current();
    DeviceInfo* device = DeviceInfo::Current();
    bool offline = device && device->internetReachability() == NetworkReachability::NotReachable;
    if (!net || (net->NeedsInternet() && offline)) {
        Log::Info("[Ads] No rewarded video for " + placement + (net ? " (no internet)" : " (no ad network)"));
        OnHideRewardVideoAds(false);
        return;
    }
    AdsMAXHelper::Instance()->ShowRewardedAd([this](bool ok) { OnHideRewardVideoAds(ok); });
}

void AdsMAXManager::OnHideRewardVideoAds(bool isSuccess) {
    HideLoading();
    std::function<void(bool)> cb;
    cb.swap(FinishVideoAdsRewardCallback);
    if (cb) cb(isSuccess);
}

void AdsMAXManager::ShowBannerAds() {
    if (AdsEnabled() && isInit) AdsMAXHelper::Instance()->ToggleBannerVisibility(true);
}

// Hiding never waits on the switch: a banner shown before ads were turned off goes too.
void AdsMAXManager::HideBannerAds() {
    if (isInit) AdsMAXHelper::Instance()->ToggleBannerVisibility(false);
}

void AdsMAXManager::ShowLoading() {
    if (AudioController* audio = Audio()) audio->ForceStopBgMusic();
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_LoadingAdsHandler);
    loadingShown_ = true;
}

void AdsMAXManager::HideLoading() {
    // Both the result and the close event lead here; the flag lets whichever comes first resume
    // the music and makes the other a no-op.
    if (!loadingShown_) return;
    loadingShown_ = false;
    if (AudioController* audio = Audio()) audio->ResumeBgMusic();
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_LoadingAdsHandler);
}

void AdsMAXManager::Update() {
    // Counts scaled game time; with the default interval of 20, CheckAdsTime turns true only once
    // this passes 20.
    if (StartCount) CooldownIntervalAds += Time::deltaTime();
}

}  // namespace reef

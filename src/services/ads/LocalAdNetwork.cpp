/*
 * Simulates an ad network with one slot per ad kind and timers advanced in Update. Load starts a
 * slot's countdown, Update ends it as ready or failed, and Show spends the ready state and hands a
 * house ad to the display, whose close callback raises the reward and hidden events. Full-screen
 * ads of all kinds share one showing flag, and ads and banners draw on the same fish rotation.
 */
#include "services/ads/LocalAdNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/ads/IAdDisplay.h"

namespace reef {

void LocalAdNetwork::OnDestroy() {
    // Clears the pointer only if it is still this object, so a network set later stays current.
    if (IAdNetwork::Current() == this) IAdNetwork::SetCurrent(nullptr);
}

void LocalAdNetwork::Initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
    if (sdkKey.empty()) Log::Info("[Ads] The local ad network runs without an SDK key");
    onInitialized_ = std::move(onInitialized);
    // Zero or more means a countdown is running; Update takes it below zero, which also stops it.
    initLeft_ = kInitSeconds;
}

void LocalAdNetwork::SetEvents(AdKind kind, AdNetworkEvents events) { slots_[static_cast<size_t>(kind)].events = std::move(events); }

bool LocalAdNetwork::Fills() {
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    // Its own sequence (xorshift), so the ads never move the match's randomness.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, and a float
    // holds 24 bits exactly. At a fill rate of 0.25, draws below 4194304 fill.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24) < settings.fillRate;
}

const std::string& LocalAdNetwork::NextFish() {
    static const std::string none;
    if (houseFish.empty()) return none;
    // The counter wraps by remainder: three fish give indexes 0, 1, 2, 0.
    const std::string& id = houseFish[nextFish_ % houseFish.size()];
    ++nextFish_;
    return id;
}

void LocalAdNetwork::Load(AdKind kind, const std::string& unit) {
    Slot& s = slots_[static_cast<size_t>(kind)];
    ++s.loadsAsked;
    s.unit = unit;
    // A repeated request is counted but neither restarts the countdown nor discards an ad that is
    // ready.
    if (s.loading || s.ready) return;
    s.loading = true;
    s.loadLeft = settings.loadDelay;
}

bool LocalAdNetwork::IsReady(AdKind kind, const std::string&) const { return slots_[static_cast<size_t>(kind)].ready; }

void LocalAdNetwork::Update() {
    // Unscaled time keeps loads moving while the game's time scale is zero.
    float dt = Time::unscaledDeltaTime();
    if (initLeft_ >= 0) {
        initLeft_ -= dt;
        if (initLeft_ < 0 && onInitialized_) {
            // Moved out and cleared first, so the callback runs once and may itself call
            // Initialize.
            auto cb = std::move(onInitialized_);
            onInitialized_ = nullptr;
            cb();
        }
    }
    for (Slot& s : slots_) {
        if (!s.loading) continue;
        s.loadLeft -= dt;
        if (s.loadLeft > 0) continue;
        // Cleared before the events fire, so a failure handler can call Load again at once;
        // otherwise that call would be ignored as already loading.
        s.loading = false;
        if (Fills()) {
            s.ready = true;
            if (s.events.onLoaded) s.events.onLoaded(s.unit);
        } else if (s.events.onLoadFailed) {
            s.events.onLoadFailed(s.unit, settings.failureCode);
        }
    }
}

void LocalAdNetwork::Show(AdKind kind, const std::string& unit) {
    Slot& s = slots_[static_cast<size_t>(kind)];
    AdNetworkEvents& e = s.events;
    if (!s.ready || showing_ || !display) {
        if (e.onDisplayFailed) e.onDisplayFailed(unit, kDisplayFailedCode);
        return;
    }
    HouseAdRequest r;
    r.rewarded = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
    r.fishId = NextFish();
    r.seconds = r.rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    // The handlers are looked up when the click or close happens, so ones replaced through
    // SetEvents meanwhile are the ones called.
    r.onClicked = [this, kind, unit] {
        AdNetworkEvents& ev = slots_[static_cast<size_t>(kind)].events;
        if (ev.onClicked) ev.onClicked(unit);
    };
    r.onClosed = [this, kind, unit, rewarded = r.rewarded](bool watchedToEnd) {
        showing_ = false;
        AdNetworkEvents& ev = slots_[static_cast<size_t>(kind)].events;
        // The reward goes out before the hidden event, so listeners know the outcome by the time
        // the ad is reported closed.
        if (rewarded && watchedToEnd && ev.onReward) ev.onReward(unit);
        if (ev.onHidden) ev.onHidden(unit);
    };
    // The ad is spent even if the display refuses it, so another Load is needed before the next
    // Show.
    s.ready = false;
    if (!display->ShowFullScreen(std::move(r))) {
        if (e.onDisplayFailed) e.onDisplayFailed(unit, kDisplayFailedCode);
        return;
    }
    showing_ = true;
    if (e.onDisplayed) e.onDisplayed(unit);
    AdImpression info;
    info.NetworkName = kNetworkName;
    info.AdUnitIdentifier = unit;
    info.Placement = kind == AdKind::Interstitial ? "house_interstitial" : "house_rewarded";
    info.Revenue = kind == AdKind::Interstitial ? kInterstitialRevenue : kRewardedRevenue;
    if (e.onRevenuePaid) e.onRevenuePaid(unit, info);
}

void LocalAdNetwork::CreateBanner(AdKind kind, const std::string& unit) {
    Slot& s = slots_[static_cast<size_t>(kind)];
    s.unit = unit;
    // Banners skip the load delay and the fill rate: they are ready, and reported loaded, within
    // this call.
    s.ready = true;
    bannerShown_ = false;
    if (s.events.onLoaded) s.events.onLoaded(unit);
}

void LocalAdNetwork::ShowBanner(AdKind, const std::string&) {
    // The flag follows the request even when there is no display to draw the banner.
    bannerShown_ = true;
    if (display) display->SetBannerShown(true, NextFish());
}

void LocalAdNetwork::HideBanner(AdKind, const std::string&) {
    bannerShown_ = false;
    if (display) display->SetBannerShown(false, {});
}

}  // namespace reef

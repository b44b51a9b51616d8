// The ad network of this build: nothing is sent anywhere. A load "arrives" after the
// load delay, or fails with the failure code for the share of loads beyond the fill
// rate (both settings, for QA, as are the ad lengths). A shown ad is a clearly
// labelled house ad for one of the game's own fish, put on screen by the display the
// app gives; each paid impression reports a small revenue through the usual events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/ads/AdSettings.h"
#include "services/ads/IAdNetwork.h"

namespace reef {

class IAdDisplay;

class LocalAdNetwork : public Component, public IAdNetwork {
public:
    static constexpr const char* kNetworkName = "ReefclashHouse";
    static constexpr double kInterstitialRevenue = 0.012;  // dollars per impression
    static constexpr double kRewardedRevenue = 0.025;
    static constexpr float kInitSeconds = 0.5f;
    static constexpr int kDisplayFailedCode = -23;

    AdSettings settings;
    IAdDisplay* display = nullptr;
    // The fish ids the house ads take turns on.
    std::vector<std::string> houseFish;

    void SetUserId(const std::string& id) override { userId_ = id; }
    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    std::string CountryCode() const override { return "US"; }
    bool IsTablet() const override { return false; }
    bool NeedsInternet() const override { return false; }
    void SetEvents(AdKind kind, AdNetworkEvents events) override;
    void Load(AdKind kind, const std::string& unit) override;
    bool IsReady(AdKind kind, const std::string& unit) const override;
    void Show(AdKind kind, const std::string& unit) override;
    void CreateBanner(AdKind kind, const std::string& unit) override;
    void SetBannerWidth(const std::string&, float width) override { bannerWidth_ = width; }
    void ShowBanner(AdKind kind, const std::string& unit) override;
    void HideBanner(AdKind kind, const std::string& unit) override;

    bool bannerShown() const { return bannerShown_; }
    int loadsAsked(AdKind kind) const { return slots_[static_cast<size_t>(kind)].loadsAsked; }
    bool showing() const { return showing_; }

protected:
    void OnDestroy() override;
    void Update() override;

private:
    struct Slot {
        AdNetworkEvents events;
        std::string unit;
        bool loading = false;
        bool ready = false;
        float loadLeft = 0;
        int loadsAsked = 0;
    };
    bool Fills();
    const std::string& NextFish();

    std::array<Slot, kAdKindCount> slots_{};
    std::function<void()> onInitialized_;
    float initLeft_ = -1;
    std::string userId_;
    float bannerWidth_ = 320;
    bool bannerShown_ = false;
    bool showing_ = false;
    size_t nextFish_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace reef

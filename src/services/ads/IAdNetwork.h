// What the game asks of an ad-mediation network: initialise with the SDK key, load,
// answer whether a unit is ready, show it, run the banner, and call back per format
// with the unit's events (loaded, failed, displayed, clicked, hidden, reward, revenue).
// The app chooses the network once (the local house-ad network in this build).
#pragma once

#include <functional>
#include <string>

namespace reef {

enum class AdKind { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2, Banner = 3, MRec = 4 };
inline constexpr int kAdKindCount = 5;

// One paid impression as the network reports it.
struct AdImpression {
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;  // US dollars
};

struct AdNetworkEvents {
    std::function<void(const std::string& unit)> onLoaded;
    std::function<void(const std::string& unit, int errorCode)> onLoadFailed;
    std::function<void(const std::string& unit, int errorCode)> onDisplayFailed;
    std::function<void(const std::string& unit)> onDisplayed;
    std::function<void(const std::string& unit)> onClicked;
    std::function<void(const std::string& unit)> onHidden;
    std::function<void(const std::string& unit)> onReward;
    std::function<void(const std::string& unit, const AdImpression& info)> onRevenuePaid;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void SetUserId(const std::string& id) = 0;
    // Calls `onInitialized` once, later, when the network is ready.
    virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual std::string CountryCode() const = 0;
    virtual bool IsTablet() const = 0;
    // A network that needs the internet refuses rewarded videos without it.
    virtual bool NeedsInternet() const = 0;

    // Replaces the format's event handlers.
    virtual void SetEvents(AdKind kind, AdNetworkEvents events) = 0;
    virtual void Load(AdKind kind, const std::string& unit) = 0;
    // Answers at once, without side effects.
    virtual bool IsReady(AdKind kind, const std::string& unit) const = 0;
    virtual void Show(AdKind kind, const std::string& unit) = 0;

    // Banner (and the medium rectangle): created hidden at the bottom centre.
    virtual void CreateBanner(AdKind kind, const std::string& unit) = 0;
    virtual void SetBannerWidth(const std::string& unit, float width) = 0;
    virtual void ShowBanner(AdKind kind, const std::string& unit) = 0;
    virtual void HideBanner(AdKind kind, const std::string& unit) = 0;

    // The network in use; null: no ads at all (every request answers false).
    static IAdNetwork* Current();
    static void SetCurrent(IAdNetwork* network);
};

}  // namespace reef

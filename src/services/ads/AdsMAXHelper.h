// Runs one placement per ad format on the ad network: loads it, retries failed loads
// with a back-off of 2, 4, 8 ... 64 s, shows it on request, turns the network's events
// into yes/no results for the waiting callers and into analytics, and reports revenue
// per impression and in batches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "services/ads/AdSettings.h"
#include "services/ads/IAdNetwork.h"

namespace reef {

enum class AdFormat { interstitial = 0, video_rewarded = 1 };

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

class AdsMAXHelper : public SingletonMono<AdsMAXHelper> {
public:
    static inline const std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    static inline const std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    static constexpr int kRewardedWaitSeconds = 10;

    std::string InterstitialAdUnitId = AdSettings::kDefaultInterstitialUnit;
    std::string RewardedAdUnitId = AdSettings::kDefaultRewardedUnit;
    std::string BannerAdUnitId = AdSettings::kDefaultBannerUnit;
    std::string SdkKey;

    bool IsInit = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    std::vector<std::function<void(bool)>> OnFinishInterstitialAds;
    std::vector<std::function<void(bool)>> OnFinishRewardedAds;
    std::vector<std::function<void()>> OnOpenInterstitialAds, OnCloseInterstitialAds, OnOpenRewardAds, OnCloseRewardAds;

    // Takes the unit ids and key from `settings`.
    void Configure(const AdSettings& settings);
    void Init();
    void ShowInterstitial(std::function<void(bool)> FinishInterstitialAds);
    void ShowRewardedAd(std::function<void(bool)> FinishRewardedAds);
    void ToggleBannerVisibility(bool isShow);
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

    // The back-off before load attempt n+1 after n failures in a row: 2^min(6, n) s.
    static float RetryDelay(int attempt);
    // The revenue batch day check: `last` is "YYYY-MM-DD HH:MM:SS" local time; due when
    // at least `maxDays` days have passed since that day's midnight (an empty text is
    // never due, an unreadable one always). `now` is seconds since the epoch.
    static bool IsDayDue(const std::string& last, double maxDays, long long now);
    // Local date-time text of `epochSeconds` in the stored form.
    static std::string TimeText(long long epochSeconds);

    // The next load is scheduled (for tests).
    float pendingRetry(AdKind kind) const { return retryIn_[static_cast<int>(kind)]; }

protected:
    void Update() override;

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void ScheduleRetry(AdKind kind, int& attempt);
    void FinishWaiting(std::vector<std::function<void(bool)>>& list, bool result);
    static void CallAll(const std::vector<std::function<void()>>& list);
    Routine WaitForVideoAdsReady();
    void ShowRewardedNow();
    void ReportRevenue(const AdImpression& info, AdFormat format);
    void BatchRevenue(const ImpressionData& data, AdFormat format);

    float retryIn_[kAdKindCount] = {-1, -1, -1, -1, -1};
    bool waitingVideo_ = false;
    bool rewardGranted_ = false;
};

}  // namespace reef

/*
 * Runs interstitial, rewarded video and banner ads over the current IAdNetwork and reports their
 * revenue. Init reads the settings and starts the network, whose ready callback registers the
 * event handlers and requests the first loads. A show request queues its caller's callback; the
 * network's events, or the lack of an ad, answer the queue through FinishWaiting. Failed
 * interstitial and rewarded loads arm a countdown that runs down in Update. Paid interstitial and
 * rewarded impressions are logged one by one and also summed in the preference store until a batch
 * is sent.
 */
#include "services/ads/AdsMAXHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "persistence/PlayerPrefsHelper.h"
#include "persistence/Settings.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/system/PreferenceStore.h"
#include "services/ads/AdAnalytics.h"
#include "services/analytics/AnalyticService.h"

namespace reef {

namespace {
// Indexed by the value of AdFormat. The names become part of the preference keys in BatchRevenue,
// so changing one would abandon the total saved under the old key.
constexpr const char* kFormatNames[] = {"interstitial", "video_rewarded"};

void Event(const char* name, ANALYTIC_MODULE module = ANALYTIC_MODULE::FIREBASE, AnalyticParameters p = {}) {
    AnalyticService::LogEvent(name, p, module);
}
std::string AttributionId() {
    DeviceInfo* device = DeviceInfo::Current();
    return device ? device->deviceUniqueIdentifier() : std::string();
}
}  // namespace

// Doubles the wait with each failure in a row and stops growing at the sixth: attempts 1, 2 and 3
// give 2, 4 and 8, and attempt 6 or later gives 64.
float AdsMAXHelper::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void AdsMAXHelper::Configure(const AdSettings& settings) {
    InterstitialAdUnitId = settings.interstitialUnit;
    RewardedAdUnitId = settings.rewardedUnit;
    BannerAdUnitId = settings.bannerUnit;
    SdkKey = settings.sdkKey;
}

void AdsMAXHelper::Init() {
    Configure(AdSettings::Read([](std::string_view name) { return Settings::Current().Get(name); }));
    // Without a network IsInit is not set here, and the show methods answer their callers with
    // false.
    IAdNetwork* net = IAdNetwork::Current();
    if (!net) {
        Log::Info("[Ads] No ad network: every ad request answers no");
        return;
    }
    net->SetUserId(AttributionId());
    // The handlers registered from this callback capture this helper, so it has to outlive the
    // network's use of them.
    net->Initialize(SdkKey, [this] {
        Log::Info("MAX SDK Initialized");
        InitializeInterstitialAds();
        InitializeRewardedAds();
        InitializeBannerAds();
    });
    // Set as soon as initialization has been requested, without waiting for the callback above;
    // whether an ad can be shown is still asked through IsReady.
    IsInit = true;
}

void AdsMAXHelper::CallAll(const std::vector<std::function<void()>>& list) {
    // Iterates over a copy, because a listener may add or remove listeners while it runs, which
    // would invalidate the loop over the original. Such changes take effect at the next CallAll.
    std::vector<std::function<void()>> copy = list;
    for (auto& f : copy)
        if (f) f();
}

// Gives each queued callback a single answer: callers told true by the reward event are already
// gone from the list when the ad is later hidden.
void AdsMAXHelper::FinishWaiting(std::vector<std::function<void(bool)>>& list, bool result) {
    // Emptied before the calls, so a caller that asks again from its callback waits anew.
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(list);
    for (auto& f : waiting)
        if (f) f(result);
}

void AdsMAXHelper::ScheduleRetry(AdKind kind, int& attempt) {
    // Counted before the delay is computed, so the first failure waits 2 rather than 1. A
    // successful load sets the counter back to zero.
    ++attempt;
    retryIn_[static_cast<int>(kind)] = RetryDelay(attempt);
}

void AdsMAXHelper::Update() {
    float dt = Time::deltaTime();
    for (int k = 0; k < kAdKindCount; ++k) {
        // A negative value means that no retry is pending for this kind.
        if (retryIn_[k] < 0) continue;
        retryIn_[k] -= dt;
        if (retryIn_[k] > 0) continue;
        // Disarmed before the load is requested, so that if the load fails within the call, the
        // new countdown from ScheduleRetry is not overwritten.
        retryIn_[k] = -1;
        switch (static_cast<AdKind>(k)) {
            case AdKind::Interstitial: LoadInterstitial(); break;
            case AdKind::Rewarded: LoadRewardedAd(); break;
            case AdKind::RewardedInterstitial: LoadRewardedInterstitialAd(); break;
            default: break;
        }
    }
}

// ---- interstitial ------------------------------------------------------------------

void AdsMAXHelper::InitializeInterstitialAds() {
    IAdNetwork* net = IAdNetwork::Current();
    if (!net) return;
    AdNetworkEvents e;
    e.onLoaded = [this](const std::string&) {
        Log::Info("Interstitial loaded");
        interstitialRetryAttempt = 0;
    };
    e.onLoadFailed = [this](const std::string&, int code) {
        Log::Info("Interstitial failed to load with error code: " + std::to_string(code));
        AdAnalytics::OnFullAds_Failed();
        ScheduleRetry(AdKind::Interstitial, interstitialRetryAttempt);
    };
    e.onDisplayed = [](const std::string&) {
        Log::Info("Interstitial Displayed");
        AdAnalytics::OnFullAds_Show();
        Event("af_inters_displayed", ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    };
    // A failed display requests a new ad at once, without the growing delay that failed loads get.
    // The load is requested before the callers are told, so it is already under way when they
    // react.
    e.onDisplayFailed = [this](const std::string&, int code) {
        Log::Info("Interstitial failed to display with error code: " + std::to_string(code));
        AdAnalytics::OnFullAds_Failed();
        LoadInterstitial();
        FinishWaiting(OnFinishInterstitialAds, false);
    };
    e.onHidden = [this](const std::string&) {
        Log::Info("Interstitial dismissed");
        // The callers of ShowInterstitial are answered before the general close listeners run. A
        // dismissed interstitial counts as success, since there is no reward to earn.
        FinishWaiting(OnFinishInterstitialAds, true);
        CallAll(OnCloseInterstitialAds);
        AdAnalytics::OnFullAds_Finish();
        LoadInterstitial();
    };
    e.onClicked = [](const std::string&) { AdAnalytics::OnFullAds_Click(); };
    e.onRevenuePaid = [this](const std::string&, const AdImpression& info) {
        Log::Info("Interstitial revenue paid");
        ReportRevenue(info, AdFormat::interstitial);
    };
    // Registered before the first load, so that its outcome already reaches these handlers.
    net->SetEvents(AdKind::Interstitial, std::move(e));
    LoadInterstitial();
}

void AdsMAXHelper::LoadInterstitial() {
    if (IAdNetwork* net = IAdNetwork::Current()) net->Load(AdKind::Interstitial, InterstitialAdUnitId);
}

void AdsMAXHelper::ShowInterstitial(std::function<void(bool)> FinishInterstitialAds) {
    // Queued before the readiness check, so both outcomes answer through the same list: at once
    // with false when nothing can be shown, otherwise later from onHidden or onDisplayFailed.
    OnFinishInterstitialAds.push_back(std::move(FinishInterstitialAds));
    IAdNetwork* net = IAdNetwork::Current();
    if (net && IsInit && net->IsReady(AdKind::Interstitial, InterstitialAdUnitId)) {
        CallAll(OnOpenInterstitialAds);
        Event("af_inters_api_called", ANALYTIC_MODULE::FIREBASE_APPSFLYER);
        AdAnalytics::OnFullAds_Ready();
        net->Show(AdKind::Interstitial, InterstitialAdUnitId);
        return;
    }
    AdAnalytics::OnFullAds_NotReady();
    FinishWaiting(OnFinishInterstitialAds, false);
}

// ---- rewarded video ----------------------------------------------------------------

void AdsMAXHelper::InitializeRewardedAds() {
    IAdNetwork* net = IAdNetwork::Current();
    if (!net) return;
    AdNetworkEvents e;
    e.onLoaded = [this](const std::string&) {
        Log::Info("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    };
    e.onLoadFailed = [this](const std::string&, int code) {
        Log::Info("Rewarded ad failed to load with error code: " + std::to_string(code));
        AdAnalytics::OnVideoAds_Failed();
        ScheduleRetry(AdKind::Rewarded, rewardedRetryAttempt);
    };
    e.onDisplayed = [this](const std::string&) {
        Log::Info("Rewarded ad displayed");
        Event("af_rewarded_ad_displayed", ANALYTIC_MODULE::FIREBASE_APPSFLYER);
        AdAnalytics::OnVideoAds_Show();
        // Cleared for each displayed ad, so that a reward from an earlier one cannot hide that
        // this one was closed early.
        rewardGranted_ = false;
        CallAll(OnOpenRewardAds);
    };
    e.onDisplayFailed = [this](const std::string&, int code) {
        Log::Info("Rewarded ad failed to display with error code: " + std::to_string(code));
        AdAnalytics::OnVideoAds_Failed();
        LoadRewardedAd();
        FinishWaiting(OnFinishRewardedAds, false);
    };
    e.onClicked = [](const std::string&) {
        AdAnalytics::OnVideoAds_Click();
        Log::Info("Rewarded ad clicked");
    };
    e.onReward = [this](const std::string&) {
        Log::Info("Rewarded ad received reward");
        // The flag tells onHidden that the reward was earned. Callers are answered here, while the
        // ad may still be on screen, and not when it closes.
        rewardGranted_ = true;
        AdAnalytics::OnVideoAds_Finish();
        FinishWaiting(OnFinishRewardedAds, true);
    };
    e.onHidden = [this](const std::string&) {
        Log::Info("Rewarded ad dismissed");
        CallAll(OnCloseRewardAds);
        // Closed before the end: the waiting callers hear no, so none of them waits on
        // for an answer that never comes, and no later reward can reach them.
        if (!rewardGranted_ && !OnFinishRewardedAds.empty()) {
            Log::Info("Rewarded ad closed before its end: no reward");
            FinishWaiting(OnFinishRewardedAds, false);
        }
        rewardGranted_ = false;
    };
    e.onRevenuePaid = [this](const std::string&, const AdImpression& info) {
        Log::Info("Rewarded ad revenue paid");
        ReportRevenue(info, AdFormat::video_rewarded);
    };
    net->SetEvents(AdKind::Rewarded, std::move(e));
    LoadRewardedAd();
}

void AdsMAXHelper::LoadRewardedAd() {
    Log::Info("Rewarded ad loaded call");
    if (IAdNetwork* net = IAdNetwork::Current()) net->Load(AdKind::Rewarded, RewardedAdUnitId);
}

void AdsMAXHelper::LoadRewardedInterstitialAd() {
    if (IAdNetwork* net = IAdNetwork::Current()) net->Load(AdKind::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

// The callback is answered later by the ad's events, or by the waiting routine if no ad can be
// had. A caller that joins a running wait shares its outcome and its remaining time.
void AdsMAXHelper::ShowRewardedAd(std::function<void(bool)> FinishRewardedAds) {
    OnFinishRewardedAds.push_back(std::move(FinishRewardedAds));
    IAdNetwork* net = IAdNetwork::Current();
    if (net && net->IsReady(AdKind::Rewarded, RewardedAdUnitId)) CallAll(OnOpenRewardAds);
    // One wait at a time: a second request joins the waiting list of the first.
    if (!waitingVideo_) StartCoroutine(WaitForVideoAdsReady());
}

// Requires a current network, which is used without a null check; the waiting routine calls this
// only right after IsReady has returned true.
void AdsMAXHelper::ShowRewardedNow() {
    Event("af_rewarded_api_called", ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    AdAnalytics::OnVideoAds_Ready();
    IAdNetwork::Current()->Show(AdKind::Rewarded, RewardedAdUnitId);
}

// Ends in one of three ways: without a network it answers false, with a ready ad it shows it, and
// otherwise it requests a load and checks once a second until an ad is ready or the time is up.
// When it shows an ad, the answer is left to that ad's events.
Routine AdsMAXHelper::WaitForVideoAdsReady() {
    IAdNetwork* net = IAdNetwork::Current();
    if (!net) {
        CallAll(OnCloseRewardAds);
        FinishWaiting(OnFinishRewardedAds, false);
        co_return;
    }
    if (net->IsReady(AdKind::Rewarded, RewardedAdUnitId)) {
        ShowRewardedNow();
        co_return;
    }
    // From here until the wait ends, ShowRewardedAd only adds to the list and starts no second
    // routine.
    waitingVideo_ = true;
    AdAnalytics::OnVideoAds_NotReady();
    LoadRewardedAd();
    int elapsed = 0;
    const int timeout = kRewardedWaitSeconds;
    while (elapsed <= timeout) {
        // Fetched again on each pass, because the current network may have changed or gone while
        // the routine was suspended.
        net = IAdNetwork::Current();
        if (net && net->IsReady(AdKind::Rewarded, RewardedAdUnitId)) {
            waitingVideo_ = false;
            ShowRewardedNow();
            co_return;
        }
        co_await Seconds(1);
        ++elapsed;
    }
    // Cleared before the callers are answered: one that asks again from its callback would
    // otherwise find the flag set, start no new wait and stay unanswered.
    waitingVideo_ = false;
    Log::Info("[Ads] No rewarded video within " + std::to_string(timeout) + " s");
    CallAll(OnCloseRewardAds);
    FinishWaiting(OnFinishRewardedAds, false);
}

// ---- banner ------------------------------------------------------------------------

void AdsMAXHelper::InitializeBannerAds() {
    IAdNetwork* net = IAdNetwork::Current();
    if (!net) return;
    AdNetworkEvents e;
    e.onLoaded = [](const std::string&) { Log::Info("Banner ad loaded"); };
    // A failed banner load is only logged; unlike the other two kinds, it arms no retry countdown
    // here.
    e.onLoadFailed = [](const std::string&, int code) {
        Log::Info("Banner ad failed to load with error code: " + std::to_string(code));
    };
    e.onClicked = [](const std::string&) { Log::Info("Banner ad clicked"); };
    e.onRevenuePaid = [](const std::string&, const AdImpression&) { Log::Info("Banner ad revenue paid"); };
    net->SetEvents(AdKind::Banner, std::move(e));
    net->CreateBanner(AdKind::Banner, BannerAdUnitId);
    net->SetBannerWidth(BannerAdUnitId, net->IsTablet() ? 728.0f : 320.0f);
    // Creating the banner does not count as showing it, so the first ToggleBannerVisibility(true)
    // gets past its equality check.
    isBannerShowing = false;
}

// The flag changes only when the request was passed to the network. A call made before Init is
// dropped, not remembered, so the caller has to ask again later.
void AdsMAXHelper::ToggleBannerVisibility(bool isShow) {
    if (isShow == isBannerShowing) return;
    IAdNetwork* net = IAdNetwork::Current();
    if (!net || !IsInit) return;
    if (isShow) net->ShowBanner(AdKind::Banner, BannerAdUnitId);
    else net->HideBanner(AdKind::Banner, BannerAdUnitId);
    isBannerShowing = isShow;
}

// ---- revenue -----------------------------------------------------------------------

void AdsMAXHelper::ReportRevenue(const AdImpression& info, AdFormat format) {
    ImpressionData d;
    IAdNetwork* net = IAdNetwork::Current();
    d.CountryCode = net ? net->CountryCode() : "";
    d.NetworkName = info.NetworkName;
    d.AdUnitIdentifier = info.AdUnitIdentifier;
    d.Placement = info.Placement;
    d.Revenue = info.Revenue;
    d.AdFormat = format == AdFormat::interstitial ? "interstitial" : "video_reward";
    AnalyticService::LogEvent("ad_impression_revenue",
                              {{"ad_platform", std::string("applovin")},
                               {"ad_source", d.NetworkName},
                               {"ad_unit_name", d.AdUnitIdentifier},
                               {"currency", std::string("USD")},
                               {"value", d.Revenue},
                               {"placement", d.Placement},
                               {"country_code", d.CountryCode},
                               {"ad_format", d.AdFormat}},
                              ANALYTIC_MODULE::FIREBASE);
    BatchRevenue(d, format);
}

// Writes local time in the form that IsDayDue parses, so the two have to change together. A
// four-digit year gives 19 characters, which is also the length limit there.
std::string AdsMAXHelper::TimeText(long long epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

// Tells whether at least maxDays have passed since the start of the local day in last, not since
// its exact time: a time saved at 18:30 with maxDays 1 comes due at the next midnight, 5.5 hours
// later. An empty text is not due, while an unreadable one is due, so that a damaged entry is
// replaced by the next send.
bool AdsMAXHelper::IsDayDue(const std::string& last, double maxDays, long long now) {
    if (last.empty()) return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing characters: a well-formed text converts exactly six fields,
    // and one with something after the seconds converts seven and is refused.
    if (last.size() > 19 || std::sscanf(last.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return true;
    // Checked by hand because mktime accepts out-of-range fields and normalizes them; month 13,
    // for instance, would turn into January of the next year.
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return true;
    std::tm midnight{};
    midnight.tm_year = y - 1900;
    midnight.tm_mon = mo - 1;
    midnight.tm_mday = d;
    // A negative value lets mktime work out whether daylight saving time applies on that day.
    midnight.tm_isdst = -1;
    std::time_t start = std::mktime(&midnight);
    if (start == static_cast<std::time_t>(-1)) return true;
    return (static_cast<double>(now) - static_cast<double>(start)) / 86400.0 >= maxDays;
}

// Adds the impression to the sum saved for its format and sends one event when the sum reaches the
// remote minimum or the day limit has passed. With a minimum of 0.01 and 0.004 saved, a revenue of
// 0.003 only stores 0.007; a further 0.005 makes 0.012, which is sent, and the stored sum returns
// to 0.
void AdsMAXHelper::BatchRevenue(const ImpressionData& data, AdFormat format) {
    const std::string f = kFormatNames[static_cast<int>(format)];
    const std::string cacheKey = "revenueAd" + f, timeKey = "time_login_check_rev" + f;
    const long long now = static_cast<long long>(std::time(nullptr));
    const FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    // The revenue batch is the device's: it stays in the platform store, also in the web flow.
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    // Without a store nothing accumulates, and each impression is judged by its own revenue.
    float total = (store ? store->GetFloat(cacheKey, 0) : 0.0f) + static_cast<float>(data.Revenue);
    // If no time has been saved yet, the current time stands in for it, so the day count starts at
    // today's midnight.
    std::string last = store ? store->GetString(timeKey, TimeText(now)) : TimeText(now);
    bool due = IsDayDue(last, remote.config_max_day_send_revenue, now);
    if (total < static_cast<float>(remote.min_value_revenue) && !due) {
        if (store) {
            store->SetFloat(cacheKey, total);
            store->Save();
        }
        return;
    }
    AnalyticService::LogEvent("ad_impression_threshold",
                              {{"ad_platform", std::string("applovin")},
                               {"ad_source", data.NetworkName},
                               {"ad_unit_name", data.AdUnitIdentifier},
                               {"currency", std::string("USD")},
                               {"value", static_cast<double>(total)},
                               {"placement", data.Placement},
                               {"country_code", data.CountryCode},
                               {"ad_format", data.AdFormat}},
                              ANALYTIC_MODULE::FIREBASE);
    if (store) {
        // The sum is zeroed and saved before the time is written. If the program stops between the
        // two saves, the old time remains and the next batch may go out early, but revenue already
        // sent is not added again.
        store->SetFloat(cacheKey, 0);
        store->Save();
        store->SetString(timeKey, TimeText(now));
        store->Save();
    }
}

}  // namespace reef

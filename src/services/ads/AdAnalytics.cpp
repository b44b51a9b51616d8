/*
 * Translates the life of full-screen and rewarded video ads into analytics events. Each handler
 * logs a Firebase event; an interstitial's show and both formats' clicks also log one for
 * AppsFlyer. The show, finish and click of a video carry the shared CurrentPlacement as their
 * source, so it has to be set before those handlers run. Two handlers also raise a counter in the
 * user properties tracker, if one exists.
 */
#include "services/ads/AdAnalytics.h"

#include "services/analytics/AnalyticService.h"
#include "services/analytics/UserPropertiesTracker.h"

namespace reef {

namespace {
void Fire(const char* name) { AnalyticService::LogEvent(name, {}, ANALYTIC_MODULE::FIREBASE); }
// The placement is read when the event is logged, so a change between a video's show and its
// finish gives the two events different sources.
void FireSource(const char* name) {
    AnalyticService::LogEvent(name, {{"reward_source", AdAnalytics::CurrentPlacement}}, ANALYTIC_MODULE::FIREBASE);
}
// The install's ad-view counters, when the tracker runs.
UserPropertiesTracker* Tracker() { return UserPropertiesTracker::HasInstance() ? UserPropertiesTracker::Instance() : nullptr; }
}  // namespace

void AdAnalytics::OnFullAds_Ready() { Fire("fullads_show_ready"); }
void AdAnalytics::OnFullAds_NotReady() { Fire("fullads_show_notready"); }
void AdAnalytics::OnFullAds_Show() {
    Fire("fullads_show");
    AnalyticService::LogEvent("event_interstitial_ad_impression",
                              {{"event_interstitial_ad_impression", std::string("event_interstitial_ad_impression")}},
                              ANALYTIC_MODULE::APPSFLYER);
}
void AdAnalytics::OnFullAds_Failed() { Fire("fullads_show_failed"); }
// Interstitials are counted when they finish, while rewarded videos are counted when they show.
void AdAnalytics::OnFullAds_Finish() {
    Fire("fullads_finish");
    if (UserPropertiesTracker* tracker = Tracker()) tracker->AddInterstitialFinishCount();
}
void AdAnalytics::OnFullAds_Click() {
    Fire("fullads_click");
    AnalyticService::LogEvent("event_interstitial_ad_clicked",
                              {{"interstitial_ad_clicked", std::string("interstitial_ad_clicked")}}, ANALYTIC_MODULE::APPSFLYER);
}
void AdAnalytics::OnVideoAds_Ready() { Fire("videoads_show_ready"); }
void AdAnalytics::OnVideoAds_NotReady() { Fire("videoads_show_not_ready"); }
void AdAnalytics::OnVideoAds_Show() {
    FireSource("videoads_show");
    if (UserPropertiesTracker* tracker = Tracker()) tracker->AddRewardVideoShowCount();
}
void AdAnalytics::OnVideoAds_Failed() { Fire("videoads_show_failed"); }
void AdAnalytics::OnVideoAds_Finish() { FireSource("videoads_finish"); }
void AdAnalytics::OnVideoAds_Click() {
    FireSource("videoads_click");
    AnalyticService::LogEvent("event_video_reward_clicked", {{"clicked_video", std::string("clicked_video")}},
                              ANALYTIC_MODULE::APPSFLYER);
}

}  // namespace reef

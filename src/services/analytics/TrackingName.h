// The event vocabulary: every event name, parameter key and value the game logs (and a
// few the framework names but nothing logs), one constant each, its text equal to its
// name unless written otherwise.
#pragma once

namespace reef {

// Holds the strings that identify analytics events as compile-time constants, grouped in structs
// that have no instance data and are used only as scopes. A logging call takes its event name from
// one of the event structs, its parameter keys from TrackingParam and its reward_source value from
// TrackingValue. Only the quoted text can reach a back-end: renaming an identifier leaves the
// collected data alone, while editing the text starts a new name there. The compiler does not link
// the structs, so a text that appears in two of them has to be changed in both.
struct TrackingName {
    static constexpr const char* D0_FIRST_OPEN = "d0_first_open";
    static constexpr const char* D0_FIRST_TIME_TOUCH_SCREEN = "d0_first_time_touch_screen";  // never logged
    // The identifier and its text are spelled differently (TOTURIAL, "tutorial"), so searching the
    // code for the logged text finds this line but not the uses of the constant.
    static constexpr const char* D0_SHOW_KILL_TOTURIAL = "d0_show_kill_tutorial";            // never logged
    static constexpr const char* D0_FIRST_KILL = "d0_first_kill";
    static constexpr const char* D0_FIRST_KILL_BEFORE_FIRST_DIE = "d0_first_kill_before_first_die";
    static constexpr const char* D0_FIRST_DIE_BEFORE_FIRST_KILL = "d0_first_die_before_first_kill";
    static constexpr const char* Rating = "rating";
    static constexpr const char* progress_level_up = "progress_level_up";
    static constexpr const char* progress_videoads_click = "progress_videoads_click";
    // The trailing underscore is part of the text, so appending the number 7 gives "new_level_7".
    static constexpr const char* new_level_ = "new_level_";
    static constexpr const char* unlock_map1_d = "unlock_map1_d";
    static constexpr const char* unlock_map1_more_than_d3 = "unlock_map1_more_than_d3";
    static constexpr const char* videoads_show_ready = "videoads_show_ready";
    // Written "not_ready" here but "notready" in the fullads counterpart below. Swapping the
    // videoads prefix for fullads in this text would therefore give a name that matches no
    // constant.
    static constexpr const char* videoads_show_not_ready = "videoads_show_not_ready";
    static constexpr const char* videoads_show_failed = "videoads_show_failed";
    static constexpr const char* videoads_show = "videoads_show";
    static constexpr const char* videoads_finish = "videoads_finish";
    static constexpr const char* videoads_click = "videoads_click";
    static constexpr const char* fullads_show_ready = "fullads_show_ready";
    static constexpr const char* fullads_show_notready = "fullads_show_notready";
    static constexpr const char* fullads_show_failed = "fullads_show_failed";
    static constexpr const char* fullads_show = "fullads_show";
    static constexpr const char* fullads_finish = "fullads_finish";
    static constexpr const char* fullads_click = "fullads_click";
};

// Keys of event parameters, not events. The sink drops parameters by name through
// AnalyticsSink::IsPrivateParameter, so a key added here has to be one which that check lets
// through, or it will be missing from the written lines.
struct TrackingParam {
    static constexpr const char* reward_source = "reward_source";
    static constexpr const char* level_id = "level_id";
    static constexpr const char* game_count_last_level_up = "game_count_last_level_up";
};

// Values of "reward_source".
struct TrackingValue {
    // These texts keep their capitals, unlike the lower-case event names. A comparison or filter
    // on the value has to match the case exactly.
    static constexpr const char* Double_Prize = "Double_Prize";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Unlock_Fish = "Unlock_Fish";
    static constexpr const char* Unlock_Blade = "Unlock_Blade";
    static constexpr const char* Unlock_Ocean = "Unlock_Ocean";
};

// The two ad kinds do not follow one pattern: af_inters_displayed has no "ad" part, while
// af_rewarded_ad_displayed does. Use the constants rather than building a name from a prefix and a
// step.
struct AppsflyerEvent {
    static constexpr const char* af_inters_ad_eligible = "af_inters_ad_eligible";  // never logged
    static constexpr const char* af_inters_api_called = "af_inters_api_called";
    static constexpr const char* af_inters_displayed = "af_inters_displayed";
    static constexpr const char* af_rewarded_ad_eligible = "af_rewarded_ad_eligible";
    static constexpr const char* af_rewarded_api_called = "af_rewarded_api_called";
    static constexpr const char* af_rewarded_ad_displayed = "af_rewarded_ad_displayed";
};

// General names the framework keeps; the game logs only the ad names among them.
struct AnalyticsEventConst {
    // UserPropertiesTracker uses the texts "song_start" and "song_end" as user property keys too,
    // through its own literals. Changing the text here does not change the property.
    static constexpr const char* song_start = "song_start";
    static constexpr const char* song_end = "song_end";
    static constexpr const char* song_result = "song_result";
    static constexpr const char* song_fail = "song_fail";
    static constexpr const char* tutorial = "tutorial";
    static constexpr const char* tutorial_start = "tutorial_start";
    static constexpr const char* tutorial_finish = "tutorial_finish";
    // The one constant in this struct whose text differs from its identifier; what would be logged
    // is "button_click".
    static constexpr const char* ubutton_clickid = "button_click";
    static constexpr const char* share = "share";
    static constexpr const char* item_buy = "item_buy";
    static constexpr const char* currency_income = "currency_income";
    static constexpr const char* item_usage = "item_usage";
    static constexpr const char* iap_click = "iap_click";
    static constexpr const char* status_change = "status_change";
    static constexpr const char* level_up = "level_up";
    // The six videoads and fullads show, finish and click texts from here on also stand in
    // TrackingName. Logging through either struct gives the same event name, so use one constant
    // per occurrence, or the event counts twice.
    static constexpr const char* videoads_show = "videoads_show";
    static constexpr const char* videoads_finish = "videoads_finish";
    static constexpr const char* videoads_click = "videoads_click";
    static constexpr const char* fullads_show = "fullads_show";
    static constexpr const char* fullads_finish = "fullads_finish";
    static constexpr const char* fullads_click = "fullads_click";
    static constexpr const char* bannerads_show = "bannerads_show";
    static constexpr const char* bannerads_click = "bannerads_click";
    static constexpr const char* fullads_request = "fullads_request";
    static constexpr const char* fullads_request_finish = "fullads_request_finish";
    static constexpr const char* fullads_request_fail = "fullads_request_fail";
    static constexpr const char* fullads_user_all_show = "fullads_user_all_show";
};

}  // namespace reef

/*
 * Keeps running counts and time totals in the preference store and sends each new value as a user
 * property. An addition reads the stored number, adds to it, offers the result to SetProperty and
 * stores it whether or not it was sent. Two clocks feed the time totals: Update sums frame time
 * for a play period, and Diff measures real time between lifecycle events. Awake must run first,
 * since it fills the key table that SetProperty checks and registers the lifecycle listener.
 */
#include "services/analytics/UserPropertiesTracker.h"

#include "core/Development.h"
#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/PreferenceStore.h"
#include "services/analytics/AnalyticService.h"
#include "services/remoteconfig/FirebaseManager.h"

namespace reef {

UserPropertiesTracker* UserPropertiesTracker::Instance() {
    if (!instance_) Log::Error("InterstitialManager instance is null, is this an error?");
    return instance_;
}

void UserPropertiesTracker::Awake() {
    if (instance_ && instance_ != this) {
        // A second tracker leaves before it registers a listener, so lifecycle events are not
        // counted twice.
        Engine::Current().Destroy(this);
        return;
    }
    instance_ = this;
    for (const char* key : {"ab", "uid", "bannerads_click", "bannerads_show", "fullads_click", "fullads_finish",
                            "fullads_show", "videoads_click", "videoads_finish", "videoads_show", "iapltv", "lvl",
                            "screen", "session", "session_duration", "song_buy", "song_end", "song_start",
                            "total_time", "play_time", "appsflyer_id"})
        keyMap_[key] = key;
    // Aliases change only the outgoing name: SetProperty("cown", "3") sends song_start = 3.
    keyMap_["ccol"] = "song_end";
    keyMap_["cown"] = "song_start";
    keyMap_["scol"] = "total_time";
    keyMap_["sown"] = "play_time";
    // The callback captures this, so OnDestroy has to remove it before the object goes away.
    lifecycleListener_ = AppLifecycle::AddListener([this](AppEvent event) {
        if (event == AppEvent::WillEnterBackground) OnApplicationPause(true);
        else if (event == AppEvent::DidEnterForeground) OnApplicationPause(false);
        else if (event == AppEvent::QuitRequested) OnApplicationQuit();
    });
}

void UserPropertiesTracker::OnDestroy() {
    if (lifecycleListener_ != 0) AppLifecycle::RemoveListener(lifecycleListener_);
    lifecycleListener_ = 0;
    // A destroyed duplicate must not clear the slot of the live tracker.
    if (instance_ == this) instance_ = nullptr;
}

void UserPropertiesTracker::Update() {
    playTimePassed += Time::deltaTime();
    timePlay_ += Time::deltaTime();
}

bool UserPropertiesTracker::SetProperty(const std::string& key, const std::string& value) {
    auto it = keyMap_.find(key);
    // Checked before readiness, so an unknown key is reported even while analytics is not ready.
    if (it == keyMap_.end()) {
        Log::Error(gameObject().name + " you are not init for this key, and it not be tracked!");
        return false;
    }
    if (!FirebaseManager::isFirebaseAnalyticInitSuccess) return false;
    Development::Log("UserPropertiesTracker [" + key + "] : " + value);
    AnalyticService::FirebaseSetUserProperty(it->second, value);
    return true;
}

void UserPropertiesTracker::SetAppsFlyerID(const std::string& ID) {
    SetProperty("appsflyer_id", ID);
    Log::Error("Check ID = " + ID);
}

// With 4 stored, sends "5" and stores 5. If that send is refused, the next call still sends "6".
void UserPropertiesTracker::AddCount(const std::string& key) {
    int value = GetCachedInt(key) + 1;
    SetProperty(key, std::to_string(value));
    CacheInt(key, value);
}

void UserPropertiesTracker::AddTotal(const std::string& key, float value) {
    float total = GetCachedFloat(key) + value;
    SetProperty(key, text::ToText(total));
    CacheFloat(key, total);
}

void UserPropertiesTracker::AddSongStart() {
    AddCount("song_start");
    playTimePassed = 0;
    timePlay_ = 0;
}

// Relies on AddSongStart having zeroed the timer: 45 seconds of frames after it add 45 to
// play_time.
void UserPropertiesTracker::AddSongEnd() {
    AddCount("song_end");
    AddTimeSP(playTimePassed);
}

float UserPropertiesTracker::Diff(std::optional<double>& reference) {
    const double now = Time::realtimeNow();
    if (!reference) {
        reference = now;
        return 0;
    }
    // Subtracts in double and narrows only the difference, so a large clock reading does not cost
    // precision. A clock that moved back yields 0.
    double seconds = now - *reference;
    reference = now;
    return static_cast<float>(seconds > 0 ? seconds : 0);
}

// Resuming restarts the reference without adding, which leaves background time out: resume at 100,
// pause at 160, resume at 400 and pause at 430 add 60 and 30.
void UserPropertiesTracker::OnApplicationPause(bool paused) {
    if (paused) AddTotalPlayTime(GetDiffTotalDateTime());
    else curTotalTime = Time::realtimeNow();
}

// Without a store, reads give 0 and the Cache methods do nothing.
int UserPropertiesTracker::GetCachedInt(const std::string& key) {
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    return store ? store->GetInt(key, 0) : 0;
}

float UserPropertiesTracker::GetCachedFloat(const std::string& key) {
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    return store ? store->GetFloat(key, 0) : 0;
}

void UserPropertiesTracker::CacheInt(const std::string& key, int value) {
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetInt(key, value);
}

void UserPropertiesTracker::CacheFloat(const std::string& key, float value) {
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetFloat(key, value);
}

void UserPropertiesTracker::CacheString(const std::string& key, const std::string& value) {
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetString(key, value);
}

}  // namespace reef

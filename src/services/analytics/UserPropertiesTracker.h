// Per-install counters and time totals (ad views, sessions, play periods, foreground
// time) kept in the preference store and mirrored into mobile-analytics user properties.
// The counters are stored even while analytics is not ready, so the next property sent
// carries the full count. On its own the tracker measures the foreground time: from
// each resume (or the first pause) to the next pause or quit, in real seconds.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace reef {

class UserPropertiesTracker : public Component {
public:
    // The one live tracker; none (and an error line) when there is none.
    static UserPropertiesTracker* Instance();
    static bool HasInstance() { return instance_ != nullptr; }

    // False (logged) for a key outside the table, false while analytics is not ready.
    bool SetProperty(const std::string& key, const std::string& value);
    void SetLevel(int level) { SetProperty("lvl", std::to_string(level)); }
    void SetUID(const std::string& value) { SetProperty("uid", value); }
    void SetAppsFlyerID(const std::string& ID);

    void AddInterstitialFinishCount() { AddCount("fullads_finish"); }
    void AddRewardVideoShowCount() { AddCount("videoads_show"); }
    void AddSessionCount() { AddCount("session"); }
    void AddSongBuy() { AddCount("song_buy"); }
    void AddSongStart();
    void AddSongEnd();
    void AddTotalPlayTime(float value) { AddTotal("total_time", value); }
    void AddTimeSP(float value) { AddTotal("play_time", value); }
    void UpdateTotalTimeSP() { AddTimeSP(playTimePassed); }
    void UpdateTotalPlayTime() { AddTotalPlayTime(GetDiffTotalDateTime()); }
    // Seconds since the reference time, which moves to now; 0 (and the start of the
    // measurement) when there was none.
    float GetDiffTotalDateTime() { return Diff(curTotalTime); }
    float GetDiffPlayDateTime() { return Diff(curPlayTime); }
    void AddPlayTimePass(float time) { playTimePassed += time; }
    float timePlay() const { return timePlay_; }
    void SetTimePlay(float value) { timePlay_ = value; }

    static int GetCachedInt(const std::string& key);
    static float GetCachedFloat(const std::string& key);
    static void CacheInt(const std::string& key, int value);
    static void CacheFloat(const std::string& key, float value);
    static void CacheString(const std::string& key, const std::string& value);

    void OnApplicationPause(bool paused);
    void OnApplicationQuit() { UpdateTotalPlayTime(); }

    const std::map<std::string, std::string>& keyMap() const { return keyMap_; }
    float playTimePassed = 0;

protected:
    void Awake() override;
    // The game coming up is its first resume (phones report one at start; the desktop
    // does not), so the foreground time counts from here.
    void Start() override { OnApplicationPause(false); }
    void Update() override;
    void OnDestroy() override;

private:
    void AddCount(const std::string& key);
    void AddTotal(const std::string& key, float value);
    static float Diff(std::optional<double>& reference);

    static inline UserPropertiesTracker* instance_ = nullptr;
    std::map<std::string, std::string> keyMap_;
    std::optional<double> curTotalTime, curPlayTime;
    float timePlay_ = 0;
    int lifecycleListener_ = 0;
};

}  // namespace reef

// Owns the live user record: loads it at start-up (or starts a new player), offers the
// changes the rest of the game makes, and saves it as JSON in the preference store —
// at once when a save is forced, every 5 s outside matches when it changed, and when
// the game goes to the background or quits. Forced, background and quit saves are
// flushed to disk at once, so a crash never loses a finished match or a paid unlock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/core/Signal.h"
#include "persistence/UserData.h"

namespace reef {

class UserDataServiceBase {
public:
    static constexpr const char* USER_DATA_PREF = "USER_DATA_PREF";
    // Where a stored record that cannot be read is kept, so nothing is thrown away.
    static constexpr const char* USER_DATA_PREF_UNREADABLE = "USER_DATA_PREF_UNREADABLE";
};

class UserDataService : public SingletonMono<UserDataService>, public UserDataServiceBase {
public:
    static constexpr const char* USER_PLAYED_COUNT = "USER_PLAYED_COUNT";
    static constexpr const char* DAY_USER_PLAYED = "DAY_USER_PLAYED";
    static constexpr const char* FISH_OFFERED = "FISH_OFFERED";
    static constexpr float saveInterval = 5.0f;

    // Shown or being unlocked on the selection screens; shared by the whole program.
    static inline int fishAssetIndex = 0;
    static inline int bladeAssetIndex = 0;

    using Clock = std::chrono::system_clock;

    // The record; null before Init.
    UserData* userData() const { return userData_.get(); }
    UserData* UserDataRecord() const { return userData_.get(); }
    bool IsInited() const { return isInited_; }
    bool isNewUser() const { return isNewUser_; }
    bool isDirty() const { return isDirty_; }

    // Loads or creates the record (from the web host when one is set), waits to the end
    // of the frame, then sets IsInited.
    Routine Init();
    // The loading step of Init from the preference store, at once (tools and tests).
    void LoadRecord();
    void LoadRecordFromText(const std::string& text);

    void Save(bool force);
    // After every stored value was wiped (the developer screen's clear cache), this run
    // writes the record no more, so the quit-time save cannot bring it back.
    void StopSaving() { savingStopped_ = true; }
    void SetDirty() { isDirty_ = true; }
    // The game going to the background (paused true) or quitting: save and flush.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    int UserPlayedCount();
    void SetUserPlayedCount(int value);
    double DayUserPlayed();
    const std::vector<std::string>& FishOffered();
    void AddFishOffer(const std::string& fishId);
    bool GamePlayIsPlaying() const;

    void AddLevel(int level, bool isWin);
    float GetScaleSpeed() const;
    void SetUserName(const std::string& name);

    void UnlockFish(const std::string& id);
    void UnlockBlade(const std::string& id);
    void UnlockMap(const std::string& id);
    void PassProgressFish(const std::string& id);
    void PassProgressBlade(const std::string& id);
    void PassProgressMap(const std::string& id);
    bool IsFishUnlocked(const std::string& id) const;
    bool IsFishPassProgresison(const std::string& id) const;
    bool IsBladeUnlocked(const std::string& id) const;
    bool IsBladePassProgression(const std::string& id) const;
    bool IsMapUnlocked(const std::string& id) const;
    bool IsMapPassProgression(const std::string& id) const;

    void AddFragmentToProgress(int numberofFragment);
    // Heads went into the current ladder step; the ladder's owner re-checks the step.
    Signal<> fragmentsAdded;
    bool IsCompleteProgress() const;
    bool CheckNewData() const;
    std::string GetMapIdSelected() const;
    void CheckAndConvertOldData();

    // Whether a match is running (the match controller answers); none means no match.
    static void SetGamePlayQuery(std::function<bool()> query);
    // The wall clock used for the first-play date (tests move it). Real time by nature:
    // the date is a calendar date and DayUserPlayed counts calendar days for analytics;
    // no game logic reads it, and game time would be wrong here.
    void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

    ~UserDataService() override;

protected:
    // Listens to the backend's life-cycle events: background and quit save and flush.
    void Awake() override;
    void Update() override;

private:
    bool savingStopped_ = false;
    // Appends when missing; true when it was appended.
    static bool AddOnce(std::vector<std::string>& list, const std::string& id);
    static bool Contains(const std::vector<std::string>& list, const std::string& id);
    void Flush();

    std::unique_ptr<UserData> userData_;
    bool isDirty_ = false;
    bool isInited_ = false;
    bool isNewUser_ = false;
    float timer_ = 0;
    int userPlayedCount_ = -1;
    std::optional<Clock::time_point> dateUserLogined_;
    std::optional<std::vector<std::string>> fishOffered_;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };  // wall clock (see SetClock)
    int lifecycleListener_ = 0;
};

}  // namespace reef

/*
 * Keeps one user record in memory between the game and the preference store or web host. A load
 * fills it from stored text or starts a new one; changes then set a dirty flag, save directly or
 * do both, and Save writes the record as JSON to the backend in use. The timer, pause and quit use
 * unforced saves, which write only a dirty record; pause and quit also flush. The played count,
 * first-play date and offered fish have keys of their own, are read on first use, then cached, and
 * are written through when changed.
 */
#include "persistence/UserDataService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/GamePlayConfig.h"
#include "persistence/GameCatalogue.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/PlayerPrefsHelper.h"
#include "platform/system/AppLifecycle.h"
#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"

namespace reef {

namespace {

// As a function-local static it exists from its first use, so the query can be set before there is
// a service.
std::function<bool()>& GamePlayQuery() {
    static std::function<bool()> query;
    return query;
}

// The first-play date is kept as an ISO calendar date ("2026-12-23"), the same in
// every locale.
std::string IsoDate(UserDataService::Clock::time_point t) {
    // Days are cut in UTC and the time of day is dropped, so a date read back stands for midnight
    // UTC.
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(t)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

std::optional<UserDataService::Clock::time_point> ParseIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // Length and tail work together: "2026-1-5" is too short, and in the ten characters of
    // "2026-1-5xx" the tail takes an x, which makes the count 4 instead of 3.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Refuses dates that scan well but do not exist, such as 2026-02-30.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

}  // namespace

void UserDataService::SetGamePlayQuery(std::function<bool()> query) { GamePlayQuery() = std::move(query); }

bool UserDataService::GamePlayIsPlaying() const {
    const auto& query = GamePlayQuery();
    return query && query();
}

void UserDataService::LoadRecord() {
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    isNewUser_ = false;
    if (store && store->HasKey(USER_DATA_PREF)) {
        std::string text = store->GetString(USER_DATA_PREF);
        userData_ = StorageDataBase::FromJSonString<UserData>(text);
        if (userData_) return;
        // Keep the unreadable text for support, then start over rather than stop the game.
        store->SetString(USER_DATA_PREF_UNREADABLE, text);
        // Deleted only after the copy is set, so the text is under at least one key throughout;
        // the next start then finds no record instead of failing on the same text.
        store->DeleteKey(USER_DATA_PREF);
        store->Save();
        Log::Error(text::Cat("[UserData] The stored user record could not be read (", text.size(),
                             " bytes); it was kept under ", USER_DATA_PREF_UNREADABLE, " and a new record was started"));
    }
    // Reached without a store, without the key or after an unreadable text. The new record is not
    // marked dirty, so it stays in memory until a change or a forced save.
    userData_ = std::make_unique<UserData>();
    isNewUser_ = true;
}

Routine UserDataService::Init() {
    if (WebHostBridge* host = PlayerPrefsHelper::webBridge()) {
        co_await host->LoadData();
        // Asked for only once the awaited LoadData has finished.
        LoadRecordFromText(host->GetUserData());
    } else {
        LoadRecord();
    }
    // The record already exists here, but IsInited stays false until the frame ends.
    co_await EndOfFrame();
    isInited_ = true;
}

// The web flow: the host's text, or a new player when it is empty or unreadable.
void UserDataService::LoadRecordFromText(const std::string& text) {
    isNewUser_ = false;
    if (!text.empty()) {
        userData_ = StorageDataBase::FromJSonString<UserData>(text);
        if (userData_) return;
        Log::Error(text::Cat("[UserData] The user record from the host could not be read (", text.size(),
                             " bytes); a new record was started"));
    }
    userData_ = std::make_unique<UserData>();
    userData_->SetDefault();
    isNewUser_ = true;
}

void UserDataService::Flush() {
    // There is no retry here; the next pause, quit or forced save to the store flushes again.
    if (!PlayerPrefsHelper::Save()) Log::Error("[UserData] The user record could not be flushed to disk; it stays pending");
}

void UserDataService::Save(bool force) {
    // Force overrides the dirty test only: a stopped service or one without a record still writes
    // nothing.
    if (savingStopped_ || !userData_ || !(isDirty_ || force)) return;
    isDirty_ = false;
    std::string json = userData_->ToJSonString();
    // The record holds the player's name, so the log gets its size, not its text.
    if (WebHostBridge* host = PlayerPrefsHelper::webBridge()) {
        host->SetUserData(json);
        host->SaveAllData();
        Log::Info(text::Cat("-----> save! ", json.size(), " bytes"));
        return;
    }
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetString(USER_DATA_PREF, json);
    Log::Info(text::Cat("-----> save! ", json.size(), " bytes"));
    // A plain save leaves the flush to a later forced save, pause or quit, so the timer does not
    // cost one each time.
    if (force) Flush();
}

void UserDataService::Awake() {
    // The listener captures this, so its id is kept for the destructor to remove; otherwise a
    // later event would call into a destroyed service.
    lifecycleListener_ = AppLifecycle::AddListener([this](AppEvent event) {
        if (event == AppEvent::WillEnterBackground) OnApplicationPause(true);
        else if (event == AppEvent::DidEnterForeground) OnApplicationPause(false);
        else if (event == AppEvent::QuitRequested) OnApplicationQuit();
    });
}

UserDataService::~UserDataService() {
    // An id of 0 means Awake never registered a listener.
    if (lifecycleListener_ != 0) AppLifecycle::RemoveListener(lifecycleListener_);
}

void UserDataService::OnApplicationPause(bool paused) {
    if (!paused) return;
    Save(false);
    // Flushes even when the save had nothing to write, since earlier unforced saves may still be
    // pending.
    Flush();
}

void UserDataService::OnApplicationQuit() {
    Save(false);
    Flush();
}

void UserDataService::Update() {
    timer_ += Time::deltaTime();
    if (timer_ > saveInterval) {
        // The timer restarts even when a running match blocks the save, so the next try comes a
        // full interval later: a match that ends 1 s after a check is followed by a save about 4 s
        // on.
        if (!GamePlayIsPlaying()) Save(false);
        timer_ = 0;
    }
}

int UserDataService::UserPlayedCount() {
    if (userPlayedCount_ < 0) {
        int stored = PlayerPrefsHelper::GetInt(USER_PLAYED_COUNT, 0);
        // A count of matches is never below 0 (-1 in memory means "not read yet").
        if (stored < 0)
            Log::Warning(
                text::Cat("[UserData] The stored ", USER_PLAYED_COUNT, " ", stored, " is below 0; it counts as 0"));
        userPlayedCount_ = std::max(stored, 0);
    }
    return userPlayedCount_;
}

void UserDataService::SetUserPlayedCount(int value) {
    // The value must be 0 or more, because a negative one reads as not loaded and sends the next
    // UserPlayedCount back to the store.
    userPlayedCount_ = value;
    PlayerPrefsHelper::SetInt(USER_PLAYED_COUNT, value);
    PlayerPrefsHelper::Save();
}

double UserDataService::DayUserPlayed() {
    if (!dateUserLogined_) {
        std::string stored = PlayerPrefsHelper::GetString(DAY_USER_PLAYED, "");
        if (!stored.empty()) {
            dateUserLogined_ = ParseIsoDate(stored);
            if (!dateUserLogined_) Log::Warning("[UserData] The stored first-play date is unreadable; it starts again today");
        }
    }
    double days = 0;
    if (!dateUserLogined_) {
        // With no usable stored date the count starts now and this call returns 0. The cache keeps
        // the exact time while the store gets only the date: after a first play at 18:00 UTC, the
        // following midnight gives 0.25 in the same run but 1 after a restart.
        dateUserLogined_ = now_();
        PlayerPrefsHelper::SetString(DAY_USER_PLAYED, IsoDate(*dateUserLogined_));
        PlayerPrefsHelper::Save();
    } else {
        // The result is elapsed time in days with its fraction, so noon on the day after a stored
        // date gives 1.5.
        days = std::chrono::duration<double, std::ratio<86400>>(now_() - *dateUserLogined_).count();
    }
    Log::Info(text::Cat("====> DayUserPlayed:: ", days));
    return days;
}

const std::vector<std::string>& UserDataService::FishOffered() {
    if (!fishOffered_) {
        // Filled before the read, so that an empty stored text also counts as loaded and is not
        // fetched again.
        fishOffered_.emplace();
        std::string stored = PlayerPrefsHelper::GetString(FISH_OFFERED, "");
        size_t start = 0;
        // For "a:b::c" start moves through 0, 2, 4 and 5, and the empty part is dropped. The <=
        // lets a trailing colon put start at the very end, where substr still validly gives an
        // empty part.
        while (start <= stored.size() && !stored.empty()) {
            size_t colon = stored.find(':', start);
            std::string part = stored.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!part.empty()) fishOffered_->push_back(part);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    return *fishOffered_;
}

void UserDataService::AddFishOffer(const std::string& fishId) {
    // The FishOffered call also loads the cached list, which the lines below dereference. An id
    // must not contain a colon, since the joined text is split there.
    if (fishId.empty() || Contains(FishOffered(), fishId)) return;
    fishOffered_->push_back(fishId);
    std::string joined;
    for (size_t i = 0; i < fishOffered_->size(); ++i) {
        if (i) joined += ':';
        joined += (*fishOffered_)[i];
    }
    PlayerPrefsHelper::SetString(FISH_OFFERED, joined);
    PlayerPrefsHelper::Save();
}

// A loss lowers the level only after more than one counted loss; nothing counts losses
// yet, so as things stand a loss leaves the level alone.
void UserDataService::AddLevel(int level, bool isWin) {
    if (!userData_) return;
    // The level stays in its range (UserData::kMaxCount) whatever the step.
    if (isWin) {
        // Widened before the sum so that it cannot overflow: level 999999 plus 5 is clamped to
        // 1000000.
        userData_->Level = UserData::ClampCount(static_cast<int64_t>(userData_->Level) + level);
    } else if (userData_->LoseMatch > 1 && userData_->Level > 0) {
        // Level 3 less 5 gives -2, which is clamped to 0. The loss count then restarts, so one
        // drop does not lead straight to another.
        userData_->Level = UserData::ClampCount(static_cast<int64_t>(userData_->Level) - level);
        userData_->LoseMatch = 0;
    }
    // Must come before the save, which skips a clean record.
    SetDirty();
    Save(false);
}

float UserDataService::GetScaleSpeed() const {
    const GameCatalogue& c = GameCatalogue::Current();
    // Without a record the level counts as 1, the same as a new player's.
    int level = userData_ ? userData_->Level : 1;
    return ScaleSpeedForLevel(c.minScaleSpeed, c.stepScaleSpeed, c.maxScaleSpeed, level);
}

void UserDataService::SetUserName(const std::string& name) {
    // Changes memory only; the caller has to mark the record dirty or save it.
    if (userData_) userData_->PlayerName = name;
}

bool UserDataService::AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (Contains(list, id)) return false;
    list.push_back(id);
    return true;
}

bool UserDataService::Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void UserDataService::UnlockFish(const std::string& id) {
    // Only a newly added id forces the save and its flush; a repeated unlock writes nothing.
    if (userData_ && AddOnce(userData_->listFishUnlocked, id)) Save(true);
}

// Blade and map unlocks are marked dirty so that they reach the store even if the
// caller's forced save never comes.
void UserDataService::UnlockBlade(const std::string& id) {
    if (userData_ && AddOnce(userData_->listBladeUnlocked, id)) SetDirty();
}

void UserDataService::UnlockMap(const std::string& id) {
    if (userData_ && AddOnce(userData_->listMapUnlocked, id)) SetDirty();
}

void UserDataService::PassProgressFish(const std::string& id) {
    // The passed and unlocked lists are separate: passing a fish does not unlock it, so code that
    // needs both makes both calls.
    if (userData_ && AddOnce(userData_->listFishPassProgression, id)) Save(true);
}

void UserDataService::PassProgressBlade(const std::string& id) {
    if (userData_ && AddOnce(userData_->listBladePassProgression, id)) Save(true);
}

void UserDataService::PassProgressMap(const std::string& id) {
    if (userData_ && AddOnce(userData_->listMapPassProgression, id)) Save(true);
}

// These six queries answer false while no record is loaded.
bool UserDataService::IsFishUnlocked(const std::string& id) const { return userData_ && Contains(userData_->listFishUnlocked, id); }
bool UserDataService::IsFishPassProgresison(const std::string& id) const { return userData_ && Contains(userData_->listFishPassProgression, id); }
bool UserDataService::IsBladeUnlocked(const std::string& id) const { return userData_ && Contains(userData_->listBladeUnlocked, id); }
bool UserDataService::IsBladePassProgression(const std::string& id) const { return userData_ && Contains(userData_->listBladePassProgression, id); }
bool UserDataService::IsMapUnlocked(const std::string& id) const { return userData_ && Contains(userData_->listMapUnlocked, id); }
bool UserDataService::IsMapPassProgression(const std::string& id) const { return userData_ && Contains(userData_->listMapPassProgression, id); }

void UserDataService::AddFragmentToProgress(int numberofFragment) {
    if (!userData_) return;
    // With a target of 10, adding 5 to 8 gives 10 and the surplus is dropped; a negative step
    // stops at 0. The inner max keeps the upper bound from falling below the lower one, which
    // clamp does not allow.
    userData_->CurrentFragmentProgression =
        std::clamp(userData_->CurrentFragmentProgression + numberofFragment, 0, std::max(0, userData_->TargetFragmentProgression));
    // Listeners run before the save, so a record they mark dirty is written with their changes in
    // it.
    fragmentsAdded.Emit();
    Save(false);
}

bool UserDataService::IsCompleteProgress() const {
    // With a target of 0, as in a new record, 0 of 0 counts as complete.
    return userData_ && userData_->CurrentFragmentProgression >= userData_->TargetFragmentProgression;
}

bool UserDataService::CheckNewData() const {
    const GameCatalogue& c = GameCatalogue::Current();
    for (const auto& blade : c.blades)
        if (!blade.progression || !IsBladePassProgression(blade.id)) return true;
    for (const auto& fish : c.fishes)
        if (!fish.progression || !IsFishPassProgresison(fish.id)) return true;
    for (const auto& map : c.maps)
        if (!map.progression || !IsMapPassProgression(map.id)) return true;
    return false;
}

std::string UserDataService::GetMapIdSelected() const {
    // The fallback below is only returned, not stored, so the record's own field stays empty.
    if (userData_ && !userData_->MapIdSelected.empty()) return userData_->MapIdSelected;
    const GameCatalogue& c = GameCatalogue::Current();
    return c.maps.empty() ? std::string() : c.maps.front().id;
}

void UserDataService::CheckAndConvertOldData() {
    // The flag is part of the record, so a converted player is not converted again on later
    // starts.
    if (!userData_ || userData_->IsConvertedOldData) return;
    Log::Info("ConvertOlDataHere");
    const GameCatalogue& c = GameCatalogue::Current();
    for (const auto& fish : c.fishes) {
        int status = PlayerPrefsHelper::GetInt(fish.id + PlayerPrefKeys::UnlockStatusPref, 0);
        // For a video-reward fish a status of -1 means owned; for a fragment fish the status is
        // compared with the number needed, so with 30 needed, 30 is owned and 29 is not. A missing
        // key reads as 0.
        bool owned = (fish.unlockBy == GameCatalogue::kUnlockByVideoReward && status == -1) ||
                     (fish.unlockBy == GameCatalogue::kUnlockByFragment && status >= fish.numberFragment);
        if (owned) {
            UnlockFish(fish.id);
            PassProgressFish(fish.id);
        }
    }
    for (const auto& blade : c.blades) {
        int status = PlayerPrefsHelper::GetInt(blade.id + PlayerPrefKeys::UnlockStatusPref, 0);
        if (blade.unlockBy == GameCatalogue::kUnlockByVideoReward && status == -1) {
            // This only marks the record dirty; the pass call after it forces a save when the id
            // is new to its list.
            UnlockBlade(blade.id);
            PassProgressBlade(blade.id);
        }
    }
    // Set after both loops, so an interrupted conversion runs again, which adds no duplicates, and
    // before the forced save, so the flag is stored together with the converted items.
    userData_->IsConvertedOldData = true;
    Save(true);
}

}  // namespace reef

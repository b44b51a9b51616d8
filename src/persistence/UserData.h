// The player's persistent record: chosen fish, blade and ocean, name, skill level,
// the three toggles, what is unlocked and how, and the place on the progression ladder.
// Stored as one JSON object under "USER_DATA_PREF", members in this field order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/StorageDataBase.h"

namespace reef {

class UserDataBase : public StorageDataBase {};

class UserData : public UserDataBase {
public:
    // The top of every whole-number field's range (levels, losses, ladder index and heads,
    // match counts): far beyond what play reaches, one step a match, and far from the int
    // limit. A stored number outside 0..kMaxCount is read at full width and clamped into
    // it with a warning (never cut to 32 bits, never a reset of the record).
    static constexpr int kMaxCount = 1'000'000;
    // `value` clamped to 0..kMaxCount.
    static int ClampCount(int64_t value) {
        return static_cast<int>(value < 0 ? 0 : value > kMaxCount ? kMaxCount : value);
    }

    int Level = 1;
    int LoseMatch = 0;
    std::vector<std::string> TutorialFishPlayedList;
    std::string PlayerName = "Player";
    std::string FishIdSelected;
    std::string BladeIdSelected;
    std::string MapIdSelected;
    bool IsActiveMapOcean = false;
    bool EnableMusic = true;
    bool EnableSound = true;
    bool EnableHaptic = true;
    std::vector<std::string> listFishUnlocked;
    std::vector<std::string> listFishPassProgression;
    std::vector<std::string> listBladeUnlocked;
    std::vector<std::string> listBladePassProgression;
    std::vector<std::string> listMapUnlocked;
    std::vector<std::string> listMapPassProgression;
    std::string CurrentIDProgression;    // empty: no step set up yet
    std::string CurrentTypeProgression;  // "Hero", "Glove" or "map"
    int CurrentIndexProgression = 0;
    int CurrentFragmentProgression = 0;
    int TargetFragmentProgression = 0;
    bool IsConvertedOldData = false;
    int GameCountBetweenLevelProgress = 0;

    UserData() { SetDefault(); }

    // The new-user values; IsActiveMapOcean, CurrentIDProgression,
    // CurrentTypeProgression, TargetFragmentProgression and IsConvertedOldData keep
    // theirs. The first fish, blade and map come from the game catalogue.
    void SetDefault();
    void AddFishIdPlayed(const std::string& fishAssetId);

    std::string ToJson() const { return ToJSonString(); }
    bool FromJson(std::string_view json) { return ReadJSonString(json); }

    std::string ToJSonString() const override;
    bool ReadJSonString(std::string_view json) override;

};

}  // namespace reef

// The player's persistent record: chosen fish, blade and ocean, name, skill level,
// the three toggles, what is unlocked and how, and the place on the progression ladder.
// Stored as one JSON object under "USER_DATA_PREF", members in this field order.
#pragma once

#include <string>
#include <vector>

#include "persistence/StorageDataBase.h"

namespace reef {

class UserDataBase : public StorageDataBase {};

class UserData : public UserDataBase {
public:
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

// Preference keys of the game flow (integers: 0 = not yet, 1 = done), and the suffix of
// the unlock states earlier versions kept per fish or blade.
#pragma once

namespace reef {

struct PlayerPrefKeys {
    static constexpr const char* isFirstOpen = "isFirstOpen";
    static constexpr const char* isFirstTouch = "isFirstTouch";
    static constexpr const char* isFirstShowKill = "isFirstShowKill";
    static constexpr const char* isFirstKill = "isFirstKill";
    static constexpr const char* isFirstDie = "isFirstDie";
    static constexpr const char* IsFinishTutorial = "IsFinishTutorial";
    static constexpr const char* GamePlayCount = "GamePlayCount";
    // id + "_UnlockStatus": -1 = unlocked by video, n >= 0 = fragments collected.
    static constexpr const char* UnlockStatusPref = "_UnlockStatus";
    static constexpr const char* LastFishSelectID = "LastFishSelectID";
    static constexpr const char* LastBladeSelectID = "LastBladeSelectID";
    static constexpr const char* MapOceanTutorialFinished = "MapOceanTutorialFinished";
};

}  // namespace reef

/*
 * Holds a fixed table of preference keys and looks up the entry that describes a given key. Find
 * walks the table from the top and returns the first match, so where two patterns could fit one
 * key, the earlier row decides. The entries live as long as the program, so returned pointers and
 * spans stay valid and need no freeing.
 */
#include "persistence/PreferenceKeyCatalogue.h"

#include <array>

namespace reef {

namespace {
using K = PreferenceKind;
using P = PreferenceKeyInfo;
// Several of these texts repeat constants in PlayerPrefKeys, GameConfigFlags and LocalHostPage.
// Nothing ties the copies together, so a key renamed there has to be renamed here as well. Rows
// without a fourth value match exactly.
constexpr std::array kKeys{
    P{"USER_DATA_PREF", K::String, true},
    P{"USER_DATA_PREF_UNREADABLE", K::String, true},
    P{"USER_PLAYED_COUNT", K::Int, false},
    P{"DAY_USER_PLAYED", K::String, false},
    P{"FISH_OFFERED", K::String, false},
    P{"isFirstOpen", K::Int, false},
    P{"isFirstTouch", K::Int, false},
    P{"isFirstShowKill", K::Int, false},
    P{"isFirstKill", K::Int, false},
    P{"isFirstDie", K::Int, false},
    P{"IsFinishTutorial", K::Int, false},
    P{"GamePlayCount", K::Int, false},
    P{"_UnlockStatus", K::Int, false, P::Suffix},
    P{"LastFishSelectID", K::Int, false},
    P{"LastBladeSelectID", K::Int, false},
    P{"MapOceanTutorialFinished", K::Int, false},
    P{"GamePlayConfigKey", K::String, false},
    P{"FishDataConfigKey", K::String, false},
    P{"GameConfig_EnableAds", K::Int, false},
    P{"GameConfig_EnableUI", K::Int, false},
    P{"GameConfig_EnableTansy", K::Int, false},
    P{"IS_RATED", K::Int, false},
    P{"CUR_RATE_STEP", K::Int, false},
    P{"CONFIG_FIREBASE_LOCAL", K::String, true},
    P{"revenueAd", K::Float, true, P::Prefix},
    P{"time_login_check_rev", K::String, true, P::Prefix},
    P{"session", K::Int, true},
    P{"fullads_finish", K::Int, true},
    P{"videoads_show", K::Int, true},
    P{"song_start", K::Int, true},
    P{"song_end", K::Int, true},
    P{"song_buy", K::Int, true},
    P{"total_time", K::IntOrFloat, true},
    P{"play_time", K::IntOrFloat, true},
    P{"fpsPenalty", K::Float, true},
    P{"QualityChoice", K::Int, false},
    P{"DEVICE_ID_PREF", K::String, true},
    P{"JSLibWriteUserData", K::String, true},
    P{"JSLibWriteStringCache", K::String, true},
    P{"StorageData", K::String, true},
};
}  // namespace

std::span<const PreferenceKeyInfo> PreferenceKeyCatalogue::All() { return kKeys; }

const PreferenceKeyInfo* PreferenceKeyCatalogue::Find(std::string_view key) {
    for (const auto& info : kKeys) {
        switch (info.pattern) {
            // Each break leaves only the switch, so a row that does not match lets the loop go on
            // to the next one.
            case PreferenceKeyInfo::Exact: if (key == info.key) return &info; break;
            case PreferenceKeyInfo::Prefix: if (key.starts_with(info.key)) return &info; break;
            // A suffix needs something in front of it: "fish1_UnlockStatus" (18 characters against
            // 13) matches, while "_UnlockStatus" alone does not. The prefix case has no such test,
            // so a bare "revenueAd" is found.
            case PreferenceKeyInfo::Suffix: if (key.ends_with(info.key) && key.size() > info.key.size()) return &info; break;
        }
    }
    return nullptr;
}

}  // namespace reef

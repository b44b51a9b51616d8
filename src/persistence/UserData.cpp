/*
 * Turns the user record into JSON text and back through one field visitor, whose callback either
 * writes a member or picks the Read overload that fits the field's type. Reading goes member by
 * member: one of the wrong kind is skipped with a warning while the others still load, and only
 * text that is not a JSON object fails the whole read. A new record takes its first selections
 * from the current game catalogue, so one built while that is empty has empty selections.
 */
#include "persistence/UserData.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "persistence/GameCatalogue.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace reef {

namespace {

using Json = nlohmann::ordered_json;

// The meaningful range of a whole-number field; a stored value outside it is clamped.
struct Range {
    int min;
    int max;
};
constexpr Range kCount{0, UserData::kMaxCount};

// One list of the fields, used both ways, so writing and reading cannot drift apart.
// Whole numbers carry their range.
template <typename Record, typename Visit>
void VisitFields(Record& r, Visit&& v) {
    // The order of these calls is the order of members in the saved text, because ordered_json
    // keeps insertion order. The trailing range selects the whole-number Read, so an int field
    // listed without it would not compile.
    v("Level", r.Level, kCount);
    v("LoseMatch", r.LoseMatch, kCount);
    v("TutorialFishPlayedList", r.TutorialFishPlayedList);
    v("PlayerName", r.PlayerName);
    v("FishIdSelected", r.FishIdSelected);
    v("BladeIdSelected", r.BladeIdSelected);
    v("MapIdSelected", r.MapIdSelected);
    v("IsActiveMapOcean", r.IsActiveMapOcean);
    v("EnableMusic", r.EnableMusic);
    v("EnableSound", r.EnableSound);
    v("EnableHaptic", r.EnableHaptic);
    v("listFishUnlocked", r.listFishUnlocked);
    v("listFishPassProgression", r.listFishPassProgression);
    v("listBladeUnlocked", r.listBladeUnlocked);
    v("listBladePassProgression", r.listBladePassProgression);
    v("listMapUnlocked", r.listMapUnlocked);
    v("listMapPassProgression", r.listMapPassProgression);
    v("CurrentIDProgression", r.CurrentIDProgression);
    v("CurrentTypeProgression", r.CurrentTypeProgression);
    v("CurrentIndexProgression", r.CurrentIndexProgression, kCount);
    v("CurrentFragmentProgression", r.CurrentFragmentProgression, kCount);
    v("TargetFragmentProgression", r.TargetFragmentProgression, kCount);
    v("IsConvertedOldData", r.IsConvertedOldData);
    v("GameCountBetweenLevelProgress", r.GameCountBetweenLevelProgress, kCount);
}

// A member of the wrong kind keeps the field's value; a null text reads as empty. A
// whole number is read at full width (never cut to 32 bits) and then clamped to its
// field's range, with a warning.
bool Read(const Json& j, int& out, const char* name, Range range) {
    // A number with a fraction part, even 3.0, is not an integer to the parser and is refused.
    if (!j.is_number_integer()) return false;
    int64_t value = 0;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Values above the signed maximum are pinned to it first; converted directly they would
        // turn negative and end at the bottom of the range instead of the top.
        value = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    } else {
        value = j.get<int64_t>();
    }
    // With the range 0..1000000 a stored -5 becomes 0 and 4294967297 becomes 1000000, where a cut
    // to 32 bits would have made it 1.
    int64_t clamped = std::clamp<int64_t>(value, range.min, range.max);
    if (clamped != value)
        Log::Warning(std::string("[UserData] The stored member ") + name + " holds " + j.dump() + ", outside " +
                     std::to_string(range.min) + ".." + std::to_string(range.max) + "; it is clamped to " +
                     std::to_string(clamped));
    out = static_cast<int>(clamped);
    return true;
}
bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool Read(const Json& j, std::string& out) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool Read(const Json& j, std::vector<std::string>& out) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return false;
    // Filled aside and moved in at the end, so one element that is not a string leaves the field's
    // old list whole.
    std::vector<std::string> items;
    for (const auto& e : j) {
        if (!e.is_string()) return false;
        items.push_back(e.get<std::string>());
    }
    out = std::move(items);
    return true;
}

}  // namespace

// The constructor calls this after the in-class initialisers have run, so the fields it leaves
// alone start from those.
void UserData::SetDefault() {
    const GameCatalogue& catalogue = GameCatalogue::Current();
    if (catalogue.fishes.empty() || catalogue.blades.empty() || catalogue.maps.empty())
        Log::Error("[UserData] The game catalogue has no fish, blade or map; the selections stay empty");
    Level = 1;
    LoseMatch = 0;
    TutorialFishPlayedList.clear();
    PlayerName = "Player";
    // The empty test guards front(), which is undefined on an empty vector.
    FishIdSelected = catalogue.fishes.empty() ? std::string() : catalogue.fishes.front().id;
    BladeIdSelected = catalogue.blades.empty() ? std::string() : catalogue.blades.front().id;
    MapIdSelected = catalogue.maps.empty() ? std::string() : catalogue.maps.front().id;
    EnableMusic = EnableSound = EnableHaptic = true;
    listFishUnlocked.clear();
    listFishPassProgression.clear();
    listBladeUnlocked.clear();
    listBladePassProgression.clear();
    listMapUnlocked.clear();
    listMapPassProgression.clear();
    CurrentIndexProgression = 0;
    CurrentFragmentProgression = 0;
    GameCountBetweenLevelProgress = 0;
}

void UserData::AddFishIdPlayed(const std::string& fishAssetId) {
    if (std::find(TutorialFishPlayedList.begin(), TutorialFishPlayedList.end(), fishAssetId) == TutorialFishPlayedList.end())
        TutorialFishPlayedList.push_back(fishAssetId);
}

std::string UserData::ToJSonString() const {
    Json j = Json::object();
    // The trailing pack swallows the range, which matters only for reading; a number is written as
    // it stands.
    VisitFields(*this, [&](const char* name, const auto& field, auto...) { j[name] = field; });
    return j.dump();
}

bool UserData::ReadJSonString(std::string_view json) {
    std::string why;
    Json j = ParseJson<Json>(json, &why);
    if (j.is_discarded()) Log::Error("[UserData] The user record is not readable JSON: " + why);
    if (j.is_discarded() || !j.is_object()) return false;
    VisitFields(*this, [&](const char* name, auto& field, auto... range) {
        auto it = j.find(name);
        // A text saved without this member thus loads with the constructor's value, as
        // FromJSonString reads into a fresh record.
        if (it == j.end()) return;
        bool read = false;
        // The pack holds one range for the int fields and nothing for the rest; if constexpr drops
        // the branch that has no matching Read overload for the field's type.
        if constexpr (sizeof...(range) == 1) read = Read(*it, field, name, range...);
        else read = Read(*it, field);
        if (!read)
            Log::Warning(std::string("[UserData] The stored member ") + name + " has the wrong kind; it keeps its value");
    });
    return true;
}

}  // namespace reef

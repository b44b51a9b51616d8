/*
 * Checks how a player record starts out, is reset, turns into JSON and back, and is stored under a
 * name. Several tests begin with Filled(), whose values differ from the new-user ones, so a member
 * that is lost or reset along the way shows up. Records are mostly compared through their ToJson()
 * text, and log captures check that odd input is reported while good input stays quiet. The
 * storage test works on the fixture's store, where a save has to come before the load that finds
 * it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PersistenceFixture.h"
#include "persistence/UserData.h"

namespace reef {
namespace {

using test::LogCapture;
using UserDataTest = testing::PersistenceTest;

// Compared as a sequence, so a renamed, moved or extra member fails the order test just as a
// missing one does. A member added to the record has to be added here at the same place.
const std::vector<std::string> kMemberOrder = {
    "Level", "LoseMatch", "TutorialFishPlayedList", "PlayerName", "FishIdSelected", "BladeIdSelected",
    "MapIdSelected", "IsActiveMapOcean", "EnableMusic", "EnableSound", "EnableHaptic", "listFishUnlocked",
    "listFishPassProgression", "listBladeUnlocked", "listBladePassProgression", "listMapUnlocked",
    "listMapPassProgression", "CurrentIDProgression", "CurrentTypeProgression", "CurrentIndexProgression",
    "CurrentFragmentProgression", "TargetFragmentProgression", "IsConvertedOldData", "GameCountBetweenLevelProgress"};

// Values are chosen to differ from those NewUserValues expects. A field left at its start value
// here could not show whether reading or resetting touched it.
UserData Filled() {
    UserData u;
    u.Level = 7;
    u.LoseMatch = 2;
    u.TutorialFishPlayedList = {"Ryu", "nemo"};
    // The name holds quotation marks, which JSON must escape, and a two-byte UTF-8 letter, so the
    // round trip fails if either is mangled.
    u.PlayerName = "Fin \"the\" Great \xC3\xA9";
    u.FishIdSelected = "gold";
    u.BladeIdSelected = "nemo";
    u.MapIdSelected = "pacific";
    u.IsActiveMapOcean = true;
    u.EnableMusic = false;
    u.EnableSound = false;
    u.EnableHaptic = false;
    u.listFishUnlocked = {"nemo"};
    u.listFishPassProgression = {"nemo", "piranha"};
    u.listBladeUnlocked = {"gold"};
    u.listBladePassProgression = {"nemo"};
    u.listMapUnlocked = {"arctic"};
    u.listMapPassProgression = {"pacific"};
    u.CurrentIDProgression = "gold";
    u.CurrentTypeProgression = "Hero";
    u.CurrentIndexProgression = 3;
    u.CurrentFragmentProgression = 4;
    u.TargetFragmentProgression = 15;
    u.IsConvertedOldData = true;
    u.GameCountBetweenLevelProgress = 6;
    return u;
}

TEST_F(UserDataTest, NewUserValues) {
    UserData u;
    EXPECT_EQ(u.Level, 1);
    EXPECT_EQ(u.LoseMatch, 0);
    EXPECT_EQ(u.PlayerName, "Player");
    EXPECT_EQ(u.FishIdSelected, "Ryu");
    EXPECT_EQ(u.BladeIdSelected, "Ryu");
    EXPECT_EQ(u.MapIdSelected, "atlantic");
    EXPECT_TRUE(u.EnableMusic && u.EnableSound && u.EnableHaptic);
    EXPECT_FALSE(u.IsActiveMapOcean);
    EXPECT_FALSE(u.IsConvertedOldData);
    // The lists are reached through pointers, so the loop looks at the record's own lists without
    // copying them.
    for (const auto* list : {&u.TutorialFishPlayedList, &u.listFishUnlocked, &u.listFishPassProgression, &u.listBladeUnlocked,
                             &u.listBladePassProgression, &u.listMapUnlocked, &u.listMapPassProgression})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(u.CurrentIDProgression.empty());
    EXPECT_EQ(u.CurrentIndexProgression, 0);
    EXPECT_EQ(u.TargetFragmentProgression, 0);
}

TEST_F(UserDataTest, SetDefaultKeepsTheFieldsItLeavesUnset) {
    // Starting from a new record would prove nothing, as kept and reset fields would look alike.
    UserData u = Filled();
    u.SetDefault();
    EXPECT_EQ(u.Level, 1);
    EXPECT_EQ(u.PlayerName, "Player");
    EXPECT_TRUE(u.listFishUnlocked.empty());
    EXPECT_EQ(u.CurrentIndexProgression, 0);
    EXPECT_EQ(u.CurrentFragmentProgression, 0);
    // Kept:
    EXPECT_TRUE(u.IsActiveMapOcean);
    EXPECT_EQ(u.CurrentIDProgression, "gold");
    EXPECT_EQ(u.CurrentTypeProgression, "Hero");
    // The target survives while the collected count goes back to zero: progress of 4 out of 15
    // becomes 0 out of 15, still on "gold".
    EXPECT_EQ(u.TargetFragmentProgression, 15);
    EXPECT_TRUE(u.IsConvertedOldData);
}

TEST_F(UserDataTest, JsonCarriesEveryMemberInFieldOrder) {
    // The ordered JSON type keeps members as they stand in the text. The plain type sorts them by
    // name and would hide the written order.
    auto j = nlohmann::ordered_json::parse(Filled().ToJson());
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, kMemberOrder);
    EXPECT_TRUE(j["Level"].is_number_integer());
    EXPECT_TRUE(j["IsActiveMapOcean"].is_boolean());
    EXPECT_TRUE(j["PlayerName"].is_string());
    EXPECT_TRUE(j["listFishPassProgression"].is_array());
    EXPECT_EQ(j["listFishPassProgression"], nlohmann::ordered_json::array({"nemo", "piranha"}));
    // A new record writes its empty texts as texts, too.
    auto fresh = nlohmann::ordered_json::parse(UserData().ToJson());
    // Empty lists, empty texts and zeros are written too, so a new record has as many members as a
    // filled one.
    EXPECT_EQ(fresh.size(), kMemberOrder.size());
    EXPECT_TRUE(fresh["CurrentIDProgression"].is_string());
}

TEST_F(UserDataTest, JsonRoundTripGivesAnEqualRecord) {
    UserData original = Filled();
    auto back = StorageDataBase::FromJSonString<UserData>(original.ToJson());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ToJson(), original.ToJson());
    // A member the writer dropped would be missing from both texts, which would still match, so
    // the name and one list are also compared directly.
    EXPECT_EQ(back->PlayerName, original.PlayerName);
    EXPECT_EQ(back->listFishPassProgression, original.listFishPassProgression);
}

TEST_F(UserDataTest, ReadingTextsFromElsewhere) {
    // Missing members keep the new-user value, nulls read as empty, wrong kinds are skipped.
    UserData u;
    LogCapture log;
    // Reading succeeds although one member has the wrong kind and another is unknown. Trouble with
    // a single member does not fail the whole record.
    ASSERT_TRUE(u.FromJson(R"({"Level":4,"PlayerName":null,"listFishUnlocked":null,"EnableMusic":"yes","Unknown":1})"));
    EXPECT_EQ(u.Level, 4);
    EXPECT_EQ(u.PlayerName, "");
    EXPECT_TRUE(u.EnableMusic);
    EXPECT_EQ(u.FishIdSelected, "Ryu");
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "EnableMusic"));

    // Covers empty text, broken text, valid JSON that is not an object, and an object cut short.
    for (const char* bad : {"", "not json", "[1,2]", "42", "{\"Level\":"}) {
        UserData v = Filled();
        EXPECT_FALSE(v.FromJson(bad)) << bad;
        // A failed read leaves the record as it was: Level is still 7, neither 0 nor the new-user
        // 1.
        EXPECT_EQ(v.Level, 7) << bad;
        EXPECT_EQ(StorageDataBase::FromJSonString<UserData>(bad), nullptr) << bad;
    }
}

// The top of the whole-number fields' range (UserData::kMaxCount).
constexpr int kMaxCount = 1000000;

// A stored whole number outside its range (0..kMaxCount) is clamped into it
// with a warning naming the member; it is never cut to 32 bits, and the record is kept
// (nothing the player owns goes). The clamped record saves and reads back the same.
TEST_F(UserDataTest, StoredNumbersOutOfRangeAreClampedWithAWarning) {
    struct Case {
        const char* member;
        const char* stored;  // JSON number, written as is
        int expected;
    } cases[] = {
        {"Level", "-5", 0},
        {"Level", "-2147483648", 0},
        {"Level", "4294967297", kMaxCount},  // 2^32 + 1: cut to 32 bits it read as 1
        {"Level", "5000000000", kMaxCount},
        {"Level", "18446744073709551615", kMaxCount},
        {"Level", "-9223372036854775808", 0},
        {"Level", "1000001", kMaxCount},
        {"LoseMatch", "-1", 0},
        {"CurrentIndexProgression", "-3", 0},
        {"CurrentFragmentProgression", "-7", 0},
        {"TargetFragmentProgression", "99999999999", kMaxCount},
        {"GameCountBetweenLevelProgress", "-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.stored);
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(Filled().ToJson());
        // Parsing the digits keeps the full 64-bit value: 18446744073709551615 is held as unsigned
        // and the negatives as signed, so dump() writes out the same digits.
        j[c.member] = nlohmann::ordered_json::parse(c.stored);
        LogCapture log;
        auto read = StorageDataBase::FromJSonString<UserData>(j.dump());
        ASSERT_NE(read, nullptr) << "the record is kept, not reset";
        nlohmann::ordered_json back = nlohmann::ordered_json::parse(read->ToJson());
        EXPECT_EQ(back[c.member], c.expected);
        // The warning quotes the number as stored, not as clamped: for the fourth case it says
        // that Level holds 5000000000, while the record then has 1000000. It must appear exactly
        // once.
        EXPECT_EQ(log.CountPart(LogLevel::Warning, std::string("stored member ") + c.member + " holds " + c.stored), 1);
        // Every other member is exactly as stored.
        nlohmann::ordered_json expected = nlohmann::ordered_json::parse(Filled().ToJson());
        expected[c.member] = c.expected;
        EXPECT_EQ(back, expected);
        // Saved back, the record reads again without a warning.
        LogCapture again;
        auto reread = StorageDataBase::FromJSonString<UserData>(read->ToJson());
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->ToJson(), read->ToJson());
        EXPECT_TRUE(again.lines.empty());
    }
}

TEST_F(UserDataTest, NumbersInTheirRangeReadUnchangedAndQuietly) {
    // Both ends of the range are included, so 0 and 1000000 pass without a warning while 1000001
    // in the test above is clamped.
    for (int level : {0, 1, 37, kMaxCount}) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(Filled().ToJson());
        j["Level"] = level;
        LogCapture log;
        auto read = StorageDataBase::FromJSonString<UserData>(j.dump());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Level, level);
        EXPECT_TRUE(log.lines.empty()) << level;
    }
}

TEST_F(UserDataTest, AddFishIdPlayedKeepsEachIdOnce) {
    UserData u;
    u.AddFishIdPlayed("nemo");
    u.AddFishIdPlayed("Ryu");
    // The repeated id is neither added again nor moved: "nemo" stays in front of "Ryu".
    u.AddFishIdPlayed("nemo");
    EXPECT_EQ(u.TutorialFishPlayedList, (std::vector<std::string>{"nemo", "Ryu"}));
}

TEST_F(UserDataTest, StorageDataBaseSavesAndLoadsUnderItsName) {
    // A name with nothing stored gives null, not a new-user record, so callers can tell the two
    // apart.
    EXPECT_EQ(StorageDataBase::LoadData<UserData>(), nullptr);
    EXPECT_EQ(StorageDataBase::LoadData<UserData>("MyRecord"), nullptr);
    UserData u = Filled();
    u.SaveData();
    u.SaveData("MyRecord");
    // Saving without a name uses the key "StorageData". The named save goes beside it and does not
    // replace it.
    EXPECT_EQ(store.GetString("StorageData"), u.ToJson());
    EXPECT_EQ(store.flushCount(), 0);  // SaveData does not flush
    auto loaded = StorageDataBase::LoadData<UserData>("MyRecord");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ToJson(), u.ToJson());
    ASSERT_NE(StorageDataBase::LoadData<UserData>(), nullptr);

    // Unreadable text gives null just as a missing key does. The logged error, which names the
    // key, tells the two cases apart.
    store.SetString("Broken", "{nope");
    LogCapture log;
    EXPECT_EQ(StorageDataBase::LoadData<UserData>("Broken"), nullptr);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "Broken"));
}

}  // namespace
}  // namespace reef

/*
 * Follows GameConfigManager from the start of an Engine, when it reads the delivered tables,
 * through loading stored overrides on request, to saving the live tables back. Records are mostly
 * compared as JSON text, so one comparison covers all that gets serialized. Scoped helpers stand
 * in for the preference store and the content directory, and a store is set up before the Engine
 * where the test depends on its contents from the start. One list of out-of-range values is run
 * through both sources, content files and stored text, since both must log the value and replace
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "ScopedPreferenceStore.h"
#include "support/LogCapture.h"
#include "TempContent.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "data/GameConfigManager.h"
#include "platform/core/Engine.h"

namespace reef {
namespace {

using test::LogCapture;
using testing::ScopedPreferenceStore;
using testing::TempContent;

// A species' built-in values (ConfigLimits.h), for speeds and capacities out of range.
constexpr float kBuiltInMoveSpeed = 5, kBuiltInRushSpeed = 10;
constexpr int kBuiltInMaxEnergy = 30;

// Reads the table straight from its file, without the manager, to give the wake test something
// independent to compare with.
GamePlayConfig DeliveredGamePlay() {
    GamePlayConfig config;
    EXPECT_TRUE(FromJsonText(*ContentFiles::ReadText("configs/gameplayconfig", REEF_SOURCE_CONTENT_DIR), config));
    return config;
}

TEST(GameConfigManager, LoadsTheDeliveredTablesWhenItWakes) {
    Engine engine;
    // The test never creates the manager itself; a live Engine is what makes Instance() non-null.
    GameConfigManager* m = GameConfigManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->deliveredTablesLoaded());
    // Equality with the plain reading also shows that no delivered gameplay value was out of range
    // and replaced.
    EXPECT_EQ(ToJsonText(m->GamePlayConfig), ToJsonText(DeliveredGamePlay()));
    EXPECT_FALSE(m->FishDataConfig.FishDatas.empty());
    EXPECT_FALSE(m->FishDataConfig.MapDatas.empty());
    EXPECT_FALSE(m->BotLevelConfig.BotLevels.empty());
    EXPECT_FALSE(m->BotNameConfig.BotNameList.empty());
    EXPECT_FALSE(m->FishAssetsConfig.FishAssets.empty());
    EXPECT_NE(m->FlagAssetsConfig.GetSpriteByCountryCode("US", "US"), nullptr);
}

TEST(GameConfigManager, NoStoredOverrideLeavesTheDeliveredTables) {
    // Declared before the engine, so it is destroyed after it.
    ScopedPreferenceStore prefs;
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    std::string gamePlay = ToJsonText(m->GamePlayConfig), fishData = ToJsonText(m->FishDataConfig);
    LogCapture log;
    m->LoadGamePlayConfig();
    m->LoadFishDataConfig();
    EXPECT_EQ(ToJsonText(m->GamePlayConfig), gamePlay);
    EXPECT_EQ(ToJsonText(m->FishDataConfig), fishData);
    // A key that was never stored is the normal case and stays quiet, unlike a key stored with an
    // empty text, which the corrupt-override test expects to be logged as an error.
    EXPECT_TRUE(log.lines.empty());
}

TEST(GameConfigManager, SavedOverridesComeBackOnTheNextStart) {
    ScopedPreferenceStore prefs;
    std::string savedGamePlay, savedFishData;
    {
        // This engine ends with the block while the store lives on, so the second engine can get
        // the changes from the stored text alone.
        Engine engine;
        GameConfigManager* m = GameConfigManager::Instance();
        m->GamePlayConfig.MaxBot = 3;
        m->GamePlayConfig.ListFishLevelUp = {{2, 50}};
        m->FishDataConfig.FishDatas[0].MoveSpeed = 9.5f;
        // Leaving one map shows later that a load replaces the list: had it appended to the
        // delivered maps, the size would be more than 1.
        m->FishDataConfig.MapDatas.resize(1);
        LogCapture log;
        m->SaveGamePlayConfig();
        m->SaveFishDataConfig();
        savedGamePlay = prefs.store.GetString("GamePlayConfigKey");
        savedFishData = prefs.store.GetString("FishDataConfigKey");
        // What is stored is exactly the record's JSON text, which lets the rest of the test
        // compare strings.
        EXPECT_EQ(savedGamePlay, ToJsonText(m->GamePlayConfig));
        EXPECT_EQ(savedFishData, ToJsonText(m->FishDataConfig));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "SaveGamePlayConfig:: " + savedGamePlay));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "SaveFishDataConfig:: " + savedFishData));
        EXPECT_EQ(prefs.store.flushCount(), 2);  // each save flushes the store
        ASSERT_NE(prefs.store.Flushed("GamePlayConfigKey"), nullptr);
    }
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    EXPECT_NE(m->GamePlayConfig.MaxBot, 3);  // the delivered table until the loads run
    LogCapture log;
    m->LoadGamePlayConfig();
    m->LoadFishDataConfig();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadGamePlayConfig:: " + savedGamePlay));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadFishDataConfig:: " + savedFishData));
    EXPECT_EQ(m->GamePlayConfig.MaxBot, 3);
    ASSERT_EQ(m->GamePlayConfig.ListFishLevelUp.size(), 1u);
    // The 50 comes from the one saved entry, {2, 50}, so the lookup works on the loaded list and
    // not on the delivered one.
    EXPECT_EQ(m->GamePlayConfig.GetFishPoint(1), 50);
    EXPECT_FLOAT_EQ(m->FishDataConfig.FishDatas[0].MoveSpeed, 9.5f);
    EXPECT_EQ(m->FishDataConfig.MapDatas.size(), 1u);
    EXPECT_EQ(ToJsonText(m->FishDataConfig), savedFishData);
}

TEST(GameConfigManager, StoredTextMissingAMemberTakesTheRecordDefault) {
    ScopedPreferenceStore prefs;
    prefs.store.SetString("GamePlayConfigKey", R"({"MaxBot": 5})");
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    // If the delivered MaxEnergy ever equalled the record default, the check below could no longer
    // tell which of the two was used, so the test stops here instead of passing for no reason.
    ASSERT_NE(m->GamePlayConfig.MaxEnergy, GamePlayConfig{}.MaxEnergy) << "the delivered table should differ here";
    m->LoadGamePlayConfig();
    EXPECT_EQ(m->GamePlayConfig.MaxBot, 5);
    // An override is read into a fresh record, not on top of the delivered table. A stored text
    // that names one member therefore resets the others to their record defaults, lists included.
    EXPECT_EQ(m->GamePlayConfig.MaxEnergy, GamePlayConfig{}.MaxEnergy);
    EXPECT_TRUE(m->GamePlayConfig.ListFishLevelUp.empty());
}

TEST(GameConfigManager, CorruptOverrideKeepsTheDeliveredTableAndLogs) {
    // The four texts fail in different ways: broken syntax, valid JSON that is an array, no text
    // at all, and a JSON null. The expected outcome is the same for all.
    const char* texts[] = {"{broken", "[1, 2, 3]", "", "null"};
    for (const char* text : texts) {
        ScopedPreferenceStore prefs;
        prefs.store.SetString("GamePlayConfigKey", text);
        prefs.store.SetString("FishDataConfigKey", text);
        Engine engine;
        GameConfigManager* m = GameConfigManager::Instance();
        std::string gamePlay = ToJsonText(m->GamePlayConfig), fishData = ToJsonText(m->FishDataConfig);
        LogCapture log;
        m->LoadGamePlayConfig();
        m->LoadFishDataConfig();
        EXPECT_EQ(ToJsonText(m->GamePlayConfig), gamePlay) << text;
        EXPECT_EQ(ToJsonText(m->FishDataConfig), fishData) << text;
        // The stored text is logged even when it can't be used, which leaves the rejected text in
        // the log.
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("LoadGamePlayConfig:: ") + text)) << text;
        int errors = 0;
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error && line.text.find("keeping the delivered table") != std::string::npos)
                ++errors;
        // One error from each of the two loads, since both keys hold the same bad text.
        EXPECT_EQ(errors, 2) << text;
    }
}

TEST(GameConfigManager, AWrongMemberInAnOverrideFallsBackForThatMemberOnly) {
    ScopedPreferenceStore prefs;
    prefs.store.SetString("GamePlayConfigKey", R"({"MaxBot": "many", "TimeMatch": 90})");
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    LogCapture log;
    m->LoadGamePlayConfig();
    EXPECT_EQ(m->GamePlayConfig.TimeMatch, 90);
    // The bad member takes the record default and not the delivered value. Keeping the delivered
    // table is the answer to a text that can't be read as a whole; once the text is an object, the
    // delivered values no longer play a part.
    EXPECT_EQ(m->GamePlayConfig.MaxBot, GamePlayConfig{}.MaxBot);
    EXPECT_TRUE(log.ContainsPart("GamePlayConfigKey: MaxBot: expected a whole number"));
}

TEST(GameConfigManager, SavingWithoutAStoreOrAFailedFlushIsLogged) {
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    // Remembered because the current store is shared by the whole process; leaving it null could
    // carry over into later tests.
    PreferenceStore* previous = PreferenceStore::Current();
    PreferenceStore::SetCurrent(nullptr);
    {
        LogCapture log;
        m->SaveGamePlayConfig();
        // Without a store the save logs and returns, so a caller needs no check of its own first.
        EXPECT_TRUE(log.ContainsPart("no preference store"));
    }
    PreferenceStore::SetCurrent(previous);
    ScopedPreferenceStore prefs;
    // The value can be set but not flushed, so the save must report the failed flush rather than
    // count as done.
    prefs.store.SetFailFlushes(true);
    LogCapture log;
    m->SaveFishDataConfig();
    EXPECT_TRUE(log.ContainsPart("did not flush"));
}

TEST(GameConfigManager, MissingOrMalformedContentNamesTheFileAndMember) {
    TempContent content;
    // Three kinds of damage in three different tables: a member of the wrong type, a missing file
    // and a text that is no JSON. One load must report all three, so it can't stop at the first.
    content.Edit("configs/fishdataconfig", [](auto& j) { j["FishDatas"][2]["MoveSpeed"] = "quick"; });
    content.Remove("configs/botnameconfig");
    content.WriteText("configs/flagassetconfig", "{ not json");
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    LogCapture log;
    // The result is false if any table had trouble, although the sound parts are still taken over,
    // as the fish speeds below show.
    EXPECT_FALSE(m->LoadDeliveredTables(content.dir()));
    EXPECT_FALSE(m->deliveredTablesLoaded());
    EXPECT_TRUE(log.ContainsPart("configs/fishdataconfig.json: FishDatas[2].MoveSpeed: expected a number"));
    EXPECT_TRUE(log.ContainsPart("missing content file " + content.File("configs/botnameconfig").string()));
    EXPECT_TRUE(log.ContainsPart("cannot read " + content.File("configs/flagassetconfig").string()));
    // The rest of the fish table still reads; the bad member keeps its default (0), which
    // is out of range, so the species' built-in speed stands in for it.
    EXPECT_EQ(m->FishDataConfig.FishDatas[2].MoveSpeed, kBuiltInMoveSpeed);
    EXPECT_TRUE(log.ContainsPart("FishDatas[2].MoveSpeed: fish \"Sanata\" has 0;"));
    // The row after the bad one has its own speed, so a bad member does not end the reading of the
    // list.
    EXPECT_GT(m->FishDataConfig.FishDatas[3].MoveSpeed, 0);
}

// Out-of-range values, whichever text brings them: the game logs each (source and member)
// and plays with the built-in value. Every case broke a match before: it never ended, the
// fish froze or flew off, or the arena filled with bots.
struct OutOfRangeCase {
    // Names the case in the test output through SCOPED_TRACE, as both tests loop over the same
    // list.
    const char* name;
    const char* table;  // "gameplay" or "fish"
    const char* member; // one member of the gameplay text, or a species path
    const char* value;  // JSON
    const char* logged; // the place and value named by the log line
    // Reads the affected member back from the manager after a load. It returns double so that
    // whole-number and float members fit one signature.
    std::function<double(const GameConfigManager&)> live;
    // Float literals such as 0.1f are widened here, and the tests cast both sides back to float,
    // so no rounding difference arises.
    double builtIn;
};

// The fish rows depend on the order of the delivered content: index 2 must be "Sanata", index 0
// "Ryu" and boss 1 "megalodon". Moving those species breaks the expected log text even if the
// range check still works.
const OutOfRangeCase kOutOfRange[] = {
    {"no match length", "gameplay", "TimeMatch", "0", "TimeMatch: 0 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.TimeMatch; }, 120},
    {"negative tutorial length", "gameplay", "TimeMatchTuutorial", "-30", "TimeMatchTuutorial: -30 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.TimeMatchTuutorial; }, 30},
    {"negative pick-ups", "gameplay", "MaxEnergy", "-5", "MaxEnergy: -5 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.MaxEnergy; }, 30},
    {"negative speed-scale step", "gameplay", "StepScaleSpeed", "-0.5", "StepScaleSpeed: -0.5 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.StepScaleSpeed; }, 0.1f},
    {"zero start speed scale", "gameplay", "MinScaleSpeed", "0", "MinScaleSpeed: 0 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.MinScaleSpeed; }, 0.5f},
    {"a hundred thousand bots", "gameplay", "MaxBot", "100000", "MaxBot: 100000 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.MaxBot; }, 10},
    {"negative spawn interval", "gameplay", "SpawnBotInterval", "-1", "SpawnBotInterval: -1 is out of range",
     [](const GameConfigManager& m) { return m.GamePlayConfig.SpawnBotInterval; }, 2},
    {"a fish at 1e30", "fish", "FishDatas/2/MoveSpeed", "1e30", "FishDatas[2].MoveSpeed: fish \"Sanata\" has 1e+30",
     [](const GameConfigManager& m) { return m.FishDataConfig.FishDatas[2].MoveSpeed; }, kBuiltInMoveSpeed},
    {"a rush at 1e30", "fish", "FishDatas/0/RushSpeed", "1e30", "FishDatas[0].RushSpeed: fish \"Ryu\" has 1e+30",
     [](const GameConfigManager& m) { return m.FishDataConfig.FishDatas[0].RushSpeed; }, kBuiltInRushSpeed},
    {"a boss without energy", "fish", "BossDatas/1/MaxEnergy", "0", "BossDatas[1].MaxEnergy: boss \"megalodon\" has 0",
     [](const GameConfigManager& m) { return m.FishDataConfig.BossDatas[1].MaxEnergy; }, kBuiltInMaxEnergy},
};

// Takes the document by value and returns the changed copy, so the caller's document stays as it
// was.
nlohmann::ordered_json WithValue(nlohmann::ordered_json j, const OutOfRangeCase& c) {
    // Parsing turns the text into a JSON number, so "1e30" arrives as a number of the wrong size
    // and not as a string of the wrong type.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(c.value);
    if (std::string(c.table) == "gameplay") j[c.member] = value;
    else j[nlohmann::ordered_json::json_pointer(std::string("/") + c.member)] = value;
    // A gameplay member is a plain key, while a species path becomes a JSON pointer by adding a
    // slash: "FishDatas/2/MoveSpeed" turns into "/FishDatas/2/MoveSpeed", the MoveSpeed of the
    // third fish.
    return j;
}

TEST(GameConfigManager, DeliveredValuesOutOfRangeAreLoggedAndTakeTheBuiltInValue) {
    for (const OutOfRangeCase& c : kOutOfRange) {
        SCOPED_TRACE(c.name);
        TempContent content;
        const char* resource = std::string(c.table) == "gameplay" ? "configs/gameplayconfig" : "configs/fishdataconfig";
        content.Write(resource, WithValue(content.Read(resource), c));
        Engine engine;
        GameConfigManager* m = GameConfigManager::Instance();
        LogCapture log;
        // An out-of-range value does not fail the load: the result is true, unlike for a member of
        // the wrong type, and the log is the sign that something was replaced.
        EXPECT_TRUE(m->LoadDeliveredTables(content.dir()));
        EXPECT_FLOAT_EQ(static_cast<float>(c.live(*m)), static_cast<float>(c.builtIn));
        // For delivered content the message starts with the path of the file; the override test
        // expects the same message behind the preference key.
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, content.File(resource).string() + ": " + c.logged)) << c.logged;
        EXPECT_TRUE(log.ContainsPart("using the built-in"));
    }
}

TEST(GameConfigManager, OverrideValuesOutOfRangeAreLoggedAndTakeTheBuiltInValue) {
    for (const OutOfRangeCase& c : kOutOfRange) {
        SCOPED_TRACE(c.name);
        ScopedPreferenceStore prefs;
        Engine engine;
        GameConfigManager* m = GameConfigManager::Instance();
        bool gamePlay = std::string(c.table) == "gameplay";
        // The override starts from the live table's own text, so the one changed member is the
        // only thing in it that differs from the delivered values.
        std::string delivered = gamePlay ? ToJsonText(m->GamePlayConfig) : ToJsonText(m->FishDataConfig);
        const char* key = gamePlay ? "GamePlayConfigKey" : "FishDataConfigKey";
        prefs.store.SetString(key, WithValue(nlohmann::ordered_json::parse(delivered), c).dump());
        LogCapture log;
        // Both loads run in each case, though one key is stored; the other load finds nothing and
        // leaves its table alone.
        m->LoadGamePlayConfig();
        m->LoadFishDataConfig();
        EXPECT_FLOAT_EQ(static_cast<float>(c.live(*m)), static_cast<float>(c.builtIn));
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, std::string(key) + ": " + c.logged)) << c.logged;
    }
}

TEST(GameConfigManager, TheBuiltInSpeedScaleNeverFreezesTheArena) {
    ScopedPreferenceStore prefs;
    // All three members are out of range together, so the built-in values have to work with one
    // another and not just with sound neighbours. The cases above give 0.5 for the start and 0.1
    // for the step.
    prefs.store.SetString("GamePlayConfigKey", R"({"MinScaleSpeed": -1, "StepScaleSpeed": -0.2, "MaxScaleSpeed": 0})");
    Engine engine;
    GameConfigManager* m = GameConfigManager::Instance();
    m->LoadGamePlayConfig();
    const GamePlayConfig& c = m->GamePlayConfig;
    // The levels run from 0 to a million, so both the starting scale and the far end of the growth
    // must stay above zero; a scale of 0 would stop all movement.
    for (int level : {0, 1, 5, 50, 1000000})
        EXPECT_GT(ScaleSpeedForLevel(c.MinScaleSpeed, c.StepScaleSpeed, c.MaxScaleSpeed, level), 0) << level;
}

}  // namespace
}  // namespace reef

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "persistence/PersistenceFixture.h"
#include "services/progression/ProgressionMapManager.h"
#include "services/analytics/AnalyticService.h"
#include <algorithm>
#include "platform/system/Resources.h"

namespace reef {
namespace {

using test::LogCapture;

class ProgressionTest : public testing::PersistenceTest {
public:
    struct Step {
        std::string id, type;
        int target;
    };

protected:
    ProgressionMapManager& Ladder(std::string_view text = "") {
        Users();
        ProgressionMapManager* m = ProgressionMapManager::Instance();
        m->InitFromText(text);
        return *m;
    }
    // Fills the current step and moves on, the way the end of a match does.
    void CompleteAndMoveOn(ProgressionMapManager& m) {
        Users().AddFragmentToProgress(Record().TargetFragmentProgression);
        m.RefreshProgressStatus(true);
    }
    Step Current() { return {Record().CurrentIDProgression, Record().CurrentTypeProgression, Record().TargetFragmentProgression}; }
};

void ExpectStep(const ProgressionTest::Step& actual, const ProgressionTest::Step& expected, int index) {
    EXPECT_EQ(actual.id, expected.id) << "step " << index;
    EXPECT_EQ(actual.type, expected.type) << "step " << index;
    EXPECT_EQ(actual.target, expected.target) << "step " << index;
}

TEST_F(ProgressionTest, ANewPlayerStartsOnTheFirstStep) {
    LogCapture log;
    ProgressionMapManager& m = Ladder();
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "Unable to found file, load default"));
    ExpectStep(Current(), {"nemo", "Hero", 5}, 0);
    EXPECT_EQ(Record().CurrentIndexProgression, 0);
    EXPECT_EQ(Record().CurrentFragmentProgression, 0);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "CurrentID Collect: nemo Index: 0"));
    ASSERT_NE(m.CurrentProgressItem(), nullptr);
    EXPECT_EQ(m.CurrentProgressItem()->id, "nemo");
}

// A named item the player owns is replaced by the first progression item of the table
// not yet passed, with the extra heads.
TEST_F(ProgressionTest, AnOwnedFirstFishIsReplacedWithExtraHeads) {
    struct Case {
        const char* name;
        std::function<void(UserData&)> own;
        ProgressionTest::Step expected;
    };
    const Case cases[] = {
        {"unlocked by video", [](UserData& u) { u.listFishUnlocked = {"nemo"}; }, {"nemo", "Hero", 10}},
        {"passed", [](UserData& u) { u.listFishPassProgression = {"nemo"}; }, {"piranha", "Hero", 10}},
        {"both", [](UserData& u) { u.listFishUnlocked = {"nemo"}; u.listFishPassProgression = {"nemo"}; }, {"piranha", "Hero", 10}},
    };
    for (const Case& c : cases) {
        engine = std::make_unique<Engine>();
        c.own(Record());
        Ladder();
        ExpectStep(Current(), c.expected, 0);
    }
}

TEST_F(ProgressionTest, TheBuiltInLadderStepsThroughOrderedAndLoopStepsWithSubstitutes) {
    ProgressionMapManager& m = Ladder();
    LogCapture log;
    // The test catalogue has five progression fish, three blades and two maps.
    const std::vector<ProgressionTest::Step> expected = {
        {"nemo", "Hero", 5},      {"piranha", "Hero", 10}, {"nemo", "Glove", 10},   {"gold", "Hero", 15},
        {"puffer", "Hero", 20},   {"piranha", "Glove", 20}, {"swordy", "Hero", 20}, {"gold", "Glove", 25},
        {"pacific", "map", 25},  // step 8 asks for a fish; none left, nor blades: a map
        {"arctic", "map", 25},   // loop step 0
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectStep(Current(), expected[i], static_cast<int>(i));
        EXPECT_EQ(Record().CurrentIndexProgression, static_cast<int>(i));
        EXPECT_FALSE(m.isFinishProgressMap) << i;
        Record().GameCountBetweenLevelProgress = 2;
        CompleteAndMoveOn(m);
        EXPECT_EQ(Record().GameCountBetweenLevelProgress, 0);
    }
    // Loop step 1 finds nothing left to earn: the ladder is finished.
    EXPECT_TRUE(m.isFinishProgressMap);
    ExpectStep(Current(), {"arctic", "map", 25}, 10);
    EXPECT_EQ(Record().CurrentFragmentProgression, 0);
    EXPECT_EQ(Record().listFishPassProgression, (std::vector<std::string>{"nemo", "piranha", "gold", "puffer", "swordy"}));
    EXPECT_EQ(Record().listBladePassProgression, (std::vector<std::string>{"nemo", "piranha", "gold"}));
    EXPECT_EQ(Record().listMapPassProgression, (std::vector<std::string>{"pacific", "arctic"}));
    EXPECT_TRUE(Record().IsActiveMapOcean);

    EXPECT_EQ(log.CountPart(LogLevel::Info, "EventName: progress_level_up"), 10);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info,
                        "EventName: progress_level_up | PARA NAME: level_id - PARA VALUE: 1 ||PARA NAME: reward_source - "
                        "PARA VALUE: Unlock_Fish ||PARA NAME: game_count_last_level_up - PARA VALUE: 2 ||"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "PARA NAME: level_id - PARA VALUE: 3 ||PARA NAME: reward_source - PARA VALUE: Unlock_Blade"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "PARA NAME: level_id - PARA VALUE: 9 ||PARA NAME: reward_source - PARA VALUE: Unlock_Ocean"));
    // The attribution events wait for that back-end (not ready in this test).
    const auto& waiting = AnalyticService::appFlyerEventQueue();
    EXPECT_TRUE(std::any_of(waiting.begin(), waiting.end(), [](const auto& e) { return e.eventName == "new_level_10"; }));
}

TEST_F(ProgressionTest, LoopStepsRepeatCyclically) {
    ProgressionMapManager& m = Ladder(R"({
        "ListProgressUnlockInOrder": [{"id": "nemo", "type": 0, "fragmentRequire": 1}],
        "FragmentRequirePlusForCollected": 5,
        "ListProgressLoop": [{"type": 0, "fragmentRequire": 2}, {"id": null, "type": 1, "fragmentRequire": 3}]})");
    const std::vector<ProgressionTest::Step> expected = {
        {"nemo", "Hero", 1}, {"piranha", "Hero", 2}, {"nemo", "Glove", 3}, {"gold", "Hero", 2}, {"piranha", "Glove", 3}, {"puffer", "Hero", 2}};
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectStep(Current(), expected[i], static_cast<int>(i));
        ASSERT_NE(m.CurrentProgressItem(), nullptr);
        EXPECT_EQ(m.CurrentProgressItem()->fragmentRequire, expected[i].target);
        CompleteAndMoveOn(m);
    }
}

TEST_F(ProgressionTest, AnEmptyLoopListEndsTheLadder) {
    LogCapture log;
    ProgressionMapManager& m = Ladder(R"({"ListProgressUnlockInOrder": [{"id": "nemo", "type": 0, "fragmentRequire": 1}],
                                         "FragmentRequirePlusForCollected": 5, "ListProgressLoop": []})");
    CompleteAndMoveOn(m);
    EXPECT_TRUE(m.isFinishProgressMap);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "no loop steps"));
    ExpectStep(Current(), {"nemo", "Hero", 1}, 1);
    EXPECT_TRUE(Users().IsFishPassProgresison("nemo"));
    // Collecting toward it again and completing it again stays put.
    CompleteAndMoveOn(m);
    EXPECT_EQ(Record().CurrentIDProgression, "nemo");
    // A record already past the ordered list (written under a longer ladder) is safe too.
    Record().CurrentIndexProgression = 7;
    EXPECT_EQ(m.CurrentProgressItem(), nullptr);
}

TEST_F(ProgressionTest, AZeroHeadStepIsCompleteAtOnce) {
    ProgressionMapManager& m = Ladder(R"({"ListProgressUnlockInOrder": [{"id": "nemo", "type": 0, "fragmentRequire": 0},
                                         {"id": "gold", "type": 0, "fragmentRequire": 4}], "ListProgressLoop": [{"type": 0, "fragmentRequire": 9}]})");
    EXPECT_TRUE(Users().IsCompleteProgress());
    m.RefreshProgressStatus(true);
    EXPECT_TRUE(Users().IsFishPassProgresison("nemo"));
    ExpectStep(Current(), {"gold", "Hero", 4}, 1);
}

TEST_F(ProgressionTest, RefreshingWithoutMovingOnPassesOnce) {
    ProgressionMapManager& m = Ladder();
    Record().CurrentFragmentProgression = 5;
    m.RefreshProgressStatus(false);
    EXPECT_TRUE(Users().IsFishPassProgresison("nemo"));
    EXPECT_EQ(Record().CurrentIDProgression, "nemo");
    int flushes = store.flushCount();
    m.RefreshProgressStatus(false);
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_EQ(Record().listFishPassProgression, (std::vector<std::string>{"nemo"}));
    // Heads beyond the target are not kept: the next step starts from 0.
    m.RefreshProgressStatus(true);
    EXPECT_EQ(Record().CurrentFragmentProgression, 0);
    EXPECT_EQ(Record().CurrentIDProgression, "piranha");
}

TEST_F(ProgressionTest, AMapStepOpensTheOceansAndReportsTheUnlock) {
    ProgressionMapManager& m = Ladder(R"({"ListProgressUnlockInOrder": [{"id": "atlantic", "type": 2, "fragmentRequire": 2}],
                                         "ListProgressLoop": [{"type": 0, "fragmentRequire": 9}]})");
    ExpectStep(Current(), {"atlantic", "map", 2}, 0);
    LogCapture log;
    Record().CurrentFragmentProgression = 2;
    m.RefreshProgressStatus(false);
    EXPECT_TRUE(Record().IsActiveMapOcean);
    EXPECT_TRUE(Users().IsMapPassProgression("atlantic"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "EventName: unlock_map1_d0"));
    // The forced save of the pass already carries the ocean flag.
    auto flushed = nlohmann::json::parse(FlushedText("USER_DATA_PREF"));
    EXPECT_TRUE(flushed["IsActiveMapOcean"].get<bool>());
}

TEST_F(ProgressionTest, EarlierNamedStepsAreCaughtUpOncePerRun) {
    // A record from before the ladder knew about passes: at step 4 with nothing passed.
    Record().CurrentIDProgression = "puffer";
    Record().CurrentTypeProgression = "Hero";
    Record().CurrentIndexProgression = 4;
    Record().TargetFragmentProgression = 20;
    ProgressionMapManager& m = Ladder();
    EXPECT_TRUE(m.isCatchUp);
    EXPECT_EQ(Record().listFishPassProgression, (std::vector<std::string>{"nemo", "piranha", "gold"}));
    EXPECT_TRUE(Record().listBladePassProgression.empty());  // step 2 names no blade
    ExpectStep(Current(), {"puffer", "Hero", 20}, 4);
}

TEST_F(ProgressionTest, AnUnknownKindIsLoggedAndTheLadderStillMovesOn) {
    Record().CurrentIDProgression = "nemo";
    Record().CurrentTypeProgression = "Gadget";
    Record().TargetFragmentProgression = 0;
    LogCapture log;
    ProgressionMapManager& m = Ladder();
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "unknow type Gadget"));
    EXPECT_FALSE(log.ContainsPart("progress_level_up"));
    EXPECT_TRUE(Record().listFishPassProgression.empty());
    EXPECT_EQ(Record().CurrentIndexProgression, 1);
    (void)m;
}

TEST_F(ProgressionTest, AnUnreadableLadderFallsBackToTheBuiltInOne) {
    for (const char* bad : {"{oops", "[]", R"({"ListProgressUnlockInOrder": [{"id": "nemo", "type": 7, "fragmentRequire": 1}]})",
                            R"({"ListProgressUnlockInOrder": [{"id": 5, "type": 0, "fragmentRequire": 1}]})",
                            R"({"ListProgressLoop": [{"type": 0, "fragmentRequire": -1}]})"}) {
        engine = std::make_unique<Engine>();
        LogCapture log;
        ProgressionMapManager& m = Ladder(bad);
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "cannot be read")) << bad;
        ASSERT_TRUE(m.progressMap.has_value());
        EXPECT_EQ(m.progressMap->ListProgressUnlockInOrder, ProgressionMap::BuiltIn().ListProgressUnlockInOrder);
    }
}

std::string ReadContent(const std::string& name) {
    std::ifstream in(std::string(REEF_SOURCE_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own ladder loads through the content folder, names only items of the
// game's tables, and keeps a loop list.
// Found by the ladder fuzz target (tests/fuzz/corpus/progressionmap/large-numbers.json)
// and the user-record one: the extra heads of a substitute added to the largest
// fragmentRequire, and the step after the largest stored index, overflowed.
// Sums stay within the range a stored count may hold, so what is saved reads back as is.
TEST_F(ProgressionTest, LargeHeadCountsAndIndexesStopAtTheEndOfTheStoredRange) {
    const int most = UserData::kMaxCount;
    Record().listFishUnlocked = {"nemo"};  // the first step is owned: a substitute with the extra heads
    ProgressionMapManager& m = Ladder(R"({"ListProgressUnlockInOrder": [{"id": "nemo", "type": 0, "fragmentRequire": 2147483647}],
                                          "ListProgressLoop": [{"type": 0, "fragmentRequire": 3}],
                                          "FragmentRequirePlusForCollected": 2147483647})");
    ExpectStep(Current(), {"nemo", "Hero", most}, 0);  // nemo is still to earn: it stands in for itself
    Record().CurrentIndexProgression = most;
    CompleteAndMoveOn(m);
    EXPECT_EQ(Record().CurrentIndexProgression, most);  // the loop goes on at the last index
    EXPECT_FALSE(m.isFinishProgressMap);
}

TEST_F(ProgressionTest, TheGamesLadderLoadsAndNamesKnownItems) {
    ProgressionMapManager::SetResourceLoader([](const std::string& path) { return Resources::LoadText(path); });
    LogCapture log;
    Users();
    ProgressionMapManager& m = *ProgressionMapManager::Instance();
    m.Init();
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "Load Map"));
    ASSERT_TRUE(m.progressMap.has_value());
    EXPECT_FALSE(m.progressMap->ListProgressLoop.empty());
    EXPECT_EQ(Record().CurrentIDProgression, m.progressMap->ListProgressUnlockInOrder.front().id);

    auto tables = nlohmann::json::parse(ReadContent("configs/fishdataconfig.json"), nullptr, false);
    if (tables.is_discarded()) GTEST_SKIP() << "no fish data table in content yet";
    const char* tableOf[] = {"FishDatas", "BladeDatas", "MapDatas"};
    for (const auto& step : m.progressMap->ListProgressUnlockInOrder) {
        if (!step.hasId()) continue;
        std::set<std::string> ids;
        for (const auto& row : tables[tableOf[step.type]]) ids.insert(row["Id"].get<std::string>());
        EXPECT_TRUE(ids.contains(step.id)) << step.id << " is not in " << tableOf[step.type];
    }
}

}  // namespace
}  // namespace reef

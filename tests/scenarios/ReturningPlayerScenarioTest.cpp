// A returning player's launch: the boot decides on fish selection once the scripted
// matches are used up, and a headless run with the pilot presses play there and ends
// with its matches played; a run that nothing can move on must stop with an error
// rather than wait for ever.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/GameFlowTypes.h"
#include "flow/GameService.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "persistence/UserDataService.h"
#include "support/HeadlessGame.h"
#include "support/ReportLines.h"
#include "support/TestFolder.h"
#include "ui/menus/ChoseFish.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::Events;
using test::ReadReport;
using test::ReadText;
using test::HeadlessGame;
using test::HeadlessGameOptions;

class ReturningPlayerScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshTestFolder("returning");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Each case is a returning player whose launch decides on fish selection; the pilot
// plays the saved choice from there (a locked or unknown one gives way to the basic set).
TEST_F(ReturningPlayerScenario, AHeadlessRunOfAReturningPlayerEndsWithAMatchPlayed) {
    struct Case {
        const char* name;
        std::function<void(MemoryPreferenceStore&)> setUp;
        const char* fish;  // the fish of the match played from fish selection
        const char* map;
        int playedBefore;
    } cases[] = {
        {"the three scripted matches used up", [](MemoryPreferenceStore& s) { test::MarkReturningPlayer(s, 3); },
         "Ryu", "atlantic", 3},
        {"a long-time player with saved choices",
         [](MemoryPreferenceStore& s) {
             test::MarkReturningPlayer(s, 40);
             s.SetString(UserDataService::USER_DATA_PREF,
                         R"({"FishIdSelected":"piranha","BladeIdSelected":"Iron","MapIdSelected":"pacific",)"
                         R"("listFishUnlocked":["piranha"],"listBladeUnlocked":["Iron"]})");
         },
         "piranha", "pacific", 40},
        {"a one-match remote script used up",
         [](MemoryPreferenceStore& s) {
             test::MarkReturningPlayer(s, 1);
             s.SetString("CONFIG_FIREBASE_LOCAL", R"({"sessionTutorial":{"FishId":["Ryu"],"BladeId":["Ryu"]}})");
         },
         "Ryu", "atlantic", 1},
        {"a saved fish the tables no longer hold",
         [](MemoryPreferenceStore& s) {
             test::MarkReturningPlayer(s, 7);
             s.SetString(UserDataService::USER_DATA_PREF,
                         R"({"FishIdSelected":"ghost","BladeIdSelected":"Iron","MapIdSelected":"arctic"})");
         },
         "Ryu", "arctic", 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        c.setUp(store);
        fs::path report = dir_ / ("report-" + std::to_string(n++) + ".jsonl");
        {
            ChoseFish::lastSelectFishId.clear();
        ChoseFish::lastSelectBladeId.clear();
        HeadlessGameOptions options;
            options.store = &store;
            options.autoplay = true;
            options.matches = 1;
            options.reportPath = report.string();
            HeadlessGame game(options);
            ASSERT_TRUE(game.RunUntil([&] { return game.finished() || game.stalled(); }, 20000));
            EXPECT_TRUE(game.finished());
            EXPECT_FALSE(game.stalled());
            EXPECT_EQ(GameService::Instance()->launchDecision(), "fish_selection");
            EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), c.playedBefore + 1);
        }
        std::vector<nlohmann::json> lines = ReadReport(report);
        auto boots = Events(lines, "boot");
        ASSERT_EQ(boots.size(), 1u);
        EXPECT_EQ(boots[0]["decision"], "fish_selection");
        auto starts = Events(lines, "match_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["fish"], c.fish);
        EXPECT_EQ(starts[0]["map"], c.map);
        EXPECT_EQ(starts[0]["played_count"], c.playedBefore + 1);
        auto ends = Events(lines, "match_end");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_GT(ends[0]["seconds"].get<double>(), 0);
    }
}

// The probe's own steps: three matches, then a later launch on the same data folder.
TEST_F(ReturningPlayerScenario, TheGameBinaryPlaysTheLaterLaunchAndExits) {
    auto play = [&](const std::string& args, const fs::path& report) {
        std::string cmd = std::string("timeout 60 '") + REEF_BIN_DIR + "/reefclash' --headless --autoplay --data-dir '" +
                          (dir_ / "data").string() + "' --report '" + report.string() + "' " + args + " > '" +
                          (dir_ / "log.txt").string() + "' 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    ASSERT_EQ(play("--matches 3", dir_ / "first.jsonl"), 0);
    ASSERT_EQ(play("--matches 1", dir_ / "second.jsonl"), 0) << "124 is the time-out: the run hung";
    std::vector<nlohmann::json> lines = ReadReport(dir_ / "second.jsonl");
    auto boots = Events(lines, "boot");
    ASSERT_EQ(boots.size(), 1u);
    EXPECT_EQ(boots[0]["decision"], "fish_selection");
    auto starts = Events(lines, "match_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["played_count"], 4);
    EXPECT_EQ(Events(lines, "match_end").size(), 1u);
}

// The main scene's ways back: home lands on the selection view, shop on the shop view,
// both over the main scene and without starting a match.
TEST_F(ReturningPlayerScenario, HomeAndShopLandOnFishSelectionInTheMainScene) {
    struct Case {
        const char* name;
        void (GameService::*go)();
        bool shop;
    } cases[] = {{"Home", &GameService::Home, false}, {"Shop", &GameService::Shop, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        auto inMatch = [&] { return game.engine().scenes().activeSceneName() == SceneName::GamePlay; };
        ASSERT_TRUE(game.RunUntil(inMatch));
        ASSERT_EQ(UserDataService::Instance()->UserPlayedCount(), 1);
        (GameService::Instance()->*c.go)();
        auto landed = [&] { return GUIManagerBase::Instance()->IsShowed(GUIName::GUI_ChoseFishHandler); };
        ASSERT_TRUE(game.RunUntil(landed));
        game.RunFrames(30);
        EXPECT_EQ(game.engine().scenes().activeSceneName(), SceneName::Main);
        EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), 1) << "no match started on its own";
        ChoseFish* view = GUIManagerBase::Instance()->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->shopShown(), c.shop);
        EXPECT_FALSE(GUIManagerBase::Instance()->IsShowed(GUIName::GUI_GamePlayHandler));
    }
}

// A run with a pilot and a number of matches that sits on a screen nobody answers
// (here a fish selection screen without controls) stops with an error instead of spinning.
TEST_F(ReturningPlayerScenario, AnAutoplayRunThatNothingMovesOnStopsWithAnError) {
    MemoryPreferenceStore store;
    test::MarkReturningPlayer(store, 3);
    HeadlessGameOptions options;
    options.store = &store;
    options.autoplay = true;
    options.matches = 1;
    HeadlessGame game(options);
    test::RegisterBareFishSelection(game.engine());
    ASSERT_TRUE(game.RunUntil([&] { return game.finished() || game.stalled(); }, 6000));
    EXPECT_EQ(GameService::Instance()->launchDecision(), "fish_selection");
    EXPECT_TRUE(GUIManagerBase::Instance()->IsShowed(GUIName::GUI_ChoseFishHandler));
    EXPECT_TRUE(game.stalled());
    EXPECT_FALSE(game.finished());
    EXPECT_TRUE(game.Logged("nothing will start one, so the run stops"));
}

}  // namespace
}  // namespace reef

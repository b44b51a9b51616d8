// Tunable values out of range reach the game anyway (here as the developer editor's
// stored override): the game logs them and plays with the built-in values, so the match
// still ends on its clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "match/GamePlayManager.h"
#include "support/HeadlessGame.h"
#include "support/ReportLines.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;
using test::HeadlessGameOptions;

TEST(TunableLimitsScenario, AMatchWithAnUnusableLengthStillEndsOnTheBuiltInClock) {
    struct Case {
        const char* name;
        int played;  // -1: a new player (the guided tutorial match)
        const char* override;
        double seconds;  // the built-in length the match plays
        const char* logged;
    } cases[] = {
        {"a new player's tutorial match of length 0", -1, R"({"TimeMatchTuutorial": 0})", 30,
         "GamePlayConfigKey: TimeMatchTuutorial: 0 is out of range"},
        {"a scripted match of negative length", 1, R"({"TimeMatch": 0, "TimeMatchTuutorial": -5})", 30,
         "GamePlayConfigKey: TimeMatchTuutorial: -5 is out of range"},
        {"a regular match of length 0", 5, R"({"TimeMatch": 0})", 120, "GamePlayConfigKey: TimeMatch: 0 is out of range"},
        {"a regular match of negative length", 5, R"({"TimeMatch": -120, "MaxBot": 100000, "SpawnBotInterval": 0})", 120,
         "GamePlayConfigKey: TimeMatch: -120 is out of range"},
    };
    fs::path dir = fs::temp_directory_path() / ("reef-limits-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        if (c.played >= 0) test::MarkReturningPlayer(store, c.played);
        store.SetString("GamePlayConfigKey", c.override);
        fs::path report = dir / ("report-" + std::to_string(n++) + ".jsonl");
        {
            HeadlessGameOptions options;
            options.store = &store;
            options.autoplay = true;
            options.matches = 1;
            options.reportPath = report.string();
            HeadlessGame game(options);
            float length = -1;  // the clock the match was given
            EXPECT_TRUE(game.RunUntil([&] {
                if (GamePlayManager* gm = GamePlayManager::Instance; gm && length < 0 && gm->totalTimeGamePlay > 0)
                    length = gm->totalTimeGamePlay;
                return game.finished() || game.stalled();
            }, 20000)) << "the match never ended";
            EXPECT_FLOAT_EQ(length, static_cast<float>(c.seconds));
            EXPECT_TRUE(game.finished());
            EXPECT_TRUE(game.Logged(c.logged));
        }
        std::vector<nlohmann::json> ends = test::Events(test::ReadReport(report), "match_end");
        ASSERT_EQ(ends.size(), 1u);
        // Fish fight now, so the player's fish may die before the clock runs out.
        if (ends[0]["dead"].get<bool>()) EXPECT_LE(ends[0]["seconds"].get<double>(), c.seconds + 0.1);
        else EXPECT_NEAR(ends[0]["seconds"].get<double>(), c.seconds, 0.1);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace reef

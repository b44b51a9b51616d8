// The game binary run headless, as tools and CI run it: the report it writes for a
// first launch, a later launch on the same data folder, and the same seed twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ReportLines.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;

    std::vector<nlohmann::json> Events(const std::string& name) const { return reef::test::Events(lines, name); }
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = reef::test::FreshTestFolder("run");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // `env`: NAME='value' assignments put before the command.
    RunResult Play(const std::string& args, const std::string& dataDir = "data", const std::string& env = "") {
        RunResult run;
        fs::path report = dir_ / ("report-" + std::to_string(runs_++) + ".jsonl");
        std::string cmd = env + " '" + REEF_BIN_DIR + "/reefclash' --headless --data-dir '" +
                          (dir_ / dataDir).string() + "' --report '" + report.string() + "' " + args + " > '" +
                          (dir_ / "log.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        run.exitCode = WEXITSTATUS(status);
        run.lines = reef::test::ReadReport(report);
        return run;
    }
    // What the last run printed (its log, both streams).
    std::string Output() const {
        return reef::test::ReadText(dir_ / "log.txt");
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(HeadlessRunTest, AFirstLaunchPlaysTheScriptedMatchesAndReportsEachMilestone) {
    RunResult run = Play("--autoplay --matches 2 --seed 3");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), (nlohmann::json{{"event", "scene"}, {"name", "Initial"}}));
    auto boots = run.Events("boot");
    ASSERT_EQ(boots.size(), 1u);
    EXPECT_EQ(boots[0]["decision"], "match");

    auto starts = run.Events("match_start");
    auto ends = run.Events("match_end");
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(starts[0]["fish"], "Ryu");
    EXPECT_EQ(starts[0]["mode"], "Offline");
    EXPECT_EQ(starts[0]["played_count"], 1);
    EXPECT_EQ(starts[0]["tutorial_session"], 2);
    EXPECT_EQ(starts[1]["fish"], "Iron");
    EXPECT_EQ(starts[1]["played_count"], 2);
    for (const auto& e : ends) {
        for (const char* field : {"seconds", "points", "rank", "kills", "pickups", "dead", "win"})
            EXPECT_TRUE(e.contains(field)) << field;
        EXPECT_GT(e["seconds"].get<double>(), 0);
    }
    // Each match names the fish's own skills and how often they acted: Ryu's long
    // start shield once, Iron's shield every third kill.
    EXPECT_EQ(ends[0]["skill"], "Immortal10s");
    EXPECT_GE(ends[0]["skill_fired"].get<int>(), 1);
    EXPECT_EQ(ends[1]["skill"], "GainShieldAfterKillEnemies");
    EXPECT_GE(ends[1]["skill_fired"].get<int>(), 0);
}

TEST_F(HeadlessRunTest, ALaterLaunchGoesOnFromTheSavedRecord) {
    ASSERT_EQ(Play("--autoplay --matches 1").exitCode, 0);
    RunResult second = Play("--autoplay --matches 1");
    ASSERT_EQ(second.exitCode, 0);
    auto starts = second.Events("match_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["played_count"], 2) << "the first run's match was saved";
    EXPECT_EQ(starts[0]["fish"], "Iron");
}

TEST_F(HeadlessRunTest, TheSameSeedPlaysTheSameMatches) {
    RunResult a = Play("--autoplay --matches 1 --seed 11", "a");
    RunResult b = Play("--autoplay --matches 1 --seed 11", "b");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.Events("match_end"), b.Events("match_end"));
}

// Fish fight: over twenty seeded autoplay matches the player kills fish and is killed,
// and the same seed plays the same twenty matches again.
TEST_F(HeadlessRunTest, TwentyAutoplayMatchesShowKillsAndDeaths) {
    RunResult a = Play("--autoplay --matches 20 --seed 5", "a");
    ASSERT_EQ(a.exitCode, 0);
    auto ends = a.Events("match_end");
    ASSERT_EQ(ends.size(), 20u);
    int kills = 0, withKills = 0, deaths = 0;
    for (const auto& e : ends) {
        int k = e["kills"].get<int>();
        kills += k;
        withKills += k > 0 ? 1 : 0;
        deaths += e["dead"].get<bool>() ? 1 : 0;
        if (e["dead"].get<bool>()) EXPECT_FALSE(e["win"].get<bool>());
    }
    EXPECT_GE(withKills, 3) << kills << " kills in all";
    EXPECT_GE(deaths, 3);
    EXPECT_LT(deaths, 20) << "not every match ends in a death";
    RunResult b = Play("--autoplay --matches 20 --seed 5", "b");
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.Events("match_end"), b.Events("match_end"));
}

// The balance figures: every match line says how many bosses and bots came and died,
// the run ends on one summary line, and the same seed gives the same summary.
TEST_F(HeadlessRunTest, AMatchesRunEndsOnTheSameSummaryLineForTheSameSeed) {
    RunResult a = Play("--autoplay --autoplay-skill 0.8 --matches 4 --seed 9", "a");
    RunResult b = Play("--autoplay --autoplay-skill 0.8 --matches 4 --seed 9", "b");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    auto ends = a.Events("match_end");
    ASSERT_EQ(ends.size(), 4u);
    double kills = 0, rank = 0, seconds = 0;
    int wins = 0;
    for (const auto& e : ends) {
        EXPECT_GE(e["bots_spawned"].get<int>(), 6) << "six when play starts";
        EXPECT_GE(e["bosses"].get<int>(), e["kills"].get<int>() >= 12 ? 1 : 0);
        EXPECT_GE(e["deaths"].get<int>(), 0);
        kills += e["kills"].get<int>();
        rank += e["rank"].get<int>();
        seconds += e["seconds"].get<double>();
        wins += e["win"].get<bool>() ? 1 : 0;
    }
    auto summary = a.Events("summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]["matches"], 4);
    EXPECT_DOUBLE_EQ(summary[0]["win_rate"].get<double>(), wins / 4.0);
    EXPECT_NEAR(summary[0]["mean_kills"].get<double>(), kills / 4, 1e-9);
    EXPECT_NEAR(summary[0]["mean_rank"].get<double>(), rank / 4, 1e-9);
    EXPECT_NEAR(summary[0]["mean_seconds"].get<double>(), seconds / 4, 1e-3);
    EXPECT_EQ(summary, b.Events("summary"));
}

TEST_F(HeadlessRunTest, SecondsOfGameTimeEndTheRun) {
    RunResult run = Play("--seconds 1.5");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Events("boot").empty()) << "the boot's own waits take two seconds";
    EXPECT_EQ(run.Events("scene").size(), 1u);
}

// Each settings warning is printed once per run: the help text used to load the
// settings a first time on every start, and the game a second time.
TEST_F(HeadlessRunTest, EachSettingsWarningIsPrintedOnce) {
    struct Case {
        const char* name;
        std::string file;
        const char* warning;
    } cases[] = {
        {"not JSON", R"({"store_app_id": )", "settings.json is not a JSON object"},
        {"an unknown name", R"({"no_such_setting": "x"})", "Unknown setting no_such_setting ignored"},
        {"a value that is not a text", R"({"store_app_id": ["x"]})", "the value of store_app_id is not a text"},
        {"nested past the limit", R"({"store_app_id": )" + std::string(70, '[') + std::string(70, ']') + "}",
         "deeper than 64 levels"},
    };
    int n = 0;
    for (const Case& c : cases) {
        fs::path config = dir_ / ("config-" + std::to_string(n++));
        fs::create_directories(config / "reefclash");
        std::ofstream(config / "reefclash" / "settings.json") << c.file;
        RunResult run = Play("--frames 3", "data", "XDG_CONFIG_HOME='" + config.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(Count(Output(), c.warning), 1) << c.name << ":\n" << Output().substr(0, 2000);
    }
}

// A store file that is a link leading out of the data folder: the game refuses it with
// a log line and plays on with its settings in memory; the place the link leads to is
// neither written nor made.
TEST_F(HeadlessRunTest, AStoreFileLinkedOutOfTheDataFolderIsNotFollowed) {
    fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "someone-elses.sqlite3") << "not the game's";
    struct Case {
        const char* name;
        fs::path target;
        bool exists;
    } cases[] = {
        {"to a file outside", outside / "someone-elses.sqlite3", true},
        {"to a file not made yet", outside / "new.sqlite3", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string data = "linked-" + std::to_string(n++);
        fs::create_directories(dir_ / data);
        fs::create_symlink(c.target, dir_ / data / "prefs.sqlite3");
        RunResult run = Play("--frames 30", data);
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(Count(Output(), "a symbolic link leads it out of the data folder"), 1) << c.name << ":\n" << Output();
        EXPECT_NE(Output().find("keeps its settings in memory only"), std::string::npos) << c.name;
        EXPECT_EQ(fs::exists(c.target), c.exists) << c.name;
        EXPECT_TRUE(fs::is_symlink(dir_ / data / "prefs.sqlite3")) << c.name;
    }
    std::ifstream in(outside / "someone-elses.sqlite3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
}

TEST_F(HeadlessRunTest, AnUnwritableReportStopsTheRunWithAnError) {
    std::string cmd = std::string("'") + REEF_BIN_DIR + "/reefclash' --headless --frames 5 --data-dir '" +
                      (dir_ / "d").string() + "' --report /nonexistent-folder/r.jsonl > /dev/null 2>&1";
    EXPECT_NE(WEXITSTATUS(std::system(cmd.c_str())), 0);
}

}  // namespace

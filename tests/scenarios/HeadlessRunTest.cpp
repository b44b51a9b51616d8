// The game binary run headless, as tools and CI run it: the report it writes for a
// first launch, a later launch on the same data folder, and the same seed twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l.value("event", "") == name) out.push_back(l);
        return out;
    }
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reef-run-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult Play(const std::string& args, const std::string& dataDir = "data") {
        RunResult run;
        fs::path report = dir_ / ("report-" + std::to_string(runs_++) + ".jsonl");
        std::string cmd = std::string("'") + REEF_BIN_DIR + "/reefclash' --headless --data-dir '" +
                          (dir_ / dataDir).string() + "' --report '" + report.string() + "' " + args + " > '" +
                          (dir_ / "log.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        run.exitCode = WEXITSTATUS(status);
        std::ifstream in(report);
        std::string line;
        while (std::getline(in, line)) run.lines.push_back(nlohmann::json::parse(line));
        return run;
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

TEST_F(HeadlessRunTest, SecondsOfGameTimeEndTheRun) {
    RunResult run = Play("--seconds 1.5");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Events("boot").empty()) << "the boot's own waits take two seconds";
    EXPECT_EQ(run.Events("scene").size(), 1u);
}

TEST_F(HeadlessRunTest, AnUnwritableReportStopsTheRunWithAnError) {
    std::string cmd = std::string("'") + REEF_BIN_DIR + "/reefclash' --headless --frames 5 --data-dir '" +
                      (dir_ / "d").string() + "' --report /nonexistent-folder/r.jsonl > /dev/null 2>&1";
    EXPECT_NE(WEXITSTATUS(std::system(cmd.c_str())), 0);
}

}  // namespace

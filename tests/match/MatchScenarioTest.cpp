#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "core/RunReport.h"

#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "platform/core/GameObject.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "ui/match/MatchScreens.h"
#include "persistence/session/GameSession.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

namespace reef::test {
namespace {

struct MatchRun {
    MatchResult result;
    uint64_t hash = 0;
    int timeMatch = 0;
    bool poolsGrew = false;
    int botDeaths = 0;
};

MatchRun Play(uint64_t seed) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = seed;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    MatchRun run;
    run.timeMatch = GameConfigManager::Instance()->GamePlayConfig.TimeMatch;
    GamePlayManager* gm = match.Start();
    EXPECT_NE(gm, nullptr);
    if (!gm) return run;
    run.result = match.RunToEnd();
    run.hash = match.StateHash();
    for (const char* name : {"energy", "fishMeat1", "fishMeat2", "fishMeat3", "bot"})
        for (GameObject* copy : PoolManager::GetPoolByName(name)->pooledObjects)
            run.poolsGrew |= copy->name.find(" e") != std::string::npos;
    if (auto* manager = match.engine().FindObjectOfType<BotManager>(true)) run.botDeaths = manager->botDeaths();
    EXPECT_EQ(run.botDeaths, run.result.deaths);
    GameSession::Instance().Reset();
    return run;
}

// Fish fight: a match ends when the clock runs out or when the player's fish
// is killed, whichever comes first.
TEST(MatchScenarioTest, ASeededMatchRunsToItsEndTheSameWayTwice) {
    MatchRun a = Play(20261223);
    MatchRun b = Play(20261223);
    if (a.result.dead) {
        EXPECT_LT(a.result.seconds, static_cast<float>(a.timeMatch));
        EXPECT_FALSE(a.result.win);
    } else {
        EXPECT_FLOAT_EQ(a.result.seconds, static_cast<float>(a.timeMatch));
        EXPECT_EQ(a.result.win, a.result.rank == 1);
    }
    EXPECT_GE(a.result.rank, 1);
    EXPECT_LE(a.result.rank, 1 + a.result.botsSpawned + a.result.bosses);
    EXPECT_GT(a.result.pickups, 0);  // the pilot found food
    EXPECT_FALSE(a.poolsGrew);  // a normal match fits in the pools
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.result.seconds, b.result.seconds);
    EXPECT_EQ(a.result.pickups, b.result.pickups);
    EXPECT_EQ(a.result.points, b.result.points);
    EXPECT_EQ(a.result.kills, b.result.kills);
    EXPECT_EQ(a.result.dead, b.result.dead);
    EXPECT_EQ(a.result.rank, b.result.rank);
    EXPECT_EQ(a.botDeaths, b.botDeaths);
}

// Twenty seeded matches with the bots: the player kills and is
// killed, bots die, and every match still fits in the pools.
TEST(MatchScenarioTest, TwentySeededMatchesHaveKillsAndDeaths) {
    int kills = 0, deaths = 0, botDeaths = 0, withKills = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        MatchRun run = Play(seed);
        SCOPED_TRACE(seed);
        EXPECT_FALSE(run.poolsGrew);
        EXPECT_EQ(run.result.dead, run.result.seconds < static_cast<float>(run.timeMatch));
        kills += run.result.kills;
        withKills += run.result.kills > 0 ? 1 : 0;
        deaths += run.result.dead ? 1 : 0;
        botDeaths += run.botDeaths;
    }
    EXPECT_GE(withKills, 3) << "the player kills in several matches (" << kills << " kills in all)";
    EXPECT_GE(deaths, 3) << "and is killed in several";
    EXPECT_GE(botDeaths, 20) << "bots die";
}

TEST(MatchScenarioTest, TheReportLineNamesEveryFigure) {
    auto path = std::filesystem::temp_directory_path() / ("reef-match-report-" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(RunReport::Instance().Open(path.string()));
    MatchResult r;
    r.seconds = 120;
    r.points = 35;
    r.rank = 2;
    r.kills = 1;
    r.pickups = 44;
    r.win = false;
    r.bosses = 1;
    r.botsSpawned = 9;
    r.deaths = 4;
    r.killedByBoss = 1;
    r.skill = "Immortal10s";
    r.skillFired = 1;
    r.Report(1);
    r.dead = true;
    r.win = true;
    r.seconds = 61.3f;
    r.Report(2);
    RunReport::Instance().Close();

    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    std::filesystem::remove(path);
    EXPECT_EQ(first, R"({"event":"match_end","seconds":120.0,"points":35,"rank":2,"kills":1,"pickups":44,"dead":false,"win":false,"bosses":1,"bots_spawned":9,"deaths":4,"killed_by_boss":1,"skill":"Immortal10s","skill_fired":1,"heads":0,"level":0,"revived":0,"interstitial":false,"offer":"none","match":1})");
    auto j = nlohmann::json::parse(second);
    EXPECT_NEAR(j["seconds"].get<double>(), 61.3, 1e-4);
    EXPECT_EQ(j["dead"], true);
    EXPECT_EQ(j["win"], true);
    EXPECT_EQ(j["match"], 2);
}

TEST(MatchScenarioTest, AnotherSeedPlaysAnotherMatch) {
    MatchRun a = Play(1);
    MatchRun b = Play(2);
    EXPECT_NE(a.hash, b.hash);
}

// Golden hashes: the StateHash() of a seeded headless match (6 bots, the default fish,
// blade and map) once it has run to the clock's end, pinned the way physics engines pin
// theirs. The same in every run and in Debug and Release builds; pinned on the Release
// build CI uses (clang 19, x86-64). They change only on purpose: a change to the match's
// rules, its content files, the physics or the hash itself. Then check the new play is
// the one intended, run
//     build/bin/tests_match --gtest_filter='MatchScenarioTest.EachSeedEndsOnItsGoldenHash'
// and paste the `{seed, hash}` lines it prints for the seeds that failed.
struct GoldenMatch {
    uint64_t seed;
    uint64_t hash;
};
constexpr GoldenMatch kGoldenMatches[] = {
    {1, 0x99000e6dc9bbbfdcull},
    {2, 0x421e5ec50b71d84ull},
    {7, 0xf4ce0fd8046faa46ull},
    {20261223, 0xc753fe3a81fbdbc4ull},
};

TEST(MatchScenarioTest, EachSeedEndsOnItsGoldenHash) {
    for (const GoldenMatch& golden : kGoldenMatches) {
        MatchRun run = Play(golden.seed);
        EXPECT_EQ(run.hash, golden.hash) << "the match of seed " << golden.seed << " ended on another state; now:\n"
                                         << "    {" << golden.seed << ", 0x" << std::hex << run.hash << std::dec
                                         << "ull},";
    }
}

}  // namespace
}  // namespace reef::test

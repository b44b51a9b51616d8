// The blade check's two ways of finding the bodies a blade might meet (the grid of the
// frame's body paths and every body of every other fish) settle whole matches alike:
// the same kills, in the same order, to the same end state.
#include <gtest/gtest.h>

#include "match/BladeSweep.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "match/bots/BotManager.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "ui/match/MatchScreens.h"

namespace reef::test {
namespace {

struct SweepRun {
    MatchResult result;
    uint64_t hash = 0;
    int botDeaths = 0;
};

SweepRun Play(uint64_t seed, int maxBot, BladeSweep::CandidateSearch search) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = seed;
    options.maxBot = maxBot;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    BladeSweep::Of(match.engine()).SetCandidateSearch(search);
    SweepRun run;
    GamePlayManager* gm = match.Start();
    EXPECT_NE(gm, nullptr);
    if (!gm) return run;
    run.result = match.RunToEnd();
    run.hash = match.StateHash();
    if (auto* manager = match.engine().FindObjectOfType<BotManager>(true)) run.botDeaths = manager->botDeaths();
    GameSession::Instance().Reset();
    return run;
}

TEST(BladeSweepSearchTest, TheGridAndTheSearchOfEveryPairSettleMatchesAlike) {
    struct Case {
        uint64_t seed;
        int maxBot;  // -1: the content's
    };
    // The arena's usual crowd, and a crowded one where blades meet many bodies a frame.
    const Case cases[] = {{3, -1}, {11, -1}, {5, 40}};
    int deaths = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", bots " + std::to_string(c.maxBot));
        const SweepRun grid = Play(c.seed, c.maxBot, BladeSweep::CandidateSearch::Grid);
        const SweepRun pairs = Play(c.seed, c.maxBot, BladeSweep::CandidateSearch::AllPairs);
        EXPECT_EQ(grid.hash, pairs.hash);
        EXPECT_EQ(grid.botDeaths, pairs.botDeaths);
        EXPECT_EQ(grid.result.dead, pairs.result.dead);
        EXPECT_EQ(grid.result.seconds, pairs.result.seconds);
        deaths += grid.botDeaths;
    }
    EXPECT_GT(deaths, 0) << "the matches must hold kills for the comparison to mean anything";
}

}  // namespace
}  // namespace reef::test

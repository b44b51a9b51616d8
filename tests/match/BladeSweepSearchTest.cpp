// The blade check's two ways of finding the bodies a blade might meet (the grid of the
// frame's body paths and every body of every other fish) settle whole matches alike:
// the same kills, in the same order, to the same end state.
#include <gtest/gtest.h>

#include "MatchComparison.h"
#include "match/BladeSweep.h"

namespace reef::test {
namespace {

MatchOutcome Play(const ComparedSeed& c, BladeSweep::CandidateSearch search) {
    return PlayToEnd(c, [search](HeadlessMatch& match) { BladeSweep::Of(match.engine()).SetCandidateSearch(search); });
}

TEST(BladeSweepSearchTest, TheGridAndTheSearchOfEveryPairSettleMatchesAlike) {
    int deaths = 0;
    for (const ComparedSeed& c : kComparedSeeds) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", bots " + std::to_string(c.maxBot));
        const MatchOutcome grid = Play(c, BladeSweep::CandidateSearch::Grid);
        const MatchOutcome pairs = Play(c, BladeSweep::CandidateSearch::AllPairs);
        ExpectSameEnd(grid, pairs);
        deaths += grid.botDeaths;
    }
    EXPECT_GT(deaths, 0) << "the matches must hold kills for the comparison to mean anything";
}

}  // namespace
}  // namespace reef::test

/*
 * Keeps running sums and divides only when the figures are asked for, so matches can be added one
 * at a time. With no match added, the rate and the means are 0 instead of dividing by zero.
 */
#include "match/MatchSummary.h"

#include "core/RunReport.h"

namespace reef {

void MatchSummary::Add(const MatchResult& result) {
    ++matches;
    wins += result.win ? 1 : 0;
    kills += result.kills;
    rank += result.rank;
    seconds += result.seconds;
}

void MatchSummary::Report() const {
    RunReport::Instance().Write("summary", {{"matches", matches},
                                            {"win_rate", winRate()},
                                            {"mean_kills", meanKills()},
                                            {"mean_rank", meanRank()},
                                            {"mean_seconds", meanSeconds()}});
}

}  // namespace reef

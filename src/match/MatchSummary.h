// The balance figures of a run of several matches: how often the player won, and the
// mean kills, rank and seconds played; written as the run report's "summary" line.
#pragma once

#include "match/MatchResult.h"

namespace reef {

struct MatchSummary {
    int matches = 0;
    int wins = 0;
    double kills = 0, rank = 0, seconds = 0;  // sums

    void Add(const MatchResult& result);
    double winRate() const { return matches ? static_cast<double>(wins) / matches : 0; }
    double meanKills() const { return matches ? kills / matches : 0; }
    double meanRank() const { return matches ? rank / matches : 0; }
    double meanSeconds() const { return matches ? seconds / matches : 0; }
    // {"event":"summary","matches":…,"win_rate":…,"mean_kills":…,"mean_rank":…,"mean_seconds":…}
    void Report() const;
};

}  // namespace reef

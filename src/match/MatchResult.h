// How one match ended, for the end flow, the headless report and the tests.
#pragma once

#include <cstdio>
#include <string>

namespace reef {

struct MatchResult {
    float seconds = 0;   // seconds played on the clock
    int points = 0;
    int rank = 0;
    int kills = 0;
    int pickups = 0;
    bool dead = false;
    bool win = false;

    // The run report's line for one match:
    // "match_end seconds=120.0 points=30 rank=2 kills=0 pickups=41 dead=false win=false".
    std::string ToReportLine() const {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "match_end seconds=%.1f points=%d rank=%d kills=%d pickups=%d dead=%s win=%s",
                      static_cast<double>(seconds), points, rank, kills, pickups, dead ? "true" : "false",
                      win ? "true" : "false");
        return buffer;
    }
};

}  // namespace reef

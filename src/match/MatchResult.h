// How one match ended, for the end flow, the headless report and the tests.
#pragma once

#include <string>

namespace reef {

class FishBehavior;

struct MatchResult {
    float seconds = 0;   // seconds played on the clock
    int points = 0;
    int rank = 0;
    int kills = 0;
    int pickups = 0;
    bool dead = false;
    bool win = false;
    int bosses = 0;        // bosses that came
    int botsSpawned = 0;   // regular bots put into the arena
    int deaths = 0;        // deaths of bots, bosses and clones
    int killedByBoss = 0;  // times the player's fish was cut down by a boss
    std::string skill;     // the player's fish's own skills, "+" between two
    int skillFired = 0;    // how often they took effect

    // The skills of the player's fish and how often they took effect.
    void TakeSkills(const FishBehavior& player);
    int heads = 0;         // fish heads booked to the progression step (0 in tutorial sessions)
    int level = 0;         // the player's level after booking
    int revived = 0;       // revives by video taken in this match
    bool interstitial = false;  // an interstitial was shown at the end
    std::string offer = "none"; // the popup offered at the end: "none", "try_offer", "progression"

    // Writes the run report's "match_end" line for the `matchNumber`-th match of the run.
    void Report(int matchNumber) const;
};

}  // namespace reef

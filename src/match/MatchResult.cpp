/*
 * Turns a finished match's figures into one line of the run report, and takes the skill figures
 * from the player's fish. TakeSkills fills skill and skillFired, which Report writes along with
 * the rest, so it has to run first for them to appear.
 */
#include "match/MatchResult.h"

#include "core/RunReport.h"
#include "match/FishBehavior.h"

namespace reef {

void MatchResult::Report(int matchNumber) const {
    RunReport::Instance().Write("match_end", {{"seconds", seconds},
                                              {"points", points},
                                              {"rank", rank},
                                              {"kills", kills},
                                              {"pickups", pickups},
                                              {"dead", dead},
                                              {"win", win},
                                              {"bosses", bosses},
                                              {"bots_spawned", botsSpawned},
                                              {"deaths", deaths},
                                              {"killed_by_boss", killedByBoss},
                                              {"skill", skill},
                                              {"skill_fired", skillFired},
                                              {"heads", heads},
                                              {"level", level},
                                              {"revived", revived},
                                              {"interstitial", interstitial},
                                              {"offer", offer},
                                              {"match", matchNumber}});
}

// Starts from an empty text, so a second call replaces the skills instead of adding to them; a
// fish without a skill list leaves it empty.
void MatchResult::TakeSkills(const FishBehavior& player) {
    skill.clear();
    const FishData& fish = player.fishData();
    if (fish.Skills)
        for (SkillEnum s : *fish.Skills) {
            // The start shield is the match's, not the fish's.
            if (s == SkillEnum::FirstPlayImmortal5s) continue;
            // The plus goes in only when a name is already there: two skills A and B give "A+B",
            // and a start shield skipped at the front leaves no leading plus.
            if (!skill.empty()) skill += '+';
            skill += ToName(s);
        }
    skillFired = player.skillsFired();
}

}  // namespace reef

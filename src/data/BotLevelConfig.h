// Bot difficulty levels (easiest first), boss levels, and which species may appear as
// bots; before each match it draws the weighted, shuffled species list of that match.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BotAppearInfo.h"
#include "data/BotLevelBase.h"

namespace reef {

class Random;

struct BotLevelConfig {
    std::vector<BotLevelBase> BotLevels;   // regular bots and clones, easiest first
    std::vector<BotLevelBase> BossLevels;  // by boss number
    std::vector<BotAppearInfo> BotAppears;
    std::vector<std::string> botList;      // this match's draw list (not content)

    // Up to ten species eligible by session, each added Ratio times, then shuffled.
    void RandomBotAppear(int32_t userPlayedCount);
    void RandomBotAppear(int32_t userPlayedCount, Random& random);
    // A uniformly drawn entry of botList; empty (and a log line) when the list is empty.
    std::string RandomBotId() const;
    std::string RandomBotId(Random& random) const;
    // The same draw, as the list's own entry (an empty text when the list is empty).
    const std::string& DrawBotId(Random& random) const;
};

}  // namespace reef

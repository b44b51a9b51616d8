// One bot difficulty level: how often the bot looks around, how far it sees, what it
// hunts first and when it rushes.
#pragma once

#include <string>

#include "data/DataEnums.h"

namespace reef {

struct BotLevelBase {
    std::string Level;          // label, appended to bot names in gameplay debug mode
    float IntervalMin = 0;      // seconds between steering updates, lower bound
    float IntervalMax = 0;      // upper bound (inclusive)
    float IntervalScan = 0;     // seconds between scans
    float Range = 0;            // scan radius, world units
    TargetEnum TargetFirst = TargetEnum::Fish;
    float PercentSwitchTarget = 0;  // energy fraction at or below which food comes first
    bool CanActiveRush = false;
    float RushRate = 0;         // rushes only at targets closer than this
};

}  // namespace reef

// Faults the fuzz targets found in files that other work owns, not fixed here yet. Each
// guard names the fault and skips only the call that would meet it, so that the rest of
// the target keeps fuzzing; the inputs that showed them stay in the seed corpora.
// Remove a guard when its fix lands (`make fuzz` then confirms it).
#pragma once

#include "data/BotLevelConfig.h"

namespace reef::fuzz::pending {

// BotLevelConfig::RandomBotAppear (src/data/BotLevelConfig.cpp) puts Ratio copies of a
// species id in the match's draw list and nothing caps Ratio (the content check only
// refuses a negative one): a Ratio of 2^31 - 1 asks for gigabytes at the start of a match.
inline bool DrawListTooLong(const BotLevelConfig& table) {
    for (const BotAppearInfo& a : table.BotAppears)
        if (a.Ratio > 10000) return true;
    return false;
}

}  // namespace reef::fuzz::pending

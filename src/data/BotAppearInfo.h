// A species that may appear as a bot, from which session on, and how many lots it gets.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

struct BotAppearInfo {
    std::string Id;       // a fish Id
    int32_t Session = 0;  // least number of matches started before it can appear
    int32_t Ratio = 0;    // lots in the draw
    // The most lots one species may have: a few dozen make the draw; millions would make
    // the match's draw list eat memory.
    static constexpr int32_t kMaxRatio = 1000;
};

}  // namespace reef

// A species that may appear as a bot, from which session on, and how many lots it gets.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

struct BotAppearInfo {
    std::string Id;       // a fish Id
    int32_t Session = 0;  // least number of matches started before it can appear
    int32_t Ratio = 0;    // lots in the draw
};

}  // namespace reef

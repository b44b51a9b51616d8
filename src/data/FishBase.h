// One participant of a match: the player's fish, a bot, a boss or a boss clone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/BladeData.h"
#include "data/FishData.h"

namespace reef {

struct FishBase {
    int32_t Id = 0;  // 0 for the player; bots, bosses and clones count up from 100
    std::string Name;
    int32_t Point = 0;
    bool IsBoss = false;
    std::string CountryCode;  // empty: no flag
    std::optional<reef::FishData> FishData;
    std::optional<reef::BladeData> BladeData;  // none when the blade table lacks the id

    void AddPoint(int32_t pointPlus) { Point += pointPlus; }
};

}  // namespace reef

// One row of the live ranking.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

struct FishPoint {
    int32_t fID = 0;     // the fish's FishBase.Id
    int32_t fPoint = 0;  // its points
    std::string FishName;  // its name when the row was made
};

}  // namespace reef

// The choices of the match being started or played: who plays which fish, blade and
// ocean. The game session holds one for the whole run and replaces it field by field.
#pragma once

#include <string>

namespace reef {

struct SessionData {
    std::string PlayerName;
    std::string FishId;
    std::string BladeId;
    std::string MapId;
};

}  // namespace reef

// Checks a content folder against every limit the game relies on: enough bot levels,
// boss levels and names, a blade for every bot and boss species, a species that can
// appear from the first match, name lists that can always yield twenty distinct names,
// at least one ocean, asset keys that resolve by Id and by AssetId, flags for every
// bot country, tunable values in their ranges (ConfigLimits.h, FirebaseConfig's rules),
// and tables that read without faults. Each failure names its file, record and member.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reef {

class ContentValidator {
public:
    // Every failure as "<file>: <where>: <what>"; empty when the content is sound.
    static std::vector<std::string> Check(std::string_view contentDirectory);

    // Most lobby names a match draws, and how many a pass takes from one list.
    static constexpr int kBotNamesPerMatch = 20;
};

}  // namespace reef

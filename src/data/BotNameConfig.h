// Bot and boss names. Before each match it draws twenty bot names, two per country,
// all different, so the arena looks like a lobby of players from around the world.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reef {

class Random;

struct BotName {
    std::string Country;  // country code, any case
    std::vector<std::string> NameList;
};

struct NameInfo {
    std::string Name;
    std::string Country;  // upper case, or empty
};

struct BotNameConfig {
    std::vector<BotName> BotNameList;
    std::vector<std::string> BossNameList;  // used in order
    std::vector<NameInfo> botNameList;      // this match's twenty names (not content)

    // Ten passes of two names from one country: one pass in five the player's own
    // country, otherwise a drawn one; a country without a list borrows the "us" names.
    void RandomNewBotName(std::string_view playerCountry);
    void RandomNewBotName(std::string_view playerCountry, Random& random);
    // Copies of entries 0, 2, 4, ... of botNameList: one per country pair.
    std::vector<NameInfo> GetDistinctBotName() const;

    // The first list whose country matches, case-insensitively; none when absent.
    const BotName* FindCountry(std::string_view country) const;
};

}  // namespace reef

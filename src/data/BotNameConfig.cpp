/*
 * Draws the names and countries that a match's bots carry. RandomNewBotName clears botNameList and
 * refills it in passes: choose a country, copy its names, drop those used by earlier passes, top
 * up if fewer than two remain, then draw two. GetDistinctBotName relies on that pair order when it
 * reads the list back.
 */
#include "data/BotNameConfig.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace reef {

namespace {

Random& GameRandom() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->random() : Random::Shared();
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so each char is widened as unsigned
    // first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// Both sides are lowered, so "US" finds "us"; if two lists share a country, the earlier one is
// used.
const BotName* BotNameConfig::FindCountry(std::string_view country) const {
    std::string wanted = Lower(country);
    for (const BotName& list : BotNameList)
        if (Lower(list.Country) == wanted) return &list;
    return nullptr;
}

void BotNameConfig::RandomNewBotName(std::string_view playerCountry) {
    RandomNewBotName(playerCountry, GameRandom());
}

void BotNameConfig::RandomNewBotName(std::string_view playerCountry, Random& random) {
    botNameList.clear();
    if (BotNameList.empty()) {
        Log::Error("RandomNewBotName: there are no bot names");
        return;
    }
    std::vector<std::string> used;
    for (int pass = 0; pass < 10; ++pass) {
        std::vector<std::string> names;
        std::string country;
        // Values 0 to 19 of 100 select the player's country. If it has no list, country stays set,
        // so the bots show that country while their names come from elsewhere.
        if (random.RangeInt(0, 100) < 20) {
            country = Lower(playerCountry);
            if (const BotName* own = FindCountry(country)) names = own->NameList;
        }
        // Reached when the player's country was not chosen or is empty.
        if (country.empty()) {
            country = BotNameList[random.RangeInt(0, static_cast<int>(BotNameList.size()))].Country;
            // The lookup cannot return null here, because the country was just taken from
            // BotNameList.
            names = FindCountry(country)->NameList;
        }
        if (names.empty())
            if (const BotName* us = FindCountry("us")) names = us->NameList;
        std::erase_if(names, [&](const std::string& n) { return Contains(used, n); });
        // A list that has run dry would otherwise leave a pass with nothing to draw;
        // borrow unused names from the other lists so the lobby stays full and distinct.
        if (names.size() < 2) {
            // Borrowed names are still labelled with this pass's country, not with that of the
            // list they came from.
            for (const BotName& other : BotNameList)
                for (const std::string& n : other.NameList)
                    if (!Contains(used, n) && !Contains(names, n)) names.push_back(n);
        }
        for (int k = 0; k < 2; ++k) {
            if (names.empty()) {
                Log::Error("RandomNewBotName: not enough distinct bot names for twenty bots");
                // Pairs drawn so far stay in botNameList, so callers may find fewer than twenty
                // entries.
                return;
            }
            int i = random.RangeInt(0, static_cast<int>(names.size()));
            std::string name = std::move(names[i]);
            names.erase(names.begin() + i);
            // The copy must be taken before the name is moved into botNameList on the next step.
            used.push_back(name);
            botNameList.push_back(NameInfo{std::move(name), Upper(country)});
        }
    }
}

std::vector<NameInfo> BotNameConfig::GetDistinctBotName() const {
    std::vector<NameInfo> out;
    // Even indices hold the first name of each pass, so twenty names give ten; two passes may
    // still have drawn the same country.
    for (size_t i = 0; i < botNameList.size(); i += 2) out.push_back(botNameList[i]);
    return out;
}

}  // namespace reef

/*
 * Draws a match's weighted species list and then hands out bot ids from it. RandomBotAppear has to
 * run first, since it refills botList and DrawBotId only reads it. Overloads without a Random use
 * the engine's generator, or the shared one when there is no current engine.
 */
#include "data/BotLevelConfig.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
Random& GameRandom() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->random() : Random::Shared();
}
}  // namespace

void BotLevelConfig::RandomBotAppear(int32_t userPlayedCount) { RandomBotAppear(userPlayedCount, GameRandom()); }

void BotLevelConfig::RandomBotAppear(int32_t userPlayedCount, Random& random) {
    std::vector<const BotAppearInfo*> eligible;
    for (const BotAppearInfo& info : BotAppears)
        if (info.Session <= userPlayedCount) eligible.push_back(&info);

    botList.clear();
    for (int pick = 0; pick < 10 && !eligible.empty(); ++pick) {
        int i = random.RangeInt(0, static_cast<int>(eligible.size()));
        int32_t lots = eligible[i]->Ratio;
        if (lots > BotAppearInfo::kMaxRatio) {
            Log::Warning(text::Cat("RandomBotAppear: ", eligible[i]->Id, " has a Ratio of ", lots, "; ",
                                   BotAppearInfo::kMaxRatio, " lots are drawn"));
            lots = BotAppearInfo::kMaxRatio;
        }
        // Ratios of 3 and 1 give four entries, so the first species comes up three times in four;
        // a Ratio of zero or less adds none but still uses up a pick.
        for (int32_t lot = 0; lot < lots; ++lot) botList.push_back(eligible[i]->Id);
        // Removing the pick keeps one BotAppears entry from taking two of the ten turns.
        eligible.erase(eligible.begin() + i);
    }
    // Fisher-Yates from the end; the bound j + 1 lets an entry stay in place, which a uniform
    // shuffle needs.
    for (int j = static_cast<int>(botList.size()) - 1; j >= 1; --j)
        std::swap(botList[j], botList[random.RangeInt(0, j + 1)]);
}

std::string BotLevelConfig::RandomBotId() const { return RandomBotId(GameRandom()); }

std::string BotLevelConfig::RandomBotId(Random& random) const { return DrawBotId(random); }

const std::string& BotLevelConfig::DrawBotId(Random& random) const {
    // Static so the empty result can be returned by reference; other results refer into botList
    // and end with its next refill.
    static const std::string kNone;
    if (botList.empty()) {
        Log::Error("RandomBotId: no species may appear as a bot in this match");
        return kNone;
    }
    return botList[static_cast<size_t>(random.RangeInt(0, static_cast<int>(botList.size())))];
}

}  // namespace reef

// configs/botlevelconfig.json: bot and boss levels and which species appear as bots,
// then the draw the game makes before each match.
#include <algorithm>

#include "TableFuzz.h"
#include "data/BotLevelConfig.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<BotLevelConfig> table = fuzz::ReadTable<BotLevelConfig>(fuzz::Text(data, size));
    if (!table) return 0;
    Random random(size);
    for (int32_t played : {0, 1, 3, 10, 1000}) {
        table->RandomBotAppear(played, random);
        std::string id = table->RandomBotId(random);
        FUZZ_CHECK(table->botList.empty() ? id.empty()
                                          : std::find(table->botList.begin(), table->botList.end(), id) !=
                                                table->botList.end());
    }
    return 0;
}

// configs/botnameconfig.json: bot names by country and boss names, then the lobby of
// twenty names the game draws before each match (for a few player countries).
#include <set>

#include "TableFuzz.h"
#include "data/BotNameConfig.h"
#include "platform/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<BotNameConfig> table = fuzz::ReadTable<BotNameConfig>(fuzz::Text(data, size));
    if (!table) return 0;
    Random random(size);
    // The content check refuses a name given twice; with every name given once, the
    // lobby never repeats one.
    std::set<std::string> given;
    bool namesDiffer = true;
    for (const BotName& list : table->BotNameList)
        for (const std::string& n : list.NameList) namesDiffer = given.insert(n).second && namesDiffer;
    for (std::string_view country : {"us", "VN", "", "zz"}) {
        table->RandomNewBotName(country, random);
        FUZZ_CHECK(table->botNameList.size() <= 20);
        std::set<std::string> distinct;
        for (const NameInfo& n : table->botNameList) distinct.insert(n.Name);
        if (namesDiffer) FUZZ_CHECK(distinct.size() == table->botNameList.size());
        (void)table->GetDistinctBotName();
        (void)table->FindCountry(country);
    }
    return 0;
}

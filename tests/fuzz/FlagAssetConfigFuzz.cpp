// configs/flagassetconfig.json: the country flags, then their lookups and the art
// entries the game makes of them (each flag's entry text is parsed, meshed and baked).
#include "TableFuzz.h"
#include "data/FlagArt.h"
#include "data/FlagAssetConfig.h"
#include "platform/art/ArtLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<FlagAssetConfig> table = fuzz::ReadTable<FlagAssetConfig>(fuzz::Text(data, size));
    if (!table) return 0;
    (void)table->GetSpriteByCountryCode("US", "US");
    (void)table->GetSpriteByCountryCode("zz", "");
    if (table->FlagSprites.size() > 8) table->FlagSprites.resize(8);  // baking is the slow part
    ArtLibrary library;
    FlagArt::Register(*table, library);
    for (const std::string& key : library.Keys()) {
        const ArtEntry* entry = library.Find(key);
        FUZZ_CHECK(entry != nullptr);
        (void)entry->mesh();
        (void)entry->baked();
    }
    return 0;
}

// configs/fishassetsconfig.json: pictures and templates of fish, bosses, blades and
// oceans, then their lookups and the stand-in art made for every picture key.
#include "TableFuzz.h"
#include "data/AssetPlaceholderArt.h"
#include "data/FishAssetsConfig.h"
#include "platform/art/ArtLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<FishAssetsConfig> table = fuzz::ReadTable<FishAssetsConfig>(fuzz::Text(data, size));
    if (!table) return 0;
    for (const FishAsset& a : table->FishAssets) FUZZ_CHECK(table->FindFishAssetById(a.Id) != nullptr);
    for (const FishAsset& a : table->BossAssets) FUZZ_CHECK(table->FindBossAssetById(a.Id) != nullptr);
    for (const BladeAsset& a : table->BladeAssets) FUZZ_CHECK(table->FindBladeAssetById(a.Id) != nullptr);
    for (const MapAsset& a : table->MapAssets) FUZZ_CHECK(table->FindMapAssetById(a.Id) != nullptr);
    ArtLibrary library;
    AssetPlaceholderArt::Register(*table, library);
    for (const std::string& key : library.Keys()) {
        const ArtEntry* entry = library.Find(key);
        FUZZ_CHECK(entry != nullptr);
        (void)entry->Bounds();
    }
    return 0;
}

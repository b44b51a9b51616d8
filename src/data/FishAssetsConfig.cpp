/*
 * Looks up pictures and templates by exact id with one shared linear scan over the table asked
 * for.
 */
#include "data/FishAssetsConfig.h"

namespace reef {

namespace {
template <typename Asset>
const Asset* FindById(const std::vector<Asset>& table, std::string_view id) {
    // The result points into the table itself, so it is valid only until that vector is changed or
    // destroyed.
    for (const Asset& a : table)
        if (a.Id == id) return &a;
    return nullptr;
}
}  // namespace

const FishAsset* FishAssetsConfig::FindFishAssetById(std::string_view id) const { return FindById(FishAssets, id); }
const FishAsset* FishAssetsConfig::FindBossAssetById(std::string_view id) const { return FindById(BossAssets, id); }
const BladeAsset* FishAssetsConfig::FindBladeAssetById(std::string_view id) const { return FindById(BladeAssets, id); }
const MapAsset* FishAssetsConfig::FindMapAssetById(std::string_view id) const { return FindById(MapAssets, id); }

}  // namespace reef

// Pictures and object templates of fish, bosses, blades and oceans, by key. Pictures
// are keys of procedural-art entries; templates are names in the engine's registry.
// Records are looked up both by a record's Id and by its AssetId, so content lists an
// asset under a key that both resolve to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Templates.h"

namespace reef {

struct FishAsset {
    std::string Id;
    std::string DisplayName;  // shop name
    ObjectTemplate Body;      // previews and the ocean popup's boss
    ObjectTemplate Head;
    std::string Img;          // large picture: shop cells, offers, end screen
    std::string Icon;         // head icon
    std::string BladeImg;
};

struct BladeAsset {
    std::string Id;
    std::string DisplayName;
    ObjectTemplate Lv1;  // blade looks at levels 1, 2, 3
    ObjectTemplate Lv2;
    ObjectTemplate Lv3;
    std::string Img;
};

struct MapAsset {
    std::string Id;
    std::string EvnCover;
    ObjectTemplate EnvTemplate;  // the ocean's environment, spawned at the arena origin
    std::string Img;
};

struct FishAssetsConfig {
    std::vector<FishAsset> FishAssets;
    std::vector<FishAsset> BossAssets;
    std::vector<BladeAsset> BladeAssets;
    std::vector<MapAsset> MapAssets;

    // The first entry whose Id equals id, or none.
    const FishAsset* FindFishAssetById(std::string_view id) const;
    const FishAsset* FindBossAssetById(std::string_view id) const;
    const BladeAsset* FindBladeAssetById(std::string_view id) const;
    const MapAsset* FindMapAssetById(std::string_view id) const;
};

}  // namespace reef

// One ocean (arena) with its boss.
#pragma once

#include <optional>
#include <string>

#include "data/ShopItem.h"

namespace reef {

struct MapData {
    std::string Id;       // "atlantic", ...
    std::string AssetId;  // environment template and pictures
    std::string Title;    // ocean popup title
    std::string Message;  // ocean popup text; the two characters "\n" stand for a line break
    std::string BossId;   // key into the boss, blade and boss asset tables
    float BossScale = 70;  // boss preview scale in the ocean popup
    std::optional<MapShopItem> ShopData;
};

}  // namespace reef

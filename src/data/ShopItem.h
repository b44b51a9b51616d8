// The shop records: how a fish, blade or ocean is unlocked now. Each derived record
// sets its kind when it is made; the kind is stored as the member "Type".
#pragma once

#include <string>

#include "data/DataEnums.h"

namespace reef {

struct ShopItem {
    ShopItemType Type = ShopItemType::Fish;

protected:
    explicit ShopItem(ShopItemType type) : Type(type) {}
};

struct FishShopItem : ShopItem {
    FishShopItem() : ShopItem(ShopItemType::Fish) {}
    FishUnlockType UnlockType = FishUnlockType::Progression;
    std::string Description;  // the fish's passive skill in words, for the shop and offers
};

struct BladeShopItem : ShopItem {
    BladeShopItem() : ShopItem(ShopItemType::Blade) {}
    BladeUnlockType UnlockType = BladeUnlockType::VideoReward;
};

struct MapShopItem : ShopItem {
    MapShopItem() : ShopItem(ShopItemType::Map) {}
    MapUnlockType UnlockType = MapUnlockType::Progression;
};

}  // namespace reef

// One blade. A bot carries the blade whose Id equals its fish's Id, a boss the one
// whose Id equals the boss id.
#pragma once

#include <optional>
#include <string>

#include "data/DataEnums.h"
#include "data/ShopItem.h"

namespace reef {

struct BladeData {
    std::string Id;
    std::string AssetId;  // pictures, level templates and pool name prefix
    UnlockType UnlockBy = UnlockType::None;  // old save format only
    std::optional<BladeShopItem> ShopData;

    // Id and AssetId only.
    BladeData Clone() const {
        BladeData copy;
        CloneInto(copy);
        return copy;
    }
    // The same copy written over `into`, reusing its storage.
    void CloneInto(BladeData& into) const {
        into.Id = Id;
        into.AssetId = AssetId;
        into.UnlockBy = UnlockType::None;
        into.ShopData.reset();
    }
};

}  // namespace reef

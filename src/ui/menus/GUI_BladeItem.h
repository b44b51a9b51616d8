// One blade cell of the shop (and the selection screen's "ready to unlock" highlight):
// the blade's picture and name and its state, as a fish cell without the tooltip.
#pragma once

#include <optional>

#include "data/ShopItem.h"
#include "ui/menus/GUI_ShopItem.h"

namespace reef {

class GUI_BladeItem : public GUI_ShopItem {
public:
    std::optional<BladeShopItem> mBladeData;

    void Init(const std::string& id, const std::optional<BladeShopItem>& bladeItem, int index, std::function<void(int)> onSelect);
    void ReloadObject();
    void CheckUnlockStatus() override;
    void OnClickSelected() override;
    void OnClickWatchVideo() override;

    static GUI_BladeItem& Build(GameObject& parent, const char* name = "BladeItem");
};

}  // namespace reef

// One fish cell of the shop (and the selection screen's "ready to unlock" highlight):
// the fish's picture, name and skill, and its state: usable (select), locked behind a
// video (unlock), or locked behind the ladder (its heads). Locked fish carry a tooltip
// with the skill.
#pragma once

#include <optional>

#include "data/ShopItem.h"
#include "ui/menus/GUI_ShopItem.h"

namespace reef {

class GUI_FishItem : public GUI_ShopItem {
public:
    ui::Text* DescriptionTxt = nullptr;
    ui::Text* DescriptionTxtTooltip = nullptr;
    GameObject* Tooltip = nullptr;
    GameObject* ButtonTooltip = nullptr;
    std::optional<FishShopItem> mFishData;

    void Init(const std::string& id, const std::optional<FishShopItem>& fishItem, int index, std::function<void(int)> onSelect);
    void ReloadObject();
    void CheckUnlockStatus() override;
    void OnClickSelected() override;
    void OnClickWatchVideo() override;
    void OnClickOnLockItem();

    // The cell's template: its widgets under a new child of `parent`.
    static GUI_FishItem& Build(GameObject& parent, const char* name = "FishItem");

protected:
    void ShowLockExtras(bool locked) override;
};

}  // namespace reef

// The shop inside the fish selection screen: a fish tab and a blade tab, each a
// scrolling grid with one cell per table entry. Cells are made as the grid needs them
// and rebound as it scrolls; the grid keeps the cell the keyboard is on in view.
#pragma once

#include <array>
#include <vector>

#include "data/BladeData.h"
#include "data/FishData.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace reef {

class ChoseFish;
class GUI_ShopItem;
namespace ui {
class CanvasGroup;
class GridListView;
class Image;
class Selectable;
class Toggle;
}  // namespace ui

class GUI_ShopController : public Component {
public:
    ChoseFish* GUI_ChoseFish = nullptr;
    std::vector<ui::Toggle*> listToggle;      // fish tab first
    std::vector<ui::CanvasGroup*> listShop;   // one per tab, same order
    std::vector<FishData> listFishData;
    std::vector<BladeData> listBladeData;
    std::array<ui::Image*, 2> toogleIcon{};
    ui::GridListView* fishShop = nullptr;
    ui::GridListView* bladeShop = nullptr;
    bool isInit = false;

    void Init();
    void SelectShop(int shopIndex);
    void ShowFishShop(bool isOn);
    void ShopBladeShop(bool isOn);
    void OpenShop(int forceTabOpen);
    void SelectedFish(int fishIndex);
    void SelectedBlade(int bladeIndex);
    int openTab() const { return openTab_; }

    // A keyboard or controller move from `item`'s button to the next cell that has a
    // control in that direction, scrolled into view; false at the grid's edge (the
    // move then goes to the tabs or the back button).
    bool MoveFrom(GUI_ShopItem& item, ui::MoveDirection dir);

    // The cell providers of the two grids.
    void BindFishCell(GameObject& cell, int index);
    void BindBladeCell(GameObject& cell, int index);

protected:
    void LateUpdate() override;

private:
    void KeepInView(ui::GridListView& grid, int index);
    void SetTabLook(int active);
    int openTab_ = 0;
    ui::Selectable* lastSelected_ = nullptr;
};

}  // namespace reef

/*
 * Runs the two shop grids: it supplies their cells, switches between the tabs and moves the
 * selection by keyboard or controller. Init copies the fish and blade tables and installs the bind
 * callbacks, through which a grid asks for a cell's content by table index. The same index comes
 * back through the cell's select callback and is stored in UserDataService. MoveFrom and
 * LateUpdate share KeepInView for scrolling and lastSelected_ to tell whether a selection is
 * already handled.
 */
#include "ui/menus/GUI_ShopController.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "ui/menus/GUI_BladeItem.h"
#include "ui/menus/GUI_FishItem.h"
#include "ui/menus/MenuKit.h"

namespace reef {

// The first call does the whole setup; later calls keep the copied tables and the open tab, and
// only refresh the cells so that they show the player's current unlocks.
void GUI_ShopController::Init() {
    if (!isInit) {
        const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
        listFishData = tables.FishDatas;
        listBladeData = tables.BladeDatas;
        if (fishShop) {
            // The callback is in place before the item count is set, so the grid can bind cells as
            // soon as it knows how many there are.
            fishShop->bindCell = [this](GameObject& cell, int index) { BindFishCell(cell, index); };
            fishShop->SetItemCount(static_cast<int>(listFishData.size()));
        }
        if (bladeShop) {
            bladeShop->bindCell = [this](GameObject& cell, int index) { BindBladeCell(cell, index); };
            bladeShop->SetItemCount(static_cast<int>(listBladeData.size()));
        }
        SelectShop(0);
        // Set silently, since the tab and its look are already applied directly.
        if (!listToggle.empty() && listToggle[0]) listToggle[0]->SetIsOnWithoutNotify(true);
        SetTabLook(0);
        isInit = true;
        return;
    }
    if (fishShop) fishShop->RefreshAll();
    if (bladeShop) bladeShop->RefreshAll();
}

// An index outside the table, or a cell without the fish component, leaves the cell untouched.
void GUI_ShopController::BindFishCell(GameObject& cell, int index) {
    if (index < 0 || index >= static_cast<int>(listFishData.size())) return;
    auto* item = cell.GetComponent<GUI_FishItem>();
    if (!item) return;
    const FishData& fish = listFishData[static_cast<size_t>(index)];
    item->Init(fish.Id, fish.ShopData, index, [this](int i) { SelectedFish(i); });
}

void GUI_ShopController::BindBladeCell(GameObject& cell, int index) {
    if (index < 0 || index >= static_cast<int>(listBladeData.size())) return;
    auto* item = cell.GetComponent<GUI_BladeItem>();
    if (!item) return;
    const BladeData& blade = listBladeData[static_cast<size_t>(index)];
    item->Init(blade.Id, blade.ShopData, index, [this](int i) { SelectedBlade(i); });
}

// Every group's alpha, interactable and blocksRaycasts change together: a tab that was only made
// transparent could still catch clicks meant for the open one.
void GUI_ShopController::SelectShop(int shopIndex) {
    openTab_ = shopIndex;
    for (size_t j = 0; j < listShop.size(); ++j) {
        ui::CanvasGroup* g = listShop[j];
        if (!g) continue;
        bool on = static_cast<int>(j) == shopIndex;
        g->alpha = on ? 1.0f : 0.0f;
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}

void GUI_ShopController::SetTabLook(int active) {
    for (size_t j = 0; j < toogleIcon.size(); ++j)
        if (toogleIcon[j]) toogleIcon[j]->color = static_cast<int>(j) == active ? menu::kOrange : menu::kGrey;
}

// Ignores the toggle being switched off; the tab that is switched on does all the work.
void GUI_ShopController::ShowFishShop(bool isOn) {
    if (!isOn) return;
    SetTabLook(0);
    SelectShop(0);
}

void GUI_ShopController::ShopBladeShop(bool isOn) {
    if (!isOn) return;
    SetTabLook(1);
    SelectShop(1);
}

// Opens a tab from code, setting the toggles without their callbacks. A negative index turns all
// the listed tabs off but keeps openTab_ and the icon colours as they were.
void GUI_ShopController::OpenShop(int forceTabOpen) {
    for (size_t j = 0; j < listToggle.size(); ++j) {
        bool on = static_cast<int>(j) == forceTabOpen;
        if (j < listShop.size() && listShop[j]) {
            listShop[j]->alpha = on ? 1.0f : 0.0f;
            listShop[j]->interactable = on;
            listShop[j]->blocksRaycasts = on;
        }
        if (listToggle[j]) listToggle[j]->SetIsOnWithoutNotify(on);
    }
    if (forceTabOpen >= 0) {
        openTab_ = forceTabOpen;
        SetTabLook(forceTabOpen);
    }
}

void GUI_ShopController::SelectedFish(int fishIndex) { UserDataService::fishAssetIndex = fishIndex; }
void GUI_ShopController::SelectedBlade(int bladeIndex) { UserDataService::bladeAssetIndex = bladeIndex; }

// Scrolls by the least amount that shows the whole row plus one spacing. With 3 columns, 410-high
// cells, spacing 20 and padding 10, index 7 is in row 2, from 870 to 1280; a 900-high view at
// offset 0 then moves to 1280 - 900 + 20 = 400. A row already in view changes nothing.
void GUI_ShopController::KeepInView(ui::GridListView& grid, int index) {
    auto* scroll = grid.gameObject().GetComponent<ui::ScrollRect>();
    if (!scroll || !scroll->content) return;
    int cols = std::max(1, grid.columns);
    float top = grid.paddingTop + static_cast<float>(index / cols) * (grid.cellSize.y + grid.spacing.y);
    float bottom = top + grid.cellSize.y;
    float view = scroll->ViewBounds().height;
    float& y = scroll->content->anchoredPosition.y;
    if (top < y) y = top - grid.spacing.y;
    else if (bottom > y + view) y = bottom - view + grid.spacing.y;
    else return;
    scroll->StopMovement();
    scroll->ScrollBy({0, 0});
    // Needed after the offset changes, so that the cells of the newly visible rows exist when
    // MoveFrom asks for them.
    grid.Refresh();
}

bool GUI_ShopController::MoveFrom(GUI_ShopItem& item, ui::MoveDirection dir) {
    ui::GridListView* grid = dynamic_cast<GUI_FishItem*>(&item) ? fishShop : bladeShop;
    // A cell of the same class can also stand outside the grid, where its Index says nothing about
    // a grid position.
    if (!grid || item.Index < 0 || !item.gameObject().IsChildOf(&grid->gameObject())) return false;
    const int cols = std::max(1, grid->columns), count = grid->itemCount();
    const int step = dir == ui::MoveDirection::Left ? -1 : dir == ui::MoveDirection::Right ? 1
                   : dir == ui::MoveDirection::Up   ? -cols : cols;
    // Walks on past cells without a usable button, such as a progression lock or the item in use.
    // With 3 columns, Down from 4 tries 7, then 10; Right from 5 gives 6, which is on the next
    // row, and stops.
    for (int target = item.Index + step; target >= 0 && target < count; target += step) {
        // Left and right stay on the row.
        if ((dir == ui::MoveDirection::Left || dir == ui::MoveDirection::Right) && target / cols != item.Index / cols) break;
        KeepInView(*grid, target);
        GameObject* cell = grid->CellFor(target);
        GUI_ShopItem* next = cell ? cell->GetComponent<GUI_ShopItem>() : nullptr;
        if (!next) break;
        for (ui::Button* b : {next->btnSelect, next->btnWatchVideo}) {
            if (b && b->isActiveAndEnabled() && b->IsInteractable() && b->gameObject().activeInHierarchy()) {
                if (ui::UiSystem* ui = ui::UiSystem::Find(gameObject().engine())) ui->SetSelected(b);
                // Marks the move as handled, so LateUpdate doesn't scroll for it again.
                lastSelected_ = b;
                return true;
            }
        }
    }
    // Back where the move started.
    KeepInView(*grid, item.Index);
    return false;
}

void GUI_ShopController::LateUpdate() {
    // The keyboard or a controller moved onto a cell: bring its row into view, so the
    // next row is made and the next move finds it.
    ui::UiSystem* ui = ui::UiSystem::Find(gameObject().engine());
    ui::Selectable* selected = ui ? ui->selected() : nullptr;
    // Acts only when the selection changes. Scrolling each frame would pull the list back whenever
    // the player drags the selected cell out of view.
    if (selected == lastSelected_) return;
    lastSelected_ = selected;
    if (!selected) return;
    GUI_ShopItem* item = selected->GetComponentInParent<GUI_ShopItem>();
    if (!item || item->Index < 0) return;
    ui::GridListView* grid = dynamic_cast<GUI_FishItem*>(item) ? fishShop : bladeShop;
    if (grid && item->gameObject().IsChildOf(&grid->gameObject())) KeepInView(*grid, item->Index);
}

}  // namespace reef

/*
 * Fills a shop cell with one blade and keeps its lock state current. Build makes the widgets once;
 * Init stores the item and calls ReloadObject, which sets what depends on the id and then runs
 * CheckUnlockStatus for what depends on the player's progress. That last step also runs alone when
 * the base class gets its bus message, so it must not rely on a reload just before it.
 */
#include "ui/menus/GUI_BladeItem.h"

#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/ShopUnlock.h"

namespace reef {

using namespace ui;

void GUI_BladeItem::Init(const std::string& id, const std::optional<BladeShopItem>& bladeItem, int index,
                         std::function<void(int)> onSelect) {
    Id = id;
    mBladeData = bladeItem;
    Index = index;
    OnSelect = std::move(onSelect);
    ReloadObject();
}

void GUI_BladeItem::ReloadObject() {
    const BladeAsset* asset = GameConfigManager::Instance()->FishAssetsConfig.FindBladeAssetById(Id);
    SetName(asset ? asset->DisplayName : Id);
    if (fullImg) fullImg->artKey = asset ? asset->Img : std::string();
    NameButtonsFor("BladeItem");
    CheckUnlockStatus();
}

// Without shop data the check is counted but the cell's look stays as it was. Without user data
// the blade counts as neither unlocked nor passed.
void GUI_BladeItem::CheckUnlockStatus() {
    CountCheck();
    if (!mBladeData) return;
    UserDataService* users = UserDataService::GetInstance(false);
    bool unlocked = users && users->IsBladeUnlocked(Id);
    bool passed = users && users->IsBladePassProgression(Id);
    ItemLockState s = BladeLockState(mBladeData->UnlockType, unlocked, passed);
    ApplyState(s, Id == ChoseFish::LastSelectBladeAssetID());
    if (s == ItemLockState::ProgressionLock) ShowHeads(HeadProgressOf(Id, ProgressionMapManager::bladeType, users));
    // Has to follow ApplyState, which hides the ribbon for each state.
    if (newBadge) newBadge->SetActive(s == ItemLockState::VideoLock && passed);
    if (IsAlwayShowSpeicalEffect) ShowSpeicalEffect();
}

void GUI_BladeItem::OnClickSelected() {
    if (OnSelect) OnSelect(Index);
    ShopUnlock::SelectBlade(Id, Index);
}

void GUI_BladeItem::OnClickWatchVideo() { ShopUnlock::Blade(Id, Index); }

GUI_BladeItem& GUI_BladeItem::Build(GameObject& parent, const char* name) {
    RectTransform& root = CreateElement(parent, name);
    auto* item = root.gameObject().AddComponent<GUI_BladeItem>();
    // Comes before the lines below, which use fullImg and both buttons without a null check.
    BuildShopItemParts(*item, root.gameObject());
    // Blades are long and thin: a taller picture, no skill line.
    item->fullImg->gameObject().GetComponent<RectTransform>()->sizeDelta = {250, 230};
    item->fullImg->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 20};
    item->btnSelect->onClick.AddListener([item] { item->OnClickSelected(); });
    item->btnWatchVideo->onClick.AddListener([item] { item->OnClickWatchVideo(); });
    return *item;
}

}  // namespace reef

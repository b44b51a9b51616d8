/*
 * Fills a shop cell with one fish, its skill text and its lock state. Init stores the item and
 * hands over to ReloadObject, which writes the name, art and texts and ends in CheckUnlockStatus;
 * a bus message enters at that last step. The tooltip is driven from two sides: the info button
 * toggles it, while a reload or a change to the usable state closes it.
 */
#include "ui/menus/GUI_FishItem.h"

#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/ShopUnlock.h"

namespace reef {

using namespace ui;

void GUI_FishItem::Init(const std::string& id, const std::optional<FishShopItem>& fishItem, int index,
                        std::function<void(int)> onSelect) {
    Id = id;
    mFishData = fishItem;
    Index = index;
    OnSelect = std::move(onSelect);
    ReloadObject();
}

void GUI_FishItem::ReloadObject() {
    const FishAsset* asset = GameConfigManager::Instance()->FishAssetsConfig.FindFishAssetById(Id);
    // A fish without an asset entry still gets a readable cell: its id serves as the name and the
    // art keys are empty.
    SetName(asset ? asset->DisplayName : Id);
    if (fullImg) fullImg->artKey = asset ? asset->Img : std::string();
    // The conditional yields a temporary string in both cases, and binding it to a const reference
    // keeps it alive until the method ends.
    const std::string& description = mFishData ? mFishData->Description : std::string();
    if (DescriptionTxt) DescriptionTxt->text = description;
    if (DescriptionTxtTooltip) DescriptionTxtTooltip->text = description;
    // The cell may have been showing another fish with its tooltip open, so each reload starts
    // with it closed.
    if (Tooltip) Tooltip->SetActive(false);
    if (IconFishFragment) IconFishFragment->artKey = asset ? asset->Icon : std::string();
    NameButtonsFor("FishItem");
    if (ButtonTooltip) ButtonTooltip->name = "ButtonTooltip_" + Id;
    CheckUnlockStatus();
}

void GUI_FishItem::CheckUnlockStatus() {
    CountCheck();
    if (!mFishData) return;
    UserDataService* users = UserDataService::GetInstance(false);
    bool unlocked = users && users->IsFishUnlocked(Id);
    bool passed = users && users->IsFishPassProgresison(Id);
    ItemLockState s = FishLockState(mFishData->UnlockType, unlocked, passed);
    // ApplyState shows the usable overlay for a state that is neither lock, so an undefined one is
    // logged and stops here, leaving the cell as it was.
    if (s == ItemLockState::Undefined) {
        Log::Error(text::Format("Undefine Type {0}", static_cast<int>(mFishData->UnlockType)));
        return;
    }
    // Goes first, because it hides the ribbon and dims a locked picture; the steps after it switch
    // the ribbon, heads and glow back on where they apply.
    ApplyState(s, Id == ChoseFish::LastSelectFishAssetID());
    if (s == ItemLockState::ProgressionLock) ShowHeads(HeadProgressOf(Id, ProgressionMapManager::fishType, users));
    // An item the ladder earned and a video now opens is new to the player.
    if (newBadge) newBadge->SetActive(s == ItemLockState::VideoLock && passed);
    if (IsAlwayShowSpeicalEffect) ShowSpeicalEffect();
}

// Called from ApplyState. Hiding the info button alone would leave an open tooltip with no way to
// close it, so unlocking closes the tooltip too.
void GUI_FishItem::ShowLockExtras(bool locked) {
    if (ButtonTooltip) ButtonTooltip->SetActive(locked);
    if (!locked && Tooltip) Tooltip->SetActive(false);
}

void GUI_FishItem::OnClickSelected() {
    // The index is reported before the selection itself; inside the shop this callback stores it
    // in UserDataService::fishAssetIndex.
    if (OnSelect) OnSelect(Index);
    ShopUnlock::SelectFish(Id, Index);
}

void GUI_FishItem::OnClickWatchVideo() { ShopUnlock::Fish(Id, Index); }

void GUI_FishItem::OnClickOnLockItem() {
    if (Tooltip) Tooltip->SetActive(!Tooltip->activeSelf());
}

GUI_FishItem& GUI_FishItem::Build(GameObject& parent, const char* name) {
    RectTransform& root = CreateElement(parent, name);
    auto* item = root.gameObject().AddComponent<GUI_FishItem>();
    BuildShopItemParts(*item, root.gameObject());

    Text& skill = CreateText(root.gameObject(), "DescriptionTxt", "", 21, Color(0.85f, 0.95f, 1), {270, 74}, {0, -82});
    skill.wrap = true;
    skill.raycastTarget = false;
    item->DescriptionTxt = &skill;

    // With a 300 by 410 cell the centre lands at (116, 171), so the 56-unit button keeps 6 units
    // clear of the top and right edges.
    Button& info = menu::IconButton(root.gameObject(), "ButtonTooltip", 56, menu::kBlue, menu::IconInfo,
                                    {kCellSize.x * 0.5f - 34, kCellSize.y * 0.5f - 34});
    info.onClick.AddListener([item] { item->OnClickOnLockItem(); });
    // A pointer extra: the cell shows the skill already, and keys move between the
    // cells' own buttons.
    info.navigable = false;
    item->ButtonTooltip = &info.gameObject();

    Image& tip = CreateImage(root.gameObject(), "Tooltip", Color(0.02f, 0.07f, 0.16f, 0.94f), {280, 250}, {0, 40});
    tip.cornerRadius = 22;
    tip.outlineColor = menu::kYellow.WithAlpha(0.8f);
    tip.outlineWidth = 3;
    menu::Label(tip.gameObject(), "Title", "SKILL", 28, menu::kYellow, {260, 40}, {0, 96});
    Text& tipText = CreateText(tip.gameObject(), "DescriptionTxtTooltip", "", 24, Color::White(), {256, 190}, {0, -16});
    tipText.wrap = true;
    tipText.raycastTarget = false;
    item->DescriptionTxtTooltip = &tipText;
    tip.gameObject().SetActive(false);
    item->Tooltip = &tip.gameObject();

    item->btnSelect->onClick.AddListener([item] { item->OnClickSelected(); });
    item->btnWatchVideo->onClick.AddListener([item] { item->OnClickWatchVideo(); });
    return *item;
}

}  // namespace reef

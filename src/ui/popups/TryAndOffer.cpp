/*
 * Fills one popup for two uses and passes the player's choice to the caller's callbacks.
 * BuildTryAndOffer makes both button groups in the same place, and Show turns on the one for the
 * record's PopupType after looking up the fish's texts and picture. Try and close run their
 * callback and then hide the popup; unlock leaves it open. The banner ad follows the popup's time
 * on screen through OnEndShowing and OnBeginHidding.
 */
#include "ui/popups/TryAndOffer.h"

#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "match/MatchRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/ads/AdsMAXManager.h"
#include "ui/match/MatchUiKit.h"
#include "ui/popups/PopupKit.h"
#include "ui/popups/PopupPortrait.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "TryAndOffer";

void HideSelf() {
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_TryAndOfferHandler);
}
}  // namespace

bool TryAndOffer::Show(const GUIArgs& parameter) {
    const Data* d = GUIArg<Data>(parameter, 0);
    // A copy, since the callbacks in it are used after this call returns. With no record the
    // widgets keep what they last showed, try and close only hide the popup, and unlock does
    // nothing.
    data = d ? std::optional<Data>(*d) : std::nullopt;
    if (data) {
        GameConfigManager* configs = GameConfigManager::Instance();
        // Two lookups: the shop record is found by the fish id, and its AssetId leads to the name
        // and picture. An unknown fish is logged and the popup still opens, with no skill text or
        // picture and the raw id as its name.
        const FishData* fish = configs->FishDataConfig.GetFishShopById(data->FishId);
        if (!fish) Log::Error("[TryAndOffer] No fish " + data->FishId);
        if (passiveSkillText) passiveSkillText->text = fish && fish->ShopData ? fish->ShopData->Description : "";
        const FishAsset* asset = fish ? configs->FishAssetsConfig.FindFishAssetById(fish->AssetId) : nullptr;
        if (fishName) fishName->text = asset && !asset->DisplayName.empty() ? asset->DisplayName : data->FishId;
        if (fishImage) fishImage->artKey = asset ? asset->Img : "";
        bool isTry = data->PopupType == Type::Try;
        if (tryGroup) tryGroup->SetActive(isTry);
        if (offerGroup) offerGroup->SetActive(!isTry);
        if (title) title->text = isTry ? "TRY A NEW HERO!" : "KEEP THIS HERO?";
    }
    return GUIBase::Show(parameter);
}

void TryAndOffer::OnTryClicked() {
    // The callback comes first, so it runs before the popup is told to hide.
    if (data && data->OnTry) data->OnTry();
    HideSelf();
}

void TryAndOffer::OnUnlockClicked() {
    // The popup stays: the caller hides it after a watched video.
    if (data && data->OnUnlock) data->OnUnlock();
}

void TryAndOffer::OnCloseClicked() {
    // The "No, thanks" buttons of both groups land here, so OnClose alone does not tell a refused
    // try from a refused unlock.
    if (data && data->OnClose) data->OnClose();
    HideSelf();
}

void TryAndOffer::OnEndShowing() {
    // Without an ads manager the popup simply runs with no banner.
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->ShowBannerAds();
}

void TryAndOffer::OnBeginHidding() {
    // The counterpart of OnEndShowing: the banner asked for there is taken down as the hide
    // begins.
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->HideBannerAds();
}

namespace {

void BuildTryAndOffer(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<TryAndOffer>();
    GameObject& c = popup::Screen(root, 58, 0.6f);
    // A little over the middle: "No, thanks" stays clear of the banner strip under it.
    Image& panel = popup::Panel(c, {1000, 880}, {0, 10});
    GameObject& p = panel.gameObject();
    Text& title = popup::Ribbon(p, "TRY A NEW HERO!", popup::kOrange, 720, {0, 430});
    // Built 720 wide, the ribbon may grow to 960 for whichever headline Show sets; beyond that the
    // font shrinks, to 56 at the least.
    popup::FitRibbon(title, 960, 56);
    popup::Rays(p, 640, {0, 120}, Color(1, 0.85f, 0.4f, 0.65f));
    Image& fish = CreateImage(p, "Fish", Color::Clear(), {460, 300}, {0, 130});
    fish.raycastTarget = false;
    fish.gameObject().AddComponent<Pulse>()->amount = 0.03f;
    Text& name = hud::Label(p, "Name", "", 58, hud::kYellow, {800, 80}, {0, -50});
    Text& skill = hud::Label(p, "Skill", "", 38, Color(0.85f, 0.95f, 1), {860, 110}, {0, -130});
    skill.bold = false;

    // The two groups share their size and place, so only one may be active at a time or their
    // buttons would overlap.
    GameObject& tryGroup = CreateElement(p, "TryGroup").gameObject();
    RectOf(tryGroup).sizeDelta = {1000, 300};
    RectOf(tryGroup).anchoredPosition = {0, -300};
    Button& tryBtn = popup::CandyButton(tryGroup, "Try", "TRY IT!", popup::kGreen, {480, 140}, {0, 20});
    tryBtn.gameObject().AddComponent<Pulse>();
    tryBtn.onClick.AddListener([view] { view->OnTryClicked(); });
    Button& noTry = CreateButton(tryGroup, "Close", "No, thanks", Color(0, 0, 0, 0.25f), {340, 80}, {0, -105});
    noTry.onClick.AddListener([view] { view->OnCloseClicked(); });

    GameObject& offerGroup = CreateElement(p, "OfferGroup").gameObject();
    RectOf(offerGroup).sizeDelta = {1000, 300};
    RectOf(offerGroup).anchoredPosition = {0, -300};
    Button& unlock = popup::CandyButton(offerGroup, "Unlock", "UNLOCK", popup::kGreen, {520, 140}, {0, 20}, true);
    unlock.gameObject().AddComponent<Pulse>();
    unlock.onClick.AddListener([view] { view->OnUnlockClicked(); });
    Button& noOffer = CreateButton(offerGroup, "Close", "No, thanks", Color(0, 0, 0, 0.25f), {340, 80}, {0, -105});
    noOffer.onClick.AddListener([view] { view->OnCloseClicked(); });
    offerGroup.SetActive(false);

    view->fishImage = &fish;
    view->fishName = &name;
    view->passiveSkillText = &skill;
    view->title = &title;
    view->tryGroup = &tryGroup;
    view->offerGroup = &offerGroup;
    // Upright, the 1000 x 880 panel grows by min(1020 / 1000, 1520 / 880) = 1.02, bound by the
    // width.
    popup::PortraitPopup(c, "Panel");
}

}  // namespace

void RegisterTryAndOfferScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildTryAndOffer(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_TryAndOfferHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<TryAndOfferHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef

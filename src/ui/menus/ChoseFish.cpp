/*
 * Drives the home menu and the shop that shares its screen. The chosen fish and blade live as two
 * indices in UserDataService; the arrows, the shop and the play button meet there, and
 * RefreshPreview turns the indices into ids, texts, the rendered preview and the two playable
 * flags. Show must therefore settle the indices before it draws. A shop message redraws the
 * badges, the preview and the unlock offer, and OnPlayClicked starts a match only when both flags
 * hold. Update moves the preview between its two places.
 */
#include "ui/menus/ChoseFish.h"

#include <algorithm>
#include <cmath>

#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "persistence/UserDataService.h"
#include "persistence/WebCommunication.h"
#include "persistence/session/GameSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/ads/AdsMAXManager.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/menus/GUI_BladeItem.h"
#include "ui/menus/GUI_FishItem.h"
#include "ui/menus/GUI_ShopController.h"
#include "ui/menus/IMenuFlow.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuScreens.h"
#include "ui/menus/NotificationIcon.h"
#include "ui/menus/PlayerNameText.h"
#include "ui/menus/ShopItemState.h"
#include "ui/menus/ShopUnlock.h"
#include "ui/preview/FishRenderTexture.h"

namespace reef {

namespace {
// The id getters return references, so an index outside its table needs a string that outlives the
// call.
const std::string kNone;

UserData* Record() {
    UserDataService* users = UserDataService::GetInstance(false);
    return users ? users->userData() : nullptr;
}

// Where the preview stands in each view (canvas units from the centre) and its size.
constexpr Vector2 kPreviewHome{0, 30}, kPreviewShop{640, 40};
constexpr float kPreviewHomeSize = 1, kPreviewShopSize = 0.78f;
}  // namespace

// Seeded from the player's record the first time it is asked for while still empty; after that
// RefreshPreview keeps it equal to the id on screen.
const std::string& ChoseFish::LastSelectFishAssetID() {
    if (lastSelectFishId.empty())
        if (UserData* r = Record()) lastSelectFishId = r->FishIdSelected;
    return lastSelectFishId;
}

const std::string& ChoseFish::LastSelectBladeAssetID() {
    if (lastSelectBladeId.empty())
        if (UserData* r = Record()) lastSelectBladeId = r->BladeIdSelected;
    return lastSelectBladeId;
}

// The index is static and can outlast the table it was chosen from, so it is checked on every
// read; outside the table the id is empty.
const std::string& ChoseFish::shownFishId() const {
    int i = UserDataService::fishAssetIndex;
    return i >= 0 && i < static_cast<int>(fishDataList.size()) ? fishDataList[static_cast<size_t>(i)].Id : kNone;
}

const std::string& ChoseFish::shownBladeId() const {
    int i = UserDataService::bladeAssetIndex;
    return i >= 0 && i < static_cast<int>(bladeDataList.size()) ? bladeDataList[static_cast<size_t>(i)].Id : kNone;
}

// A locked fish alone gives "Fish you pick is locked.", both give "Fish and Horn you pick is
// locked." With both playable no item is named, and ShowNotice keeps the panel hidden in that
// case.
std::string ChoseFish::UnlockNotice(bool fishPlayable, bool bladePlayable) {
    std::string text;
    if (!fishPlayable) text += "Fish";
    if (!fishPlayable && !bladePlayable) text += " and ";
    if (!bladePlayable) text += "Horn";
    return text + " you pick is locked.  Unlock or play with basic set.";
}

// ---- showing -------------------------------------------------------------------------

bool ChoseFish::Show(const GUIArgs& parameter) {
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    fishDataList = tables.FishDatas;
    bladeDataList = tables.BladeDatas;
    const bool* openShop = GUIArg<bool>(parameter, 0);

    // An id that is no longer in the table falls back to entry 0. If an id appears twice, the
    // later entry wins because the loop does not stop at a match.
    int fishIndex = 0;
    for (size_t i = 0; i < fishDataList.size(); ++i)
        if (fishDataList[i].Id == LastSelectFishAssetID()) fishIndex = static_cast<int>(i);
    UserDataService::fishAssetIndex = fishIndex;
    for (size_t i = 0; i < bladeDataList.size(); ++i)
        if (bladeDataList[i].Id == LastSelectBladeAssetID()) UserDataService::bladeAssetIndex = static_cast<int>(i);
    // An index left from another table (content changed) must still point at a blade.
    if (UserDataService::bladeAssetIndex >= static_cast<int>(bladeDataList.size())) UserDataService::bladeAssetIndex = 0;

    UserData* record = Record();
    if (MapButton) MapButton->gameObject().SetActive(record && record->IsActiveMapOcean);
    // A stored name is shown only as clean text (it may come from an old or edited record).
    if (YourNameInput) YourNameInput->SetText(PlayerNameText::Clean(record ? record->PlayerName : std::string()));

    // Runs after the indices are settled and before RefreshPreview, which reads the same indices.
    if (shopController) shopController->Init();
    if (PopupUnlock) PopupUnlock->SetActive(false);
    RefreshPreview();
    if (AudioController* audio = AudioController::GetInstance(false)) audio->PlayBgMusic(SoundName::BgMusic);
    // Both web buttons start hidden; ShowWebExtras, called next, brings them back only when the
    // host offers the feature, so this order matters.
    if (btnCreateShortcut) btnCreateShortcut->gameObject().SetActive(false);
    if (btnInviteFriend) btnInviteFriend->gameObject().SetActive(false);
    ShowWebExtras();
    // The stored progression index counts from zero and the label from one: index 0, or no record
    // at all, shows "1".
    if (txtRank) txtRank->text = text::Format("{0}", (record ? record->CurrentIndexProgression : 0) + 1);

    RefreshBadges();
    CheckItemCanUnlock();
    // A missing argument leaves openShop null and gives the home view. The -1 opens the shop
    // without forcing a tab.
    if (openShop && *openShop) OnClickOpenShop(-1);
    else SetView(false);
    // Straight to its place: the glide is for switching views on screen.
    if (previewHolder) {
        previewHolder->anchoredPosition = shopShown_ ? kPreviewShop : kPreviewHome;
        float s = shopShown_ ? kPreviewShopSize : kPreviewHomeSize;
        previewHolder->gameObject().localScale = Vector3(s, s, 1);
    }

    // The flag keeps a second Show without a Hide between from subscribing twice. When there is no
    // bus yet it stays false, so the next Show tries again.
    if (!subscribed_) {
        if (MessageBus* bus = MessageBus::GetInstance(false)) {
            bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(this, &ChoseFish::OnUpdateShopItem));
            subscribed_ = true;
        }
    }
    // Allows one rating check per showing; OnEndShowing sets it back to true.
    ratingAsked_ = false;
    // A player who just opened the oceans is walked through them once.
    if (record && record->IsActiveMapOcean && IsOceanTutorialDone && !IsOceanTutorialDone())
        OpenOtherScreen(GUIName::GUI_MapOceanHandler, {0}, "ocean selection");
    return GUIBase::Show(parameter);
}

void ChoseFish::Hide(const GUIArgs& parameter) {
    // Unsubscribes with the same object and method that Show bound. The flag is cleared even if
    // the bus is already gone, so a later Show subscribes afresh.
    if (subscribed_) {
        if (MessageBus* bus = MessageBus::GetInstance(false))
            bus->Unsubscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(this, &ChoseFish::OnUpdateShopItem));
        subscribed_ = false;
    }
    GUIBase::Hide(parameter);
}

// In the web-host flow the player's name is the social network's (when it has one) and
// cannot be edited; the host's shortcut and invitation are offered when it has them.
void ChoseFish::ShowWebExtras() {
    // Null outside the web flow. The name field and its icon are still set in that case, so the
    // field is editable and shows the pencil, and only then does the method leave.
    WebCommunication* web = WebCommunication::InWebFlow();
    if (YourNameInput) {
        YourNameInput->readOnly = web != nullptr;
        // A lock where the pencil was: the name is the host's, not for editing here.
        if (GameObject* pencil = YourNameInput->gameObject().Find("Pencil"))
            if (auto* icon = pencil->GetComponent<ui::Image>()) icon->art = web ? menu::IconLock : menu::IconPencil;
    }
    if (!web) return;
    // The name comes from outside the game: it is shown only as clean text.
    std::string hostName = PlayerNameText::Clean(web->GetFacebookName());
    // An empty host name leaves the stored name that Show has already put in the field.
    if (YourNameInput && !hostName.empty()) YourNameInput->SetText(hostName);
    if (btnInviteFriend) {
        btnInviteFriend->gameObject().SetActive(web->CanInviteFriend());
        // This runs at every Show, so old listeners go first; otherwise the second showing would
        // send two invitations for one click.
        btnInviteFriend->onClick.RemoveAllListeners();
        btnInviteFriend->onClick.AddListener([] {
            if (WebCommunication* host = WebCommunication::InWebFlow()) host->InviteFriend([](bool) {});
        });
    }
    if (btnCreateShortcut) {
        btnCreateShortcut->gameObject().SetActive(web->CanCreateShortcut());
        btnCreateShortcut->onClick.RemoveAllListeners();
        ui::Button* shortcut = btnCreateShortcut;
        // The host may answer after this screen is gone. The callback holds only a weak reference
        // to alive_ and touches the raw button pointer only while that token still exists.
        std::weak_ptr<bool> alive = alive_;
        btnCreateShortcut->onClick.AddListener([shortcut, alive] {
            WebCommunication* host = WebCommunication::InWebFlow();
            if (!host) return;
            host->CreateShortcut([shortcut, alive] {
                if (alive.lock()) shortcut->gameObject().SetActive(false);
            });
        });
    }
}

void ChoseFish::OnEndShowing() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->ShowBannerAds();
    if (ratingAsked_) return;
    // Set before the branches below, so whichever one is taken, another OnEndShowing in the same
    // showing asks nothing more.
    ratingAsked_ = true;
    // The web host has no store page to rate: a due rating offers the messenger bot.
    if (WebCommunication* web = WebCommunication::InWebFlow()) {
        if (IsRatingDue && IsRatingDue()) {
            Log::Info("call SubcribeBot");
            web->SubcribeBot();
        }
        return;
    }
    if (!GameSession::Instance().FirebaseRemoteConfig.EnableRating) return;
    if (!IsRatingDue) {
        Log::Info("[ChoseFish] No rating rule in the game yet; no rating request");
        return;
    }
    if (IsRatingDue()) OpenOtherScreen(GUIName::GUI_RatingHandler, {}, "rating");
}

void ChoseFish::OnBeginHidding() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->HideBannerAds();
}

// Back leaves the shop for the home view; on the home view it does nothing.
void ChoseFish::OnBackKeyAndroid() {
    if (shopShown_) OnClickCloseShop();
}

// ---- the preview and the notices -------------------------------------------------------

void ChoseFish::RefreshPreview() {
    // Both ids are read from the indices first, because the render, the asset lookups and the
    // labels below all use them.
    lastSelectBladeId = shownBladeId();
    lastSelectFishId = shownFishId();
    if (FishRender) FishRender->Init(lastSelectFishId, lastSelectBladeId);
    if (FishRenderImg) FishRenderImg->gameObject().SetActive(true);
    const FishAssetsConfig& assets = GameConfigManager::Instance()->FishAssetsConfig;
    const FishAsset* fish = assets.FindFishAssetById(lastSelectFishId);
    const BladeAsset* blade = assets.FindBladeAssetById(lastSelectBladeId);
    // An id without an asset entry is shown as the raw id instead of a blank label.
    if (fishNameText) fishNameText->text = fish ? fish->DisplayName : lastSelectFishId;
    if (bladeNameText) bladeNameText->text = blade ? blade->DisplayName : lastSelectBladeId;
    if (skillText) {
        int i = UserDataService::fishAssetIndex;
        const FishData* data = i >= 0 && i < static_cast<int>(fishDataList.size()) ? &fishDataList[static_cast<size_t>(i)] : nullptr;
        skillText->text = data && data->ShopData ? data->ShopData->Description : std::string();
    }
    // Must come before the notice text, which reads the two playable flags set here.
    RefreshLocks();
    if (PopupUnlockText) PopupUnlockText->text = UnlockNotice(isFishPlayable, isBladePlayable);
    // Each refresh closes the notice, so a caller that wants it on screen must open it afterwards,
    // as StepFish does through ShowNotice.
    if (PopupUnlock) PopupUnlock->SetActive(false);
}

void ChoseFish::RefreshLocks() {
    // A choice counts as playable when the player may use it: the arrows also reach
    // locked fish and blades, which must not go into a match unearned.
    const UserDataService* users = UserDataService::GetInstance(false);
    int fi = UserDataService::fishAssetIndex, bi = UserDataService::bladeAssetIndex;
    // An index outside its table, as with an empty table, counts as usable: no lock panel is drawn
    // and play is not held back for it.
    ItemLockState fishState = fi >= 0 && fi < static_cast<int>(fishDataList.size())
                                  ? StateOf(fishDataList[static_cast<size_t>(fi)], users)
                                  : ItemLockState::Usable;
    ItemLockState bladeState = bi >= 0 && bi < static_cast<int>(bladeDataList.size())
                                   ? StateOf(bladeDataList[static_cast<size_t>(bi)], users)
                                   : ItemLockState::Usable;
    isFishPlayable = fishState == ItemLockState::Usable;
    isBladePlayable = bladeState == ItemLockState::Usable;
    // One routine draws both lock panels: the panel shows for any state but Usable, and the video
    // button only for VideoLock. The label is optional, so the visibility is set before the early
    // return.
    auto show = [&](GameObject* panel, ui::Text* label, ui::Button* video, ItemLockState s, const std::string& id,
                    const char* kind, Vector2 besideVideo, Vector2 alone) {
        if (panel) panel->SetActive(s != ItemLockState::Usable);
        if (video) video->gameObject().SetActive(s == ItemLockState::VideoLock);
        if (!label) return;
        // With no video to offer the heads sit in the middle of the panel.
        if (auto* rt = label->gameObject().GetComponent<ui::RectTransform>())
            rt->anchoredPosition = s == ItemLockState::VideoLock ? besideVideo : alone;
        if (s == ItemLockState::ProgressionLock) {
            HeadProgress heads = HeadProgressOf(id, kind, users);
            // With 3 of 5 heads collected the label reads "3 / 5 heads". A requirement of zero
            // gives no useful fraction, so the general hint is shown instead.
            label->text = heads.required > 0 ? text::Format("{0} / {1} heads", heads.collected, heads.required)
                                             : std::string("Earn it on the map");
        } else {
            label->text = "LOCKED";
        }
    };
    // The last two pairs are the label's places with and without the video button: the fish label
    // shifts by 36 units vertically, the blade label by 170 horizontally.
    show(fishLock, fishLockText, fishVideoButton, fishState, shownFishId(), ProgressionMapManager::fishType, {40, 36}, {40, 0});
    show(bladeLock, bladeLockText, bladeVideoButton, bladeState, shownBladeId(), ProgressionMapManager::bladeType,
         {-140, 0}, {30, 0});
}

void ChoseFish::ShowNotice() {
    if (PopupUnlockText) PopupUnlockText->text = UnlockNotice(isFishPlayable, isBladePlayable);
    if (PopupUnlock) PopupUnlock->SetActive(!isFishPlayable || !isBladePlayable);
}

// An item counts when it is free or unlocked, and once even if both hold. Without the user service
// only the free ones count.
void ChoseFish::RefreshBadges() {
    const UserDataService* users = UserDataService::GetInstance(false);
    countListFishPlayable = 0;
    for (const FishData& f : fishDataList)
        if ((f.ShopData && f.ShopData->UnlockType == FishUnlockType::Free) || (users && users->IsFishUnlocked(f.Id)))
            ++countListFishPlayable;
    countListBladePlayable = 0;
    for (const BladeData& b : bladeDataList)
        if ((b.ShopData && b.ShopData->UnlockType == BladeUnlockType::Free) || (users && users->IsBladeUnlocked(b.Id)))
            ++countListBladePlayable;
    if (fishNoti) fishNoti->Init(countListFishPlayable);
    if (bladeNoti) bladeNoti->Init(countListBladePlayable);
}

void ChoseFish::StepFish(int by) {
    int n = static_cast<int>(fishDataList.size());
    if (n == 0) return;
    // Wraps both ways. With five fish, stepping -1 from index 0 gives (-1 % 5 + 5) % 5 = 4, and +1
    // from 4 gives 0; the extra n is needed because % keeps the negative sign.
    UserDataService::fishAssetIndex = ((UserDataService::fishAssetIndex + by) % n + n) % n;
    RefreshPreview();
    ShowNotice();
}

void ChoseFish::StepBlade(int by) {
    int n = static_cast<int>(bladeDataList.size());
    if (n == 0) return;
    UserDataService::bladeAssetIndex = ((UserDataService::bladeAssetIndex + by) % n + n) % n;
    RefreshPreview();
    ShowNotice();
}

// An unlock can change the counts, the locks on the current pair and the item on offer, so all
// three are worked out again. The preview refresh also closes an open notice.
void ChoseFish::OnUpdateShopItem(const Message&) {
    RefreshBadges();
    RefreshPreview();
    CheckItemCanUnlock();
}

// ---- the buttons -----------------------------------------------------------------------

void ChoseFish::OnPlayClicked() {
    // Recomputes the playable flags from the current indices and unlocks, so the check below does
    // not rely on flags from an earlier refresh.
    RefreshPreview();
    if (!isFishPlayable || !isBladePlayable) {
        // Never into a match with an item the player has not earned: back to the basic
        // set, and the notice says so.
        OpenCheckUnlockPopup();
        return;
    }
    std::string name = PlayerNameText::ForPlay(YourNameInput ? YourNameInput->text() : std::string());
    // The field is given the name that is sent to the match, so the player sees any change ForPlay
    // made to it.
    if (YourNameInput) YourNameInput->SetText(name);
    UserDataService* users = UserDataService::GetInstance(false);
    std::string map = users ? users->GetMapIdSelected() : std::string();
    IMenuFlow* flow = IMenuFlow::Current();
    if (!flow) {
        Log::Error("[ChoseFish] No game flow to start a match with");
        return;
    }
    flow->PlayGame(name, shownFishId(), shownBladeId(), map);
}

void ChoseFish::OnNameEdited(const std::string& text) {
    std::string clean = PlayerNameText::Clean(text);
    // Written back only when cleaning changed something, so a text that is already clean is not
    // set again on every edit.
    if (YourNameInput && clean != text) YourNameInput->SetText(clean);
}

// Neither view is deactivated; they trade places by alpha. The hidden one must also stop blocking
// raycasts, or it would catch the clicks meant for the view on screen.
void ChoseFish::SetView(bool shop) {
    shopShown_ = shop;
    if (ChoseFishCanvas) {
        ChoseFishCanvas->alpha = shop ? 0.0f : 1.0f;
        ChoseFishCanvas->interactable = ChoseFishCanvas->blocksRaycasts = !shop;
    }
    if (ShopCanvas) {
        ShopCanvas->alpha = shop ? 1.0f : 0.0f;
        ShopCanvas->interactable = ShopCanvas->blocksRaycasts = shop;
    }
    // The keyboard starts again from the view's first control.
    if (ui::UiSystem* ui = ui::UiSystem::Find(gameObject().engine())) ui->SetSelected(nullptr);
}

void ChoseFish::OnClickOpenShop(int ForceTabOpen) {
    // The arrows may have moved the choice since the cells were drawn.
    if (shopController && shopShown_ == false && gameObject().activeInHierarchy()) shopController->Init();
    SetView(true);
    // A negative tab leaves the shop on whatever tab it has. The forced tab is opened last, after
    // Init and the change of view.
    if (ForceTabOpen >= 0 && shopController) shopController->OpenShop(ForceTabOpen);
}

void ChoseFish::OnClickCloseShop() { SetView(false); }

// Unlocks the fish on show: the id and the index come from the same static value, so they name the
// same table entry.
void ChoseFish::OnClickFishWatchVideo() {
    int index = UserDataService::fishAssetIndex;
    ShopUnlock::Fish(shownFishId(), index);
}

void ChoseFish::OnClickBladeWatchVideo() {
    int index = UserDataService::bladeAssetIndex;
    ShopUnlock::Blade(shownBladeId(), index);
}

void ChoseFish::OnMapOceanClicked() { OpenOtherScreen(GUIName::GUI_MapOceanHandler, {0}, "ocean selection"); }

void ChoseFish::OnSettingClicked() {
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->ShowGUI(GUIName::GUI_SettingsHandler, {});
}

// Picks at most one item to offer, in a fixed order: a fish passed on the map but not yet
// unlocked, a fish with a video unlock, then the same two steps for blades. A blade is looked for
// only when no fish was found, and the panel hides when there is nothing to offer.
void ChoseFish::CheckItemCanUnlock() {
    const UserDataService* users = UserDataService::GetInstance(false);
    const UserData* record = users ? users->userData() : nullptr;
    auto fishIndexOf = [&](const std::string& id) {
        for (size_t i = 0; i < fishDataList.size(); ++i)
            if (fishDataList[i].Id == id) return static_cast<int>(i);
        return -1;
    };
    auto bladeIndexOf = [&](const std::string& id) {
        for (size_t i = 0; i < bladeDataList.size(); ++i)
            if (bladeDataList[i].Id == id) return static_cast<int>(i);
        return -1;
    };
    int fish = -1, blade = -1;
    if (record)
        for (const std::string& id : record->listFishPassProgression)
            if (!users->IsFishUnlocked(id) && (fish = fishIndexOf(id)) >= 0) break;
    if (fish < 0)
        for (size_t i = 0; i < fishDataList.size() && fish < 0; ++i)
            if (fishDataList[i].ShopData && fishDataList[i].ShopData->UnlockType == FishUnlockType::VideoReward &&
                !(users && users->IsFishUnlocked(fishDataList[i].Id)))
                fish = static_cast<int>(i);
    if (fish < 0 && record)
        for (const std::string& id : record->listBladePassProgression)
            if (!users->IsBladeUnlocked(id) && (blade = bladeIndexOf(id)) >= 0) break;
    if (fish < 0 && blade < 0)
        for (size_t i = 0; i < bladeDataList.size() && blade < 0; ++i)
            if (bladeDataList[i].ShopData && bladeDataList[i].ShopData->UnlockType == BladeUnlockType::VideoReward &&
                !(users && users->IsBladeUnlocked(bladeDataList[i].Id)))
                blade = static_cast<int>(i);

    // The fish card and the blade card share one panel, and the fish has priority, so the two are
    // never switched on together.
    if (fishCanUnlock) fishCanUnlock->gameObject().SetActive(fish >= 0);
    if (bladeCanUnlock) bladeCanUnlock->gameObject().SetActive(fish < 0 && blade >= 0);
    if (canUnlockPanel) canUnlockPanel->SetActive(fish >= 0 || blade >= 0);
    if (fish >= 0 && fishCanUnlock) {
        const FishData& f = fishDataList[static_cast<size_t>(fish)];
        // The index passed is the position in the full table, not a position among the items that
        // can be unlocked.
        fishCanUnlock->Init(f.Id, f.ShopData, fish, nullptr);
        fishCanUnlock->ShowSpeicalEffect();
    } else if (blade >= 0 && bladeCanUnlock) {
        const BladeData& b = bladeDataList[static_cast<size_t>(blade)];
        bladeCanUnlock->Init(b.Id, b.ShopData, blade, nullptr);
        bladeCanUnlock->ShowSpeicalEffect();
    }
}

void ChoseFish::OpenCheckUnlockPopup() {
    // Index 0 is the basic item. Only the locked half of the pair is put back, so a playable blade
    // stays chosen when just the fish was locked.
    if (!isFishPlayable) UserDataService::fishAssetIndex = 0;
    if (!isBladePlayable) UserDataService::bladeAssetIndex = 0;
    // Saved because RefreshPreview works the flags out again for the basic set. It also closes the
    // notice, so the text and the panel are set after it.
    bool fishWas = isFishPlayable, bladeWas = isBladePlayable;
    RefreshPreview();
    // The notice names what was locked, not what the basic set is.
    if (PopupUnlockText) PopupUnlockText->text = UnlockNotice(fishWas, bladeWas);
    if (PopupUnlock) PopupUnlock->SetActive(true);
}

// ---- motion ----------------------------------------------------------------------------

void ChoseFish::Update() {
    GUIBase::Update();
    if (!previewHolder) return;
    // The preview glides to its place in the view shown.
    Vector2 target = shopShown_ ? kPreviewShop : kPreviewHome;
    float size = shopShown_ ? kPreviewShopSize : kPreviewHomeSize;
    // The exponential makes the glide take the same time at any frame rate: a 1/60 s frame covers
    // about 15% of the remaining way, so the first step of 640 units is about 98. Unscaled time
    // keeps it moving while game time is paused.
    float k = 1 - std::exp(-Time::unscaledDeltaTime() * 10);
    previewHolder->anchoredPosition = Vector2::Lerp(previewHolder->anchoredPosition, target, k);
    Vector3& scale = previewHolder->gameObject().localScale;
    // Only x is eased and then copied to y, so the preview keeps its proportions.
    float s = scale.x + (size - scale.x) * k;
    scale = Vector3(s, s, 1);
}

}  // namespace reef

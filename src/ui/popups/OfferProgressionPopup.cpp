/*
 * Offers the item the player's progression has reached and unlocks it once a video was watched.
 * Show keeps the caller's record, and RefreshData reads the progression to fill the widgets and
 * set getShopItem, which the later steps test. A tap on claim goes through the ads manager and
 * comes back in OnVideo, which unlocks, saves, hides the popup and tells the caller. The picture
 * follows the user record while the unlock uses the caller's Id, so both must name the same item.
 */
#include "ui/popups/OfferProgressionPopup.h"

#include <cctype>

#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "match/MatchRules.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/ads/AdsMAXManager.h"
#include "services/analytics/AnalyticService.h"
#include "services/audio/AudioController.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/match/MatchUiKit.h"
#include "ui/popups/PopupKit.h"
#include "ui/popups/PopupPortrait.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "OfferProgressionPopup";

// Null when there is no user service or it holds no data yet, so callers check before reading.
UserData* Record() {
    UserDataService* users = MatchRules::FindUserService();
    return users ? users->userData() : nullptr;
}

void HideSelf() {
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_OfferProgressionHandler);
}
}  // namespace

// A map falls to the default, but OnClickAdsReward turns it away before it asks for a placement.
const char* OfferProgressionPopup::PlacementFor(ShopItemType type) {
    switch (type) {
        case ShopItemType::Fish: return "Unlock_Fish";
        case ShopItemType::Blade: return "Unlock_Blade";
        default: return "Unknow";
    }
}

// Copies the caller's record, or clears the old one when no argument came, so an earlier offer
// can't linger. Clearing asking_ keeps a video request left unanswered by an earlier showing from
// blocking the claim button. The widgets are filled before the base class shows the popup.
bool OfferProgressionPopup::Show(const GUIArgs& parameter) {
    const Data* d = GUIArg<Data>(parameter, 0);
    data = d ? std::optional<Data>(*d) : std::nullopt;
    asking_ = false;
    RefreshData();
    return GUIBase::Show(parameter);
}

void OfferProgressionPopup::RefreshData() {
    // Emptied first and set again only when the item is found with shop data; while it is empty, a
    // tap on claim does nothing.
    getShopItem.reset();
    if (!data) {
        Log::Error("data is null");
        if (btnClaim) btnClaim->interactable = false;
        return;
    }
    UserData* record = Record();
    GameConfigManager* configs = GameConfigManager::Instance();
    const std::string type = record ? record->CurrentTypeProgression : "";
    const std::string id = record ? record->CurrentIDProgression : data->Id;
    std::string img, headline, description;
    if (type == ProgressionMapManager::fishType) {
        const FishData* fish = configs->FishDataConfig.GetFishShopById(id);
        if (fish && fish->ShopData) {
            getShopItem = ShopItemType::Fish;
            description = fish->ShopData->Description;
            if (const FishAsset* a = configs->FishAssetsConfig.FindFishAssetById(fish->AssetId)) img = a->Img;
        }
        headline = "New Hero Unlocked!";
    } else if (type == ProgressionMapManager::bladeType) {
        const BladeData* blade = configs->FishDataConfig.GetBladeShopById(id);
        if (blade && blade->ShopData) {
            getShopItem = ShopItemType::Blade;
            if (const BladeAsset* a = configs->FishAssetsConfig.FindBladeAssetById(blade->AssetId)) img = a->Img;
        }
        headline = "New Glove Unlocked!";
    } else if (type == ProgressionMapManager::mapType) {
        const MapData* map = configs->FishDataConfig.GetMapById(id);
        if (map && map->ShopData) {
            getShopItem = ShopItemType::Map;
            if (const MapAsset* a = configs->FishAssetsConfig.FindMapAssetById(map->AssetId)) img = a->Img;
        }
        headline = "Unlock new map";
    } else {
        Log::Error("Undefine type:" + type);
        if (btnClaim) btnClaim->interactable = false;
        return;
    }
    if (getShopItem) {
        // Only a fish or a blade is unlocked by the video; an ocean opens from the map.
        if (btnClaim) btnClaim->interactable = *getShopItem != ShopItemType::Map;
        if (imgProgress) imgProgress->artKey = img;
        if (txtUnlocked) txtUnlocked->text = headline;
        if (txtDescription) txtDescription->text = description;
    }
    // Starts the sparkle timer over, so the first burst comes a full TimeIntervalEffect after the
    // refresh.
    cooldownEffect = 0;
}

void OfferProgressionPopup::OnClickAdsReward() {
    // asking_ holds from the request until OnVideo answers, so a second tap can't ask for another
    // video meanwhile.
    if (!getShopItem || asking_) return;
    if (*getShopItem != ShopItemType::Fish && *getShopItem != ShopItemType::Blade) {
        // Nothing a video could unlock: no video, and no success to report.
        Log::Warning("[OfferProgression] No video unlocks an item of this kind");
        return;
    }
    AnalyticService::LogEvent("af_rewarded_ad_eligible", {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>();
    if (!ads) return;
    // Set before the call: should the manager answer within it, OnVideo's reset would otherwise be
    // overwritten and the button would stay blocked.
    asking_ = true;
    ads->ShowRewardVideoAds(PlacementFor(*getShopItem), [this](bool ok) { OnVideo(ok); });
}

// A failed video only clears asking_, so the popup stays up and the player can try again. The
// record and the item are tested anew because the popup may have been refreshed while the video
// ran.
void OfferProgressionPopup::OnVideo(bool isSuccess) {
    asking_ = false;
    if (!isSuccess || !data || !getShopItem) return;
    UserDataService* users = MatchRules::FindUserService();
    UserData* record = Record();
    if (!users || !record) return;
    if (*getShopItem == ShopItemType::Fish) {
        users->UnlockFish(data->Id);
        record->FishIdSelected = data->Id;
        users->Save(true);
    } else {
        users->UnlockBlade(data->Id);
        record->BladeIdSelected = data->Id;
        users->Save(false);
    }
    if (AudioController* audio = MatchRules::FindExisting<AudioController>()) audio->PlaySFX("win");
    HideSelf();
    // Logged before the caller's callback runs, so the event describes the progression as it stood
    // for this offer even if the callback moves it on.
    OnClickVideoAdsEvent();
    if (data->ActionFinishWatchVideo) data->ActionFinishWatchVideo();
}

// Only tells the caller; unlike the path after a video, it doesn't hide the popup itself.
void OfferProgressionPopup::OnClickClose() {
    if (data && data->ActionClose) data->ActionClose();
}

// OnVideo calls this after the unlock, so the event counts rewarded videos and not taps on claim.
// The level is sent counting from one: index 0 is reported as "1". An unknown progression type
// sends nothing.
void OfferProgressionPopup::OnClickVideoAdsEvent() {
    UserData* record = Record();
    if (!record) return;
    const std::string& type = record->CurrentTypeProgression;
    std::string source = type == ProgressionMapManager::fishType    ? "Unlock_Fish"
                         : type == ProgressionMapManager::bladeType ? "Unlock_Blade"
                         : type == ProgressionMapManager::mapType   ? "Unlock_Ocean"
                                                                    : "";
    if (source.empty()) return;
    AnalyticService::LogEvent("progress_videoads_click",
                              {{"level_id", std::to_string(record->CurrentIndexProgression + 1)}, {"reward_source", source}},
                              ANALYTIC_MODULE::FIREBASE);
}

void OfferProgressionPopup::Update() {
    GUIBase::Update();
    cooldownEffect += Time::unscaledDeltaTime();
    if (cooldownEffect >= TimeIntervalEffect) {
        // Taking off one interval instead of setting zero keeps the remainder, so the bursts don't
        // drift: 1.02 goes on from 0.02. After a long frame that leaves 3.5, this and the next two
        // frames each start a burst before the timer is below 1 again.
        cooldownEffect -= TimeIntervalEffect;
        if (particleEffect) particleEffect->Play();
    }
}

namespace {

void BuildOfferProgression(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<OfferProgressionPopup>();
    GameObject& c = popup::Screen(root, 62, 0.65f);
    Image& panel = popup::Panel(c, {960, 860}, {0, -10});
    GameObject& p = panel.gameObject();
    Text& head = popup::Ribbon(p, "New Hero Unlocked!", popup::kGreen, 760, {0, 420});
    // RefreshData may put a longer headline here: the ribbon can grow from 760 to 920, and past
    // that the title shrinks, down to size 56.
    popup::FitRibbon(head, 920, 56);
    popup::Rays(p, 700, {0, 110}, Color(1, 0.9f, 0.4f, 0.75f));
    auto* burst = CreateElement(p, "Sparkles").gameObject().AddComponent<SparkBurst>();
    RectOf(burst->gameObject()).sizeDelta = {560, 560};
    RectOf(burst->gameObject()).anchoredPosition = {0, 110};
    // Shorter than the default one second between bursts, so one fades out before the next begins.
    burst->seconds = 0.9f;
    burst->sparks = 18;
    Image& item = CreateImage(p, "Item", Color::Clear(), {440, 300}, {0, 110});
    item.raycastTarget = false;
    item.gameObject().AddComponent<Pulse>()->amount = 0.04f;
    Text& desc = hud::Label(p, "Description", "", 38, Color(0.85f, 0.95f, 1), {860, 110}, {0, -110});
    desc.bold = false;
    Button& claim = popup::CandyButton(p, "Claim", "CLAIM", popup::kGreen, {520, 140}, {0, -260}, true);
    claim.gameObject().AddComponent<Pulse>();
    // The raw pointer holds because the view sits on the root, above the button that keeps this
    // callback.
    claim.onClick.AddListener([view] { view->OnClickAdsReward(); });
    Button& close = CreateButton(p, "Close", "Later", Color(0, 0, 0, 0.25f), {300, 80}, {0, -385});
    close.onClick.AddListener([view] { view->OnClickClose(); });

    // RefreshData and Update reach the widgets through these pointers and skip those that are
    // null, so one left unset here would just stay unchanged on screen.
    view->txtUnlocked = &head;
    view->imgProgress = &item;
    view->txtDescription = &desc;
    view->btnClaim = &claim;
    view->particleEffect = burst;
    popup::PortraitPopup(c, "Panel");
}

}  // namespace

void RegisterOfferProgressionScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildOfferProgression(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_OfferProgressionHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<OfferProgressionHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef

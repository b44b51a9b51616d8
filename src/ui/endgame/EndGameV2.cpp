/*
 * Drives the end screen from Show to Hide. Show fills in the result, decides what the progression
 * panel displays and, for a full panel, starts ICollectFishHead, which moves heads from the blade
 * into flying_. Update carries them to the bar and reports each landing to OnHeadArrived; the last
 * one leads to OnCompleteAnimHead, which settles the bar on the stored count, opens the offer if
 * the target is met and frees the buttons. The flight is display alone: it reads the user record
 * and doesn't write to it. isDoubleReward is true when there is no doubling to offer, whether used
 * up or unavailable.
 */
#include "ui/endgame/EndGameV2.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "match/MatchRules.h"
#include "match/PlayerController.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/ads/AdsMAXManager.h"
#include "services/audio/AudioController.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/PopupKit.h"

namespace reef {

namespace {
// Null when there is no user service, so callers check the result before reading it. The record
// belongs to the service and is fetched anew in each method instead of being kept.
UserData* Record() {
    UserDataService* users = MatchRules::FindUserService();
    return users ? users->userData() : nullptr;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Sound(std::string_view name) {
    if (AudioController* audio = MatchRules::FindExisting<AudioController>()) audio->PlaySFX(name);
}

// Slow start, fast finish: at half time the result is 0.0625, so a head has covered about 6% of
// its way and makes up the rest in the second half.
float EaseInQuart(float t) { return t * t * t * t; }

void SetInteractable(GameObject* go, bool on) {
    if (!go) return;
    if (auto* b = go->GetComponent<ui::Button>()) b->interactable = on;
}

Vector2 Anchored(GameObject* go) { return go ? ui::RectOf(*go).anchoredPosition : Vector2{}; }
}  // namespace

// ---- show and hide -----------------------------------------------------------------

bool EndGameV2::Show(const GUIArgs& parameter) {
    // The data is copied, so it doesn't depend on the arguments after this call. Without it the
    // banners keep their state and retry, home and shop do nothing when pressed.
    const Data* d = GUIArg<Data>(parameter, 0);
    data = d ? std::optional<Data>(*d) : std::nullopt;
    // The view can be shown again after a Hide, so what belongs to one showing starts over. A
    // leaving_ left true would make retry, home and shop ignore presses.
    leaving_ = false;
    arrived_ = 0;
    offersOpened_ = 0;
    GameSession& session = GameSession::Instance();
    if (data) {
        if (winGo) winGo->SetActive(data->IsWin);
        if (gameoverGo) gameoverGo->SetActive(!data->IsWin);
        if (retryTxt) retryTxt->text = data->IsWin ? "NEW GAME" : "RETRY";
    }
    // A positive session number hides home and shop and leaves retry as the way on. Zero or below
    // shows them; the map button follows its own flag in the record.
    bool menus = session.TutorialSession <= 0;
    if (homeGo) homeGo->SetActive(menus);
    if (shopGo) shopGo->SetActive(menus);
    UserData* record = Record();
    if (mapButton) mapButton->gameObject().SetActive(record && record->IsActiveMapOcean);

    GamePlayManager* gm = GamePlayManager::Instance;
    player = gm ? gm->Player : nullptr;
    GameConfigManager* configs = GameConfigManager::Instance();
    if (player) {
        if (numberKilled) numberKilled->text = text::Format("{0}", static_cast<int>(player->listHeadInOrder.size()));
        if (numberCurRanking) numberCurRanking->text = text::Format("#{0}", gm->PlayerRanking);
        // The session's id finds the shop entry, the entry's AssetId finds the asset, and the
        // asset holds the picture. A miss at either step yields null and is handled in the
        // assignment.
        const FishData* fish = configs->FishDataConfig.GetFishShopById(session.CurrentSession.FishId);
        const FishAsset* fa = fish ? configs->FishAssetsConfig.FindFishAssetById(fish->AssetId) : nullptr;
        if (cloneFishImage) cloneFishImage->artKey = fa ? fa->Img : "";
        const BladeData* blade = configs->FishDataConfig.GetBladeShopById(session.CurrentSession.BladeId);
        const BladeAsset* ba = blade ? configs->FishAssetsConfig.FindBladeAssetById(blade->AssetId) : nullptr;
        if (cloneBladeImage) cloneBladeImage->artKey = ba ? ba->Img : "";
        isDoubleReward = player->listFishHeadCollected.empty();
    } else {
        isDoubleReward = true;
    }
    const bool mapLeft = ProgressionMapManager::IsInstanceValid() && !ProgressionMapManager::Instance()->isFinishProgressMap;
    // The full panel needs a session number below zero, while home and shop also accept zero. With
    // session 2, steps left and a record, preview is chosen; with session -1 and the ladder
    // finished, both are false and "ALL UNLOCKED!" shows.
    const bool panel = session.IsFinishTutorial() && session.TutorialSession < 0 && mapLeft;
    // The guided match and the scripted sessions book no heads, but a new player still
    // sees the ladder's current step, what it unlocks and how far it is, standing still.
    const bool preview = !panel && mapLeft && Record();
    if (FishHeadContent) FishHeadContent->SetActive(panel || preview);
    if (UnlockDescription) UnlockDescription->SetActive(panel || preview);
    if (FinishAllProgress) FinishAllProgress->SetActive(!panel && !preview && session.TutorialSession < 0);
    if (txtNumberHeadDouble) txtNumberHeadDouble->gameObject().SetActive(!preview);
    // These two resets must precede RunAnimProgression, which turns the buttons off for the
    // flight. Done afterwards, they would free the buttons while heads are still in the air.
    isFinishAnim = true;
    SetButtonsInteractable(true);  // a showing hidden mid-flight left them off
    if (panel) RunAnimProgression();
    else if (preview) ShowCurrentStep(Record()->CurrentFragmentProgression);
    // Heads that were never booked (the scripted sessions) cannot be doubled.
    if (!gm || !gm->headsBooked()) isDoubleReward = true;
    // Runs after the last change to isDoubleReward: the collected list gives a first answer,
    // RunAnimProgression may replace it, and unbooked heads overrule both.
    RefreshDoubleReward();
    return GUIBase::Show(parameter);
}

void EndGameV2::Hide(const GUIArgs& parameter) {
    // The routine is stopped before the heads are cleared, or it could put new ones on the layer
    // afterwards. Hiding mid-flight skips OnCompleteAnimHead, so no offer opens, and the next Show
    // restores the buttons.
    if (animCollectedHead_) StopCoroutine(animCollectedHead_);
    animCollectedHead_ = {};
    ClearHeads();
    if (ProgressionMapManager::IsInstanceValid()) ProgressionMapManager::Instance()->RefreshProgressStatus(true);
    GUIBase::Hide(parameter);
}

void EndGameV2::ClearHeads() {
    Engine& engine = gameObject().engine();
    // listHeadAnim holds the waiting heads as well as the flying ones, while listHeadGo and
    // flying_ point to parts of the same set. Destroying through listHeadAnim alone reaches each
    // head once.
    flying_.clear();
    for (GameObject* go : listHeadAnim)
        if (go) engine.Destroy(go);
    listHeadGo.clear();
    listHeadAnim.clear();
}

void EndGameV2::OnEndShowing() {
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->ShowBannerAds();
}

void EndGameV2::OnBeginHidding() {
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->HideBannerAds();
}

// ---- progression panel -------------------------------------------------------------

void EndGameV2::RunAnimProgression() {
    UserData* record = Record();
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!record) return;
    // The bar starts from the match manager's earlier count and climbs to the record's. Starting
    // at 3 with the record at 7, four heads move it from 3 to 7.
    ShowCurrentStep(gm ? gm->LastFragmentCount : record->CurrentFragmentProgression);
    bool noHeads = !player || player->listHeadInOrder.empty();
    // Uses the totals ShowCurrentStep has just loaded, so that call must come first. At 7 of 10
    // doubling is offered; at 10 or more it is withheld because the target is already met.
    isDoubleReward = noHeads || TotalFragmentCollected >= fishHeadRequire;
    // Turned off before the routine starts. With nothing to fly the routine goes straight to
    // OnCompleteAnimHead, which turns them on, and switching them off after that would leave them
    // dead.
    SetButtonsInteractable(false);
    animCollectedHead_ = StartCoroutine(ICollectFishHead());
}

void EndGameV2::ShowCurrentStep(int shownCount) {
    UserData* record = Record();
    if (!record) return;
    // Kept as the base that OnHeadArrived adds landings to, so it must not change during the
    // flight.
    LastFragmentCount = shownCount;
    fishHeadRequire = record->TargetFragmentProgression;
    TotalFragmentCollected = record->CurrentFragmentProgression;
    const std::string& type = record->CurrentTypeProgression;
    if (fishImgCurrentProgress) fishImgCurrentProgress->gameObject().SetActive(type == ProgressionMapManager::fishType);
    if (gloveImgCurrentProgress) gloveImgCurrentProgress->gameObject().SetActive(type == ProgressionMapManager::bladeType);
    GameConfigManager* configs = GameConfigManager::Instance();
    const std::string& id = record->CurrentIDProgression;
    if (type == ProgressionMapManager::fishType) {
        // If the id has no entry with shop data, the picture, title and lock stay as they were;
        // the bar and step number below are still updated.
        if (const FishData* f = configs->FishDataConfig.GetFishShopById(id); f && f->ShopData) {
            const FishAsset* a = configs->FishAssetsConfig.FindFishAssetById(f->AssetId);
            if (fishImgCurrentProgress) fishImgCurrentProgress->artKey = a ? a->Img : "";
            if (TitleProgress) TitleProgress->text = Upper("new Hero");
            if (LockIconProgress) LockIconProgress->SetActive(true);
        }
    } else if (type == ProgressionMapManager::bladeType) {
        if (const BladeData* b = configs->FishDataConfig.GetBladeShopById(id); b && b->ShopData) {
            const BladeAsset* a = configs->FishAssetsConfig.FindBladeAssetById(b->AssetId);
            if (gloveImgCurrentProgress) gloveImgCurrentProgress->artKey = a ? a->Img : "";
            if (TitleProgress) TitleProgress->text = Upper("new Glove");
            if (LockIconProgress) LockIconProgress->SetActive(true);
        }
    } else if (type == ProgressionMapManager::mapType) {
        if (const MapData* m = configs->FishDataConfig.GetMapById(id)) {
            const MapAsset* a = configs->FishAssetsConfig.FindMapAssetById(m->AssetId);
            // The ocean's picture shows where the fish's would.
            if (fishImgCurrentProgress) {
                fishImgCurrentProgress->artKey = a ? a->Img : "";
                // Needed because the type check above has just turned this image off: a map is
                // neither a fish nor a blade.
                fishImgCurrentProgress->gameObject().SetActive(true);
            }
            if (TitleProgress) TitleProgress->text = Upper("new map");
            if (LockIconProgress) LockIconProgress->SetActive(true);
        }
    } else {
        Log::Error("Undefine type:" + type);
    }
    SetBar(LastFragmentCount);
    if (txtNumberHeadDouble) txtNumberHeadDouble->text = "+0";
    // The stored index counts from zero, so index 0 reads "STEP 1".
    if (NoProgress) NoProgress->text = text::Format("STEP {0}", record->CurrentIndexProgression + 1);
}

void EndGameV2::SetBar(int count) {
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow. With a target of 10, a count of 12 shows "10/10" and a full bar, and 3 gives 0.3. A
    // target of zero shows a full bar instead of dividing by it.
    int shown = std::clamp(count, 0, std::max(0, fishHeadRequire));
    if (sliderProgress) sliderProgress->SetValue(fishHeadRequire > 0 ? static_cast<float>(shown) / fishHeadRequire : 1.0f);
    if (txtProgress) txtProgress->text = text::Format("{0}/{1}", shown, fishHeadRequire);
}

float EndGameV2::barValue() const { return sliderProgress ? sliderProgress->value() : 0; }

void EndGameV2::SetButtonsInteractable(bool on) {
    // Just the reward and retry are locked during the flight; home, shop and the map still
    // respond.
    SetInteractable(rewardGo, on);
    SetInteractable(retryGo, on);
}

bool EndGameV2::buttonsReady() const {
    auto* b = retryGo ? retryGo->GetComponent<ui::Button>() : nullptr;
    return b && b->interactable;
}

bool EndGameV2::doubleOffered() const { return rewardGo && rewardGo->activeSelf() && !isDoubleReward; }

void EndGameV2::RefreshDoubleReward() {
    if (rewardGo) rewardGo->SetActive(!isDoubleReward);
}

// ---- the heads' flight -------------------------------------------------------------

void EndGameV2::AddHeadToList(const std::vector<std::string>& entries, int& index, int count) {
    if (count <= 0) return;
    const FishAssetsConfig& assets = GameConfigManager::Instance()->FishAssetsConfig;
    int placed = 0;
    // Walks from the newest kill towards the oldest; index is the caller's cursor and -1 means
    // nothing is left. With entries a, b, c, index 2 and count 2, the blade holds b, c and index
    // is 0; the next call puts a in front.
    while (index >= 0 && placed < count) {
        const std::string& id = entries[static_cast<size_t>(index)];
        const BladeAsset* asset = assets.FindBladeAssetById(id);
        if (!asset) {
            Log::Error("Can found fishAssset: " + id);
            Log::Error("Can't found fish on ID " + id);
            // An unknown id ends the supply, older entries included. Heads already placed stay,
            // and ICollectFishHead notices when the blade runs empty.
            index = -1;
            return;
        }
        // One blade model per head, in the UI.
        ui::Image& head = ui::CreateImage(*headLayer, "Head_" + id, Color::Clear(), {96, 96}, Anchored(cloneBladeImage ? &cloneBladeImage->gameObject() : nullptr));
        head.artKey = asset->Img;
        head.raycastTarget = false;
        if (head.artKey.empty())
            head.art = [](ui::UiPainter& p, const Affine2& w, const Rect& r, float a) { ui::popup::DrawBlade(p, w, r, a, Color(0.82f, 0.88f, 0.96f)); };
        listHeadGo.insert(listHeadGo.begin(), &head.gameObject());
        listHeadAnim.push_back(&head.gameObject());
        --index;
        ++placed;
    }
}

void EndGameV2::LayOutHeads() {
    // Skewered along the blade, the oldest kill nearest the fish.
    Vector2 base = Anchored(cloneBladeImage ? &cloneBladeImage->gameObject() : nullptr) + Vector2{-110, -10};
    for (size_t i = 0; i < listHeadGo.size(); ++i)
        ui::RectOf(*listHeadGo[i]).anchoredPosition = base + Vector2{static_cast<float>(i) * 46.0f, static_cast<float>(i) * 10.0f};
}

Routine EndGameV2::ICollectFishHead() {
    ClearHeads();
    const int maxHead = kDefaultMaxHead;
    const int N = std::max(0, GameConfigManager::Instance()->GamePlayConfig.MaxNumberHeadAnim);
    std::vector<std::string> entries;
    if (player) {
        const std::vector<std::string>& all = player->listHeadInOrder;
        // Keeps the newest N kills. With 12 kills and N at 10, from is 2 and the two oldest don't
        // fly; OnCompleteAnimHead still counts them.
        size_t from = all.size() > static_cast<size_t>(N) ? all.size() - static_cast<size_t>(N) : 0;
        entries.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    // Nothing to fly still has to go through completion, or the buttons would stay off and a met
    // target would open no offer.
    if (entries.empty() || !headLayer) {
        OnCompleteAnimHead();
        co_return;
    }
    isFinishAnim = false;
    int index = static_cast<int>(entries.size()) - 1;
    int launches = static_cast<int>(entries.size());
    Log::Info(text::Format("FirstListHeadData:-{0}-{1}-{2}", static_cast<int>(entries.size()), index, maxHead));
    // At most seven heads wait on the blade at once. With nine entries, seven are placed and index
    // stops at 1; the other two are added one by one as places come free.
    AddHeadToList(entries, index, maxHead);
    LayOutHeads();
    co_await Seconds(0.5f);
    while (launches > 0) {
        // The gap shrinks with each landing: 0.2 s at first, 0.15 s after five, and gone at about
        // twenty. The frame wait then still spreads the launches instead of sending the rest in
        // one go.
        float wait = 0.2f - 0.01f * static_cast<float>(arrived_);
        if (wait > 0) co_await Seconds(wait);
        else co_await NextFrame();
        // The blade empties before launches does when AddHeadToList stopped at an unknown id. No
        // head then carries the last flag, so completion is called from here.
        if (listHeadGo.empty()) {
            isFinishAnim = true;
            OnCompleteAnimHead();
            co_return;
        }
        // The back of the list is the newest kill and the outermost on the blade, so heads leave
        // from the tip inwards.
        GameObject* head = listHeadGo.back();
        listHeadGo.pop_back();
        bool last = launches == 1;
        flying_.push_back({head, ui::RectOf(*head).anchoredPosition, Anchored(posHeadCollected), 0, last});
        --launches;
        AddHeadToList(entries, index, 1);
        LayOutHeads();
    }
}

void EndGameV2::Update() {
    GUIBase::Update();
    if (flying_.empty()) return;
    // Progress is a fraction of the flight, not seconds. At 60 frames a second each frame adds
    // about 0.033, so a head lands after some 30 frames.
    float dt = Time::deltaTime() / kFlySeconds;
    // There is no increment in the header because erasing a landed head moves the next one into
    // the same index.
    for (size_t i = 0; i < flying_.size();) {
        Flying& f = flying_[i];
        f.t = std::min(1.0f, f.t + dt);
        float e = EaseInQuart(f.t);
        ui::RectTransform& rt = ui::RectOf(*f.go);
        // The sine adds a hump that peaks at 120 halfway and is zero at both ends, so the head
        // still starts and lands exactly on its two points. Meanwhile it shrinks to 0.6 of its
        // size.
        rt.anchoredPosition = Vector2::Lerp(f.from, f.to, e) + Vector2{0, std::sin(f.t * 3.14159f) * 120};
        float s = 1 - 0.4f * e;
        f.go->localScale = Vector3(s, s, 1);
        if (f.t < 1) {
            ++i;
            continue;
        }
        // The values are copied because f refers into the vector and is invalid after the erase.
        // The head leaves both lists before it is destroyed, and the landing is reported last, so
        // a callback that clears the lists meets no stale pointer and the loop rereads the size.
        GameObject* go = f.go;
        bool last = f.last;
        flying_.erase(flying_.begin() + static_cast<std::ptrdiff_t>(i));
        std::erase(listHeadAnim, go);
        gameObject().engine().Destroy(go);
        OnHeadArrived(last);
    }
}

void EndGameV2::OnHeadArrived(bool last) {
    ++arrived_;
    // From a base of 3, the second landing shows 5 on the bar and "+2" beside it.
    SetBar(LastFragmentCount + arrived_);
    if (txtNumberHeadDouble) txtNumberHeadDouble->text = text::Format("+{0}", arrived_);
    if (particleHeadCollected) particleHeadCollected->Play();
    Sound("EatSushi");
    if (last) {
        isFinishAnim = true;
        OnCompleteAnimHead();
    }
}

void EndGameV2::OnCompleteAnimHead() {
    UserData* record = Record();
    // Replaces the running sum with the record's count, which brings in heads that never flew.
    // With 12 kills and ten flights, the text goes from "+10" to "+12".
    if (record) LastFragmentCount = record->CurrentFragmentProgression;
    SetBar(LastFragmentCount);
    int heads = player ? static_cast<int>(player->listHeadInOrder.size()) : 0;
    if (txtNumberHeadDouble) txtNumberHeadDouble->text = text::Format("+{0}", heads);
    // Heads beyond the target still complete it.
    if (fishHeadRequire > 0 && LastFragmentCount >= fishHeadRequire) ReachedTarget("Finish anim, call Tutorial Map Here");
    SetButtonsInteractable(true);
    RefreshDoubleReward();
}

void EndGameV2::ReachedTarget(const char* debugLine) {
    UserData* record = Record();
    Sound("bladeUpgrade");
    if (particleHeadCollected) particleHeadCollected->Play();
    // A map step that skips the offer leads straight to the ocean screen if the record has it
    // active, and the map button is hidden. Other steps open the offer popup below.
    if (isSkipOffer()) {
        Log::Info(debugLine);
        if (mapButton) mapButton->gameObject().SetActive(false);
        if (record && record->IsActiveMapOcean && GUIManagerBase::IsInstanceValid())
            GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_MapOceanHandler, {1});
        return;
    }
    OfferProgressionPopup::Data offer;
    offer.Id = record ? record->CurrentIDProgression : "";
    // Both callbacks keep a pointer to this view, so the view must still exist when the popup
    // calls them.
    offer.ActionClose = [this] { CloseOffer(); };
    offer.ActionFinishWatchVideo = [this] { ShowUnlockedItem(); };
    ++offersOpened_;
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->NoteOffer("progression");
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_OfferProgressionHandler, {offer});
}

bool EndGameV2::isSkipOffer() const {
    UserData* record = Record();
    if (!record || record->CurrentTypeProgression != ProgressionMapManager::mapType) return false;
    const MapData* map = GameConfigManager::Instance()->FishDataConfig.GetMapById(record->CurrentIDProgression);
    // True just for a map step whose shop data says to skip the reward. A missing record or map
    // entry gives false, which leads to the normal offer.
    return map && map->ShopData && map->ShopData->UnlockType == MapUnlockType::ProgressionSkipReward;
}

void EndGameV2::CloseOffer() {
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_OfferProgressionHandler);
}

void EndGameV2::ShowUnlockedItem() {
    UserData* record = Record();
    if (!record) return;
    // Keeps the picture ShowCurrentStep loaded and changes its visibility, the title and the lock.
    // The type is read from the record again, so the record must still be on the unlocked step
    // when this runs.
    const std::string& type = record->CurrentTypeProgression;
    if (fishImgCurrentProgress) fishImgCurrentProgress->gameObject().SetActive(type == ProgressionMapManager::fishType);
    if (gloveImgCurrentProgress) gloveImgCurrentProgress->gameObject().SetActive(type == ProgressionMapManager::bladeType);
    if (type == ProgressionMapManager::fishType) {
        if (TitleProgress) TitleProgress->text = "Unlocked Hero";
    } else if (type == ProgressionMapManager::bladeType) {
        if (TitleProgress) TitleProgress->text = "Unlocked Glove";
    } else if (type == ProgressionMapManager::mapType) {
        if (fishImgCurrentProgress) fishImgCurrentProgress->gameObject().SetActive(true);
        if (TitleProgress) TitleProgress->text = "Unlocked map";
    } else {
        Log::Error("UnknowType:" + type);
        return;
    }
    if (LockIconProgress) LockIconProgress->SetActive(false);
    if (particleHeadCollected) particleHeadCollected->Play();
}

// ---- buttons -----------------------------------------------------------------------

void EndGameV2::OnClickDoubleReward() {
    if (isDoubleReward) return;
    AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>();
    if (!ads) return;
    // Locked until the video reports back, so a second press can't request another one. The return
    // above comes first, because without an ads service no callback would ever unlock it.
    SetInteractable(rewardGo, false);
    ads->ShowRewardVideoAds("Double_Prize", [this](bool ok) { OnCompletedDoubleReward(ok); });
}

void EndGameV2::OnCompletedDoubleReward(bool isSuccess) {
    // Unlocked whatever the result, so a failed video can be tried again.
    SetInteractable(rewardGo, true);
    if (!isSuccess || isDoubleReward) return;
    // Set before the heads are doubled, so a repeated callback stops at the check above. If the
    // doubling is refused, the button stays hidden for this showing.
    isDoubleReward = true;
    RefreshDoubleReward();
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm || !gm->DoubleFishHeadCollected()) return;
    UserData* record = Record();
    // Read again after the doubling so the bar shows the new stored count. The text doubles the
    // kills: four heads give "+8".
    if (record) LastFragmentCount = record->CurrentFragmentProgression;
    SetBar(LastFragmentCount);
    int heads = player ? static_cast<int>(player->listHeadInOrder.size()) : 0;
    if (txtNumberHeadDouble) txtNumberHeadDouble->text = text::Format("+{0}", heads * 2);
    if (particleHeadCollected) particleHeadCollected->Play();
    Sound("Combo2");
    if (fishHeadRequire > 0 && LastFragmentCount >= fishHeadRequire) ReachedTarget("Finish anim, call Tutorial Map Here, and Here");
}

void EndGameV2::OnClickPlayAgain() {
    // Retry, home and shop share leaving_, so the first press wins and a quick second one, even on
    // another button, is ignored. It is set before the callback, which covers a press arriving
    // while that runs.
    if (leaving_ || !data || !data->OnRetry) return;
    leaving_ = true;
    data->OnRetry();
}

void EndGameV2::OnClickHome() {
    if (leaving_ || !data || !data->OnHome) return;
    leaving_ = true;
    data->OnHome();
}

void EndGameV2::OnClickShop() {
    if (leaving_ || !data || !data->OnShop) return;
    leaving_ = true;
    data->OnShop();
}

void EndGameV2::OnMapOceanClicked() {
    // Doesn't set leaving_, so retry, home and shop still work after the ocean map has been opened
    // from here.
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_MapOceanHandler, {1});
}

}  // namespace reef

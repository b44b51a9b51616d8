/*
 * Builds and runs the screen where the player picks an ocean. RegisterOceanScreen ties a template
 * to the screen's slot, and BuildOceanScreen assembles the grid of entries, the popup and the
 * tutorial overlay, storing pointers to them in MapOcean. Show must run after that build: it
 * refreshes the entries from the user data and hooks up their callbacks. A press then goes from
 * the card's button through OceanChild to OnOceanChildClicked, which opens the popup, and the
 * popup's play button reaches OnPlayGame. Update only adapts the grid to the screen's orientation.
 */
#include "ui/ocean/MapOcean.h"

#include <algorithm>

#include "core/Layers.h"
#include "data/GameConfigManager.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "services/ads/AdsMAXManager.h"
#include "services/screen/MovingTextHelper.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/ads/BannerStrip.h"
#include "ui/kit/ScreenKit.h"
#include "ui/match/MatchUiKit.h"
#include "ui/ocean/ChoseOceanPopup.h"
#include "ui/ocean/OceanChild.h"
#include "ui/ocean/OceanPortrait.h"
#include "ui/preview/FishPreviewStage.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "MapOcean";

// Adds nothing to its base; the distinct type lets the slot receive its own handler component.
class MapOceanHandler : public GUIHandlerBase {};

// The dim over everything but the hole where the tutorial's button is.
class Spotlight : public Component {
public:
    // Given in the same local units as the rectangle the spotlight image draws; an empty one means
    // no hole.
    Rect hole{};
};
}  // namespace

// ---- the tutorial flag ----------------------------------------------------------------

bool MapOcean::IsFinishTutorial() { return PlayerPrefsHelper::GetInt(TutorialKey, 0) > 0; }

void MapOcean::SetIsFinishTutorial(bool value) {
    PlayerPrefsHelper::SetInt(TutorialKey, value ? 1 : 0);
    PlayerPrefsHelper::Save();
}

// ---- showing ----------------------------------------------------------------------------

bool MapOcean::IsPlayable(const std::string& mapId) {
    // The tests run from cheapest to most personal: a free ocean needs no user data, so it stays
    // playable even when the user service is absent. Without the service the rest counts as
    // locked. An id missing from the tables can still pass through the user's unlocks, progression
    // or current choice.
    const MapData* map = GameConfigManager::Instance()->FishDataConfig.GetMapById(mapId);
    if (map && map->ShopData && map->ShopData->UnlockType == MapUnlockType::Free) return true;
    UserDataService* users = UserDataService::Instance();
    if (!users) return false;
    if (users->IsMapUnlocked(mapId) || users->IsMapPassProgression(mapId)) return true;
    const UserData* record = users->userData();
    return record && record->MapIdSelected == mapId;
}

// Brings the whole screen up to date before the base class shows it. The opening place comes as a
// Placement or as a number, where 1 is EndGame and any other number is Home; with neither, the
// placement of the previous showing stays.
bool MapOcean::Show(const GUIArgs& parameter) {
    if (const auto* p = GUIArg<OceanTutorial::Placement>(parameter, 0)) placement = *p;
    else if (const auto* n = GUIArg<int>(parameter, 0)) placement = *n == 1 ? OceanTutorial::Placement::EndGame : OceanTutorial::Placement::Home;
    // The screen object can be shown again, so a popup or guided walk left from the last showing
    // is closed first.
    if (choseMapPopup) choseMapPopup->Hide();
    if (tutorial) tutorial->Close();
    UserDataService* users = UserDataService::Instance();
    const UserData* record = users ? users->userData() : nullptr;
    std::string selected = record ? record->MapIdSelected : std::string();
    // The stored record is read first; the service is asked for a selection only when the record
    // gives none.
    if (selected.empty() && users) selected = users->GetMapIdSelected();
    // Reset before the loop, so it stays null when no entry matches the selected ocean rather than
    // pointing at an earlier choice.
    curOceanChildSelected = nullptr;
    for (OceanChild* child : OceanChilds) {
        if (!child) continue;
        // Assigned here and not in BuildEntry, so a card press does nothing until the first Show.
        // The lambda holds this screen by raw pointer, and the entries are children of the same
        // screen.
        child->OnChildCallback = [this](OceanChild& c) { OnOceanChildClicked(c); };
        bool isSelected = child->mapId == selected;
        if (isSelected) curOceanChildSelected = child;
        child->SetStatus(isSelected);
        // Evaluated on each showing, so an ocean unlocked since the last one loses its padlock
        // here.
        child->SetLocked(!IsPlayable(child->mapId));
    }
    if (tutorial && !IsFinishTutorial()) tutorial->Show(placement);
    return GUIBase::Show(parameter);
}

void MapOcean::OnEndShowing() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->ShowBannerAds();
}

void MapOcean::OnCloseClicked() {
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_MapOceanHandler);
}

void MapOcean::OnBackKeyAndroid() {
    // An open popup takes the key alone; a second press is needed to leave the screen.
    if (choseMapPopup && choseMapPopup->shown()) {
        choseMapPopup->OnCloseClicked();
        return;
    }
    if (tutorial && tutorial->step() > 0) tutorial->Close();
    OnCloseClicked();
}

void MapOcean::OnOceanChildClicked(OceanChild& child) {
    if (!choseMapPopup) return;
    // Computed again at the press instead of read from the card's padlock, so it reflects the user
    // data of this moment.
    bool playable = IsPlayable(child.mapId);
    choseMapPopup->Show(child.mapId, playable);
    // A locked ocean still opens its popup, with the locked note in place of the play button, but
    // gets no callback here.
    if (!playable) return;
    // Set on each opening because hiding the popup clears it. It captures nothing and reads the
    // record when PLAY is pressed, so the fish and blade are the ones selected at that time. With
    // no record or no OnPlayGame the press has no effect.
    choseMapPopup->OnChoseOceanCallback = [](const std::string& mapId) {
        UserDataService* users = UserDataService::Instance();
        const UserData* record = users ? users->userData() : nullptr;
        if (!record) return;
        if (OnPlayGame) OnPlayGame(record->PlayerName, record->FishIdSelected, record->BladeIdSelected, mapId);
    };
}

void MapOcean::Update() {
    GUIBase::Update();
    // Stands in as a landscape size when no device is available.
    Vector2Int screen{1280, 720};
    if (DeviceInfo* device = DeviceInfo::Current()) screen = device->screenSize();
    int portrait = screen.y > screen.x ? 1 : 0;
    // orientation_ starts at -1, which matches neither value, so the first update with a grid lays
    // it out; later updates work only when the screen turns. A square screen counts as landscape.
    if (portrait == orientation_ || !oceanGrid) return;
    orientation_ = portrait;
    // Four across in landscape, two by two in portrait.
    if (auto* grid = oceanGrid->GetComponent<ui::GridLayoutGroup>()) grid->constraintCount = portrait ? 2 : 4;
    // Must hold the cells and gaps set in BuildOceanScreen. Landscape needs 4 * 400 + 3 * 40 =
    // 1720 by 600, and portrait needs 2 * 400 + 40 = 840 by 2 * 600 + 40 = 1240. Changing the cell
    // size or spacing means changing both sizes here.
    ui::RectOf(*oceanGrid).sizeDelta = portrait ? Vector2{880, 1300} : Vector2{1760, 640};
}

// Lets the tutorial move the hole without knowing the Spotlight type, which is private to this
// source; an image without that component is ignored.
void MapOcean::SetSpotlightHole(ui::Image& spotlight, Rect hole) {
    if (auto* s = spotlight.gameObject().GetComponent<Spotlight>()) s->hole = hole;
}

// ---- the template ---------------------------------------------------------------------

namespace {
using namespace ui;

const Color kBubbleText{0.05f, 0.15f, 0.32f};
// The tutorial's Next button, centred this high over the safe frame's bottom edge (as
// it is upright too): 60 units of sea between its lower edge and the banner strip.
constexpr float kNextAboveBottom = ads::kBannerStripHeight + 120;

// Draws a padlock centred in the rectangle. Sizes are fractions of the shorter side, so it keeps
// its proportions in any box: the 170 unit lock of a card gets a body 170 * 0.68 = 115.6 wide.
void DrawLock(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    Vector2 c = r.center();
    float s = std::min(r.width, r.height);
    Color gold(1, 0.8f, 0.25f, a), dark(0.45f, 0.28f, 0.05f, a);
    // The shackle, then the body with its keyhole.
    const int n = 16;
    // Sixteen short lines trace the upper half of an ellipse, with the angle going from 0 to pi.
    // Its ends stop 0.05 s above the centre while the body reaches 0.08 s, so the body drawn next
    // covers them.
    for (int i = 0; i < n; ++i) {
        float a0 = 3.1415926f * static_cast<float>(i) / n, a1 = 3.1415926f * static_cast<float>(i + 1) / n;
        p.Line(w, c + Vector2{std::cos(a0) * s * 0.22f, s * 0.05f + std::sin(a0) * s * 0.25f},
               c + Vector2{std::cos(a1) * s * 0.22f, s * 0.05f + std::sin(a1) * s * 0.25f}, s * 0.08f, Color(0.85f, 0.88f, 0.92f, a));
    }
    p.RoundedRect(w, {c.x - s * 0.34f, c.y - s * 0.38f, s * 0.68f, s * 0.46f}, s * 0.08f, dark, gold);
    p.Circle(w, c + Vector2{0, -s * 0.12f}, s * 0.06f, dark, 12);
}

// Dims the rectangle with four strips around the padded hole, since a plain fill cannot leave a
// gap. Without a component or with an empty hole the whole rectangle is dimmed.
void DrawSpotlight(Spotlight* spot, UiPainter& p, const Affine2& w, const Rect& r, float a) {
    Color dim(0, 0.02f, 0.08f, 0.72f * a);
    Rect h = spot ? spot->hole : Rect{};
    if (h.width <= 0 || h.height <= 0) {
        p.FillRect(w, r, dim);
        return;
    }
    float pad = 18;
    // The padding is clamped to the drawn rectangle. In a 1000 x 600 area at the origin, a hole at
    // (400, 200) of 100 x 80 leaves x from 382 to 518 and y from 182 to 298 clear.
    float x0 = std::max(r.x, h.x - pad), x1 = std::min(r.xMax(), h.x + h.width + pad);
    float y0 = std::max(r.y, h.y - pad), y1 = std::min(r.yMax(), h.y + h.height + pad);
    p.FillRect(w, {r.x, r.y, r.width, std::max(0.0f, y0 - r.y)}, dim);
    p.FillRect(w, {r.x, y1, r.width, std::max(0.0f, r.yMax() - y1)}, dim);
    // The side strips span only the hole's height, as the full-width strips already cover the
    // corners; overlapping translucent fills would show darker there.
    p.FillRect(w, {r.x, y0, std::max(0.0f, x0 - r.x), y1 - y0}, dim);
    p.FillRect(w, {x1, y0, std::max(0.0f, r.xMax() - x1), y1 - y0}, dim);
}

// A presenter with a speech bubble, and a skip link, on a step panel.
GameObject& StepPanel(GameObject& parent, const char* name, const char* say, OceanTutorial* tutorial) {
    // The panel fills its parent, so the bubble can hang from the top edge and the skip button can
    // sit in the bottom right corner at any screen size.
    RectTransform& panel = CreateElement(parent, name);
    panel.Stretch();
    Image& bubble = CreateImage(panel.gameObject(), "Bubble", Color(1, 1, 1, 0.97f), {980, 190});
    RectTransform& bubbleRt = RectOf(bubble.gameObject());
    bubbleRt.SetAnchor({0.5f, 1});
    bubbleRt.pivot = {0.5f, 1};
    // Shifted right of the centre, as the presenter stands in the top left corner.
    bubbleRt.anchoredPosition = {110, -30};
    bubble.cornerRadius = 50;
    bubble.outlineColor = Color(0.2f, 0.55f, 0.9f, 1);
    bubble.outlineWidth = 6;
    bubble.shadowColor = Color(0, 0, 0.1f, 0.4f);
    bubble.raycastTarget = false;
    Text& line = CreateText(bubble.gameObject(), "Text", say, 44, kBubbleText, {900, 160});
    line.bold = true;
    line.wrap = true;
    line.raycastTarget = false;

    Button& skip = CreateButton(panel.gameObject(), "SkipTutorialButton", "Skip", Color(0.1f, 0.2f, 0.35f, 0.85f), {200, 80});
    RectTransform& skipRt = RectOf(skip.gameObject());
    skipRt.SetAnchor({1, 0});
    skipRt.pivot = {1, 0};
    skipRt.anchoredPosition = {-40, 40};
    skip.onClick.AddListener([tutorial] { tutorial->End(); });
    // Panels start hidden, and the caller stores each one in the OceanTutorial field for its step.
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

// Builds one card for a table row and appends its OceanChild to the view. The card itself is the
// button's target graphic; the pictures laid over it do not take raycasts, so they leave the press
// to the card.
void BuildEntry(GameObject& parent, MapOcean& view, const MapData& map) {
    const MapAsset* asset = GameConfigManager::Instance()->FishAssetsConfig.FindMapAssetById(map.Id);
    Image& card = kit::Card(parent, "Ocean_" + map.Id, {400, 600});
    card.cornerRadius = 40;
    auto* child = card.gameObject().AddComponent<OceanChild>();
    child->mapId = map.Id;
    Button* button = card.gameObject().AddComponent<Button>();
    button->targetGraphic = &card;
    button->onClick.AddListener([child] { child->OnChildClicked(); });
    child->OceanButton = button;

    Image& picture = CreateImage(card.gameObject(), "Picture", Color(0.02f, 0.1f, 0.2f), {360, 360}, {0, 100});
    picture.cornerRadius = 30;
    picture.outlineColor = Color(1, 1, 1, 0.6f);
    picture.outlineWidth = 4;
    picture.raycastTarget = false;
    Image& art = CreateImage(picture.gameObject(), "Art", Color::White(), {352, 352});
    art.artKey = asset ? asset->Img : std::string();
    art.raycastTarget = false;

    hud::Label(card.gameObject(), "Title", map.Title, 46, Color::White(), {380, 64}, {0, -125});
    // The first line of the description scrolls under the title when it is too long.
    std::string teaser = ChoseOceanPopup::WithLineBreaks(map.Message);
    std::replace(teaser.begin(), teaser.end(), '\n', ' ');
    RectTransform& box = CreateElement(card.gameObject(), "Teaser");
    box.sizeDelta = {350, 50};
    box.anchoredPosition = {0, -185};
    box.gameObject().AddComponent<RectMask>();
    auto* marquee = box.gameObject().AddComponent<MovingTextHelper>();
    for (const char* n : {"Text1", "Text2"}) {
        Text& t = CreateText(box.gameObject(), n, "", 30, Color(0.8f, 0.93f, 1), {350, 50});
        t.raycastTarget = false;
        (marquee->text1 ? marquee->text2 : marquee->text1) = &t;
    }
    // Set once laid out: the helper measures against its box.
    marquee->SetSongNameAndInit(teaser + "   ");

    Image& selected = CreateImage(card.gameObject(), "Selected", kit::kGreen, {260, 64}, {0, -260});
    selected.cornerRadius = 32;
    selected.outlineColor = Color(1, 1, 1, 0.9f);
    selected.outlineWidth = 4;
    selected.raycastTarget = false;
    hud::Label(selected.gameObject(), "Text", "SELECTED", 34, Color::White(), {250, 56});
    child->selectedGo = &selected.gameObject();

    Image& locked = CreateImage(card.gameObject(), "Locked", Color(0, 0.02f, 0.08f, 0.6f), {0, 0});
    RectOf(locked.gameObject()).Stretch();
    // The same radius as the card, so the shade does not stick out at the rounded corners.
    locked.cornerRadius = 40;
    locked.raycastTarget = false;
    Image& lock = CreateImage(locked.gameObject(), "Lock", Color::Clear(), {170, 170}, {0, 100});
    lock.art = DrawLock;
    lock.raycastTarget = false;
    child->lockedGo = &locked.gameObject();
    // The list follows the order of the table rows, and Show walks it to refresh each card.
    view.OceanChilds.push_back(child);
}

// Builds the popup under the canvas but its preview stage under the screen's root, as the stage is
// a world scene with its own camera and not a UI element.
void BuildPopup(GameObject& root, GameObject& parent, MapOcean& view) {
    Image& dim = kit::Backdrop(parent, "ChoseOceanPopup", true);
    auto* popup = dim.gameObject().AddComponent<ChoseOceanPopup>();
    view.choseMapPopup = popup;
    Image& card = kit::Card(dim.gameObject(), "Card", {1000, 860}, {0, -20});
    Text& title = kit::TitleRibbon(card.gameObject(), "", 700, 420);
    popup->titleText = &title;
    // Named apart from the screen's own close, so a script can press either.
    Button& close = kit::CloseButton(card.gameObject(), "PopupCloseButton");
    close.onClick.AddListener([popup] { popup->OnCloseClicked(); });

    // The boss swims in a porthole: a preview camera draws it into a texture.
    Image& porthole = CreateImage(card.gameObject(), "BossWindow", Color(0.02f, 0.12f, 0.26f), {430, 430}, {0, 120});
    porthole.fill = ImageFill::VerticalGradient;
    porthole.gradientColor = Color(0.1f, 0.4f, 0.65f);
    // Half of the 430 unit side, which turns the square into a circle; keep the two in step.
    porthole.cornerRadius = 215;
    porthole.outlineColor = Color(1, 0.84f, 0.3f, 1);
    porthole.outlineWidth = 10;
    porthole.raycastTarget = false;
    FishPreviewStage& stage = FishPreviewStage::Create(root, "OceanBossStage", &porthole.gameObject(), {410, 410}, 512, 2.6f);
    const int layer = Layers::NameToLayer("MapUI");
    GameObject& stageRoot = stage.gameObject();
    // Stands 400 units along x from the stage constants, apart from anything placed at those
    // constants themselves.
    stageRoot.localPosition = Vector3(FishPreviewStage::kStageX + 400, FishPreviewStage::kStageY, 0);
    stageRoot.ForEachInTree([layer](GameObject& o) { o.layer = layer; });
    // The camera sees this one layer only: a layer number of 5, say, would give the mask 32. A
    // model on another layer would be invisible, which is why ShowBoss copies the layer of
    // BossParent to every object of a new boss.
    stage.camera->cullingMask = 1u << layer;
    GameObject* bossParent = stageRoot.CreateChild("BossParent");
    // Created after the tree was walked above, so it needs the layer set by hand.
    bossParent->layer = layer;
    bossParent->localEulerAngles.z = -90;  // bodies swim towards +y: face right
    popup->BossParent = bossParent;
    popup->stage = &stage;

    Text& message = CreateText(card.gameObject(), "MessageText", "", 40, Color::White(), {900, 170}, {0, -185});
    message.wrap = true;
    message.bold = true;
    message.raycastTarget = false;
    message.shadowColor = Color(0, 0, 0.1f, 0.5f);
    popup->messageText = &message;

    Button& play = kit::PrimaryButton(card.gameObject(), "PlayButton", "PLAY", kit::kGreen, {420, 130}, {0, -345});
    play.onClick.AddListener([popup] { popup->OnPlayClicked(); });
    popup->playButton = &play;
    // Shares the play button's position; ChoseOceanPopup::Show activates one of the two and hides
    // the other.
    Image& locked = CreateImage(card.gameObject(), "LockedNote", Color(0, 0.05f, 0.15f, 0.7f), {760, 110}, {0, -345});
    locked.cornerRadius = 40;
    locked.raycastTarget = false;
    Image& lock = CreateImage(locked.gameObject(), "Lock", Color::Clear(), {90, 90}, {-310, 0});
    lock.art = DrawLock;
    hud::Label(locked.gameObject(), "Text", "Unlock it on the progress map", 38, hud::kYellow, {640, 80}, {40, 0});
    popup->lockedGo = &locked.gameObject();
    dim.gameObject().SetActive(false);
}

// Builds the guided overlay and fills the OceanTutorial fields with its parts. Step 1 has two
// panels with different wording, one for each placement the screen can be opened from.
void BuildTutorial(GameObject& parent, MapOcean& view, GameObject& control) {
    RectTransform& overlay = CreateElement(parent, "OceanTutorial");
    overlay.Stretch();
    auto* tutorial = overlay.gameObject().AddComponent<OceanTutorial>();
    tutorial->screen = &view;
    tutorial->control = &control;
    view.tutorial = tutorial;

    Image& spot = CreateImage(overlay.gameObject(), "Spotlight", Color::Clear(), {0, 0});
    RectOf(spot.gameObject()).Stretch();
    auto* hole = spot.gameObject().AddComponent<Spotlight>();
    // The drawing code reads the hole through a pointer to the component on the same object, so a
    // new hole set by SetSpotlightHole shows at the next draw.
    spot.art = [hole](UiPainter& p, const Affine2& w, const Rect& r, float a) { DrawSpotlight(hole, p, w, r, a); };
    spot.raycastTarget = true;  // the rest of the screen waits for the step's button
    tutorial->spotlight = &spot;

    GameObject& frame = kit::SafeFrame(overlay.gameObject()).gameObject();
    tutorial->step1_home = &StepPanel(frame, "Step1Home", "A new ocean is open! Tap the map to choose where you play.", tutorial);
    tutorial->step1_endgame = &StepPanel(frame, "Step1EndGame", "You unlocked a new ocean! Tap the map to go there.", tutorial);
    GameObject& step2 = StepPanel(frame, "Step2", "Every ocean has its own boss. Pick a sea and dive in!", tutorial);
    Button& next = kit::PrimaryButton(step2, "NextButton", "NEXT", kit::kOrange, {320, 120}, {0, 0});
    RectTransform& nextRt = RectOf(next.gameObject());
    nextRt.SetAnchor({0.5f, 0});
    // Its lower edge stays a good finger's width above the banner strip.
    nextRt.anchoredPosition = {0, kNextAboveBottom};
    next.onClick.AddListener([tutorial] { tutorial->Step3(); });
    tutorial->step2 = &step2;
    tutorial->step3 = &StepPanel(frame, "Step3", "Tap the Atlantic Ocean.", tutorial);
    tutorial->step4 = &StepPanel(frame, "Step4", "Its boss is the Kraken. Tap PLAY to dive in!", tutorial);

    // The presenter: a fish with a crown she does not wear yet.
    Image& presenter = CreateImage(frame, "Presenter", Color::Clear(), {260, 200});
    RectTransform& presenterRt = RectOf(presenter.gameObject());
    presenterRt.SetAnchor({0, 1});
    presenterRt.pivot = {0, 1};
    presenterRt.anchoredPosition = {20, -20};
    presenter.raycastTarget = false;
    const auto& fish = GameConfigManager::Instance()->FishDataConfig.FishDatas;
    // Uses the first fish row of the table, so an AssetId "x" would load "art/fish/x"; an empty
    // table gives no art key.
    presenter.artKey = fish.empty() ? std::string() : "art/fish/" + fish.front().AssetId;
    Image& crown = CreateImage(presenter.gameObject(), "Crown", Color::Clear(), {90, 70}, {0, 95});
    crown.artKey = "crown_1";
    crown.raycastTarget = false;
    tutorial->girlAnimator = &presenter.gameObject();
    tutorial->presenterCrown = &crown.gameObject();
    overlay.gameObject().SetActive(false);
}
}  // namespace

// Assembles the screen once from the tables. The popup and the tutorial are siblings of Control
// under the canvas, not its children, so they can stay visible while Control is hidden.
void BuildOceanScreen(GameObject& root) {
    auto* view = root.AddComponent<MapOcean>();
    view->isCheckScale = false;
    Canvas& canvas = kit::ScreenCanvas(root, 30);
    GameObject& c = canvas.gameObject();

    // Everything but the tutorial: hidden while step 1 points at the other screen.
    RectTransform& control = CreateElement(c, "Control");
    control.Stretch();
    kit::Backdrop(control.gameObject(), "Background");
    RectTransform& safe = kit::SafeFrame(control.gameObject());
    GameObject& s = safe.gameObject();
    Text& title = kit::TitleRibbon(s, "CHOOSE YOUR OCEAN", 900, 0);
    // TitleRibbon returns the text, and the ribbon to be moved is its parent object.
    RectTransform& ribbon = RectOf(*title.gameObject().parent());
    ribbon.SetAnchor({0.5f, 1});
    ribbon.pivot = {0.5f, 1};
    ribbon.anchoredPosition = {0, -36};
    Button& close = kit::CloseButton(s);
    RectOf(close.gameObject()).anchoredPosition = {-60, -50};
    close.onClick.AddListener([view] { view->OnCloseClicked(); });

    RectTransform& grid = CreateElement(s, "Oceans");
    grid.sizeDelta = {1760, 640};
    grid.anchoredPosition = {0, -50};
    auto* layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {400, 600};
    layout->spacing = {40, 40};
    layout->constraintCount = 4;
    layout->childAlignment = TextAnchor::MiddleCenter;
    view->oceanGrid = &grid.gameObject();
    // The popup and entries take their data from the same tables, so these must be loaded before
    // the screen is built.
    for (const MapData& map : GameConfigManager::Instance()->FishDataConfig.MapDatas) BuildEntry(grid.gameObject(), *view, map);

    BuildPopup(root, c, *view);
    BuildTutorial(c, *view, control.gameObject());
    // Called last, when everything under the canvas exists.
    PortraitOcean(c);
}

// Call this before the screen is first opened. The handler finds its template by name, so both
// registrations use kTemplate; the slot name must be the one OnCloseClicked passes to HideGUI.
void RegisterOceanScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildOceanScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_MapOceanHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<MapOceanHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        return h;
    });
}

}  // namespace reef

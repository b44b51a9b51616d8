// The fish selection screen's template: the reef behind everything, the live preview
// on its glowing stand, the selection view (name, ladder step, arrows, blade row, lock
// controls, settings, oceans, shop and play) and the shop view (tabs and grids).
#include <cmath>

#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/ads/BannerStrip.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/ChoseFishHandler.h"
#include "ui/menus/GUI_BladeItem.h"
#include "ui/menus/GUI_FishItem.h"
#include "ui/menus/GUI_ShopController.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/MenuPortrait.h"
#include "ui/menus/NotificationIcon.h"
#include "ui/menus/PlayerNameText.h"
#include "ui/preview/FishPreviewStage.h"

namespace reef {

using namespace ui;

namespace {
// One name serves three places in RegisterChoseFishScreen: the template's registration, the
// handler's guiTemplate.name and its guiName. Sharing the constant keeps the handler asking for
// the template that was registered.
constexpr const char* kTemplate = "ChoseFish";

// Art callback of the preview holder's Stand image. It works everything out from the rectangle it
// is given, so the stand follows the image's size, and it multiplies each colour's alpha by a, so
// glow, disc and sparkles fade together.
void Stand(UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // The disc sits 18% of the height above r.y: in the 760 square holder that is about 137 units
    // up, under the fish rather than behind its middle.
    Vector2 c{r.center().x, r.y + r.height * 0.18f};
    // Unscaled time keeps the sparkles turning even when the game's time scale is zero.
    float t = Time::unscaledTime();
    p.Ellipse(w, r.center(), {r.width * 0.5f, r.height * 0.5f}, Color(0.5f, 0.9f, 1, 0.28f * a), Color(0.4f, 0.8f, 1, 0), 48);
    p.Ellipse(w, c, {r.width * 0.34f, r.height * 0.07f}, Color(0.9f, 0.98f, 1, 0.5f * a), Color(0.3f, 0.75f, 1, 0.15f * a), 40);
    // Sparkles turning around the stand.
    for (int i = 0; i < 8; ++i) {
        // Eight sparkles 0.785 radians apart (about a quarter of pi) fill one full turn evenly. At
        // 0.8 radians a second a round takes a little under eight seconds.
        float ang = t * 0.8f + static_cast<float>(i) * 0.785f;
        // The path is a flat ellipse, which reads as a ring seen from the side. In a 760 square it
        // reaches about 319 units sideways but only 91 up and down, around a point about 213 below
        // the middle.
        Vector2 at = r.center() + Vector2{std::cos(ang) * r.width * 0.42f, std::sin(ang) * r.height * 0.12f - r.height * 0.28f};
        // The radius swings between 1 and 9, so it never reaches zero or turns negative. Adding i
        // shifts each sparkle's phase, so they don't pulse in step.
        float s = 5 + 4 * std::sin(t * 3 + static_cast<float>(i));
        p.Circle(w, at, s, Color(1, 1, 0.85f, 0.8f * a), 10);
    }
}

// Builds a round count badge and hands its NotificationIcon back through out, which the callers
// bind to a field of the view. The number starts empty; the icon gets both the disc and the text
// so it can change them later.
Image& Badge(GameObject& parent, const char* name, Color color, Vector2 at, NotificationIcon*& out) {
    Image& bg = CreateImage(parent, name, color, {64, 64}, at);
    // Half of the 64 unit side, which turns the square into a circle. Change it together with the
    // size.
    bg.cornerRadius = 32;
    bg.outlineColor = Color::White();
    bg.outlineWidth = 4;
    bg.shadowColor = Color(0, 0, 0, 0.35f);
    bg.raycastTarget = false;
    Text& n = menu::Label(bg.gameObject(), "Number", "", 32, Color::White(), {64, 64});
    auto* icon = bg.gameObject().AddComponent<NotificationIcon>();
    icon->imgBg = &bg;
    icon->txtNumberNotify = &n;
    out = icon;
    return bg;
}

// Uses one point as both anchor and pivot, so position is the gap between matching corners. With
// {1, 1} and {-40, -36} the element's top right corner lands 40 left of and 36 below its parent's.
// The position is set last, once the anchor and pivot it is measured from are in place.
RectTransform& Anchored(RectTransform& rt, Vector2 anchor, Vector2 position) {
    rt.SetAnchor(anchor);
    rt.pivot = anchor;
    rt.anchoredPosition = position;
    return rt;
}

// Builds the selection view under one group and stores in the view the parts it needs later. The
// element names are also lookup paths: PortraitChoseFish finds them as "ChoseFishCanvas/...", so a
// renamed or reparented element must be changed there too. The listeners hold the view by
// reference, which works because the view sits on the root above these elements.
void BuildSelectionView(ChoseFish& view, GameObject& c) {
    RectTransform& group = CreateElement(c, "ChoseFishCanvas");
    group.Stretch();
    view.ChoseFishCanvas = group.gameObject().AddComponent<CanvasGroup>();
    GameObject& g = group.gameObject();

    // The name field, top left.
    Image& nameFace = hud::Plate(g, "NamePlate", {560, 110}, {0, 1}, {40, -36}, 40);
    // The plate is the field's target graphic and has to receive the pointer, or a tap on it could
    // not start editing. The pencil and the placeholder are kept out of hit testing.
    nameFace.raycastTarget = true;
    Image& pencil = CreateImage(nameFace.gameObject(), "Pencil", Color::Clear(), {70, 70}, {-230, 0});
    pencil.art = menu::IconPencil;
    pencil.raycastTarget = false;
    auto* field = nameFace.gameObject().AddComponent<InputField>();
    // The field lives on the plate's own object, so this replaces the name "NamePlate". The
    // portrait layout looks for "ChoseFishCanvas/YourNameInput" and would not find the old name.
    field->gameObject().name = "YourNameInput";
    // Takes the limit from PlayerNameText, so the field cannot accept a longer name than that
    // class's own maximum.
    field->characterLimit = PlayerNameText::kMaxChars;
    field->targetGraphic = &nameFace;
    Text& nameText = menu::Label(nameFace.gameObject(), "Text", "", 50, Color::White(), {440, 90}, {30, 0});
    nameText.alignment = TextAnchor::MiddleLeft;
    field->textComponent = &nameText;
    Text& hint = CreateText(nameFace.gameObject(), "Placeholder", "Your name", 46, Color(1, 1, 1, 0.45f), {440, 90}, {30, 0});
    hint.alignment = TextAnchor::MiddleLeft;
    hint.raycastTarget = false;
    field->placeholder = &hint.gameObject();
    // Reports the name once editing ends, not on every keystroke.
    field->onEndEdit.AddListener([&view](const std::string& t) { view.OnNameEdited(t); });
    menu::AddFocusRing(*field, nameFace, 40);
    view.YourNameInput = field;

    // The ladder step.
    Image& rank = hud::Plate(g, "Rank", {250, 110}, {0, 1}, {620, -36}, 40);
    Image& star = CreateImage(rank.gameObject(), "Star", Color::Clear(), {96, 96}, {-70, 0});
    star.art = menu::IconStar;
    star.raycastTarget = false;
    menu::Label(rank.gameObject(), "Caption", "STEP", 26, hud::kRim.WithAlpha(1), {120, 34}, {50, 26});
    view.txtRank = &menu::Label(rank.gameObject(), "TxtRank", "1", 52, menu::kYellow, {140, 60}, {50, -14});

    // Settings and oceans, top right.
    Button& settings = menu::IconButton(g, "SettingButton", 120, menu::kBlue, menu::IconGear);
    Anchored(RectOf(settings.gameObject()), {1, 1}, {-40, -36});
    settings.onClick.AddListener([&view] { view.OnSettingClicked(); });
    Button& map = menu::TextButton(g, "MapButton", "OCEANS", menu::kBlue, {300, 110}, {0, 0}, menu::IconMap);
    // The settings button covers 40 to 160 units from the right edge, so an offset of 190 leaves a
    // gap of 30 between the two.
    Anchored(RectOf(map.gameObject()), {1, 1}, {-190, -40});
    map.onClick.AddListener([&view] { view.OnMapOceanClicked(); });
    view.MapButton = &map;

    // The fish's name and skill over the preview.
    view.fishNameText = &menu::Label(g, "FishName", "", 96, menu::kYellow, {1000, 120});
    Anchored(RectOf(view.fishNameText->gameObject()), {0.5f, 1}, {0, -150});
    view.fishNameText->outlineWidth = 7;
    Text& skill = CreateText(g, "Skill", "", 34, Color(0.88f, 0.97f, 1), {900, 60});
    skill.shadowColor = Color(0, 0.05f, 0.15f, 0.6f);
    skill.raycastTarget = false;
    Anchored(RectOf(skill.gameObject()), {0.5f, 1}, {0, -262});
    view.skillText = &skill;

    // The arrows either side of the preview.
    Button& prevFish = menu::IconButton(g, "PrevFishButton", 130, menu::kOrange, menu::IconArrowLeft, {-470, 20});
    prevFish.onClick.AddListener([&view] { view.OnPrevFishClicked(); });
    Button& nextFish = menu::IconButton(g, "NextFishButton", 130, menu::kOrange, menu::IconArrowRight, {470, 20});
    nextFish.onClick.AddListener([&view] { view.OnNextFishClicked(); });

    // The locked fish: its video or its heads.
    Image& fishLock = hud::Plate(g, "FishLock", {420, 150}, {0.5f, 0.5f}, {0, -150}, 36);
    fishLock.color = Color(0.25f, 0.05f, 0.2f, 0.85f);
    Image& lockIcon = CreateImage(fishLock.gameObject(), "Lock", Color::Clear(), {90, 90}, {-160, 20});
    lockIcon.art = menu::IconLock;
    lockIcon.raycastTarget = false;
    view.fishLockText = &menu::Label(fishLock.gameObject(), "Text", "LOCKED", 38, Color::White(), {300, 60}, {40, 36});
    // The button spans -70 to 2 vertically and the text above it 6 to 66, so both fit the plate's
    // 150 height (-75 to 75) without touching. Check these sums before resizing either.
    Button& fishVideo = menu::TextButton(fishLock.gameObject(), "FishWatchVideoButton", "UNLOCK", menu::kPurple, {300, 72},
                                         {40, -34}, menu::IconVideo);
    fishVideo.onClick.AddListener([&view] { view.OnClickFishWatchVideo(); });
    view.fishVideoButton = &fishVideo;
    view.fishLock = &fishLock.gameObject();

    // The blade row under the preview, clear of the banner strip.
    const float bladeRowY = ads::kBannerStripHeight + 76;
    Image& bladeRow = hud::Plate(g, "BladeRow", {760, 120}, {0.5f, 0}, {0, bladeRowY}, 48);
    // The plate itself takes the pointer, so a press between the two arrows stops at the row.
    bladeRow.raycastTarget = true;
    Image& bladeIcon = hud::Icon(bladeRow.gameObject(), "hud_blade", 64);
    RectOf(bladeIcon.gameObject()).anchoredPosition = {-210, 0};
    view.bladeNameText = &menu::Label(bladeRow.gameObject(), "BladeName", "", 44, Color::White(), {420, 80}, {30, 0});
    Button& prevBlade = menu::IconButton(bladeRow.gameObject(), "PrevBladeButton", 100, menu::kOrange, menu::IconArrowLeft,
                                         {-320, 0});
    prevBlade.onClick.AddListener([&view] { view.OnPrevBladeClicked(); });
    Button& nextBlade = menu::IconButton(bladeRow.gameObject(), "NextBladeButton", 100, menu::kOrange, menu::IconArrowRight,
                                         {320, 0});
    nextBlade.onClick.AddListener([&view] { view.OnNextBladeClicked(); });
    Image& bladeLock = hud::Plate(g, "BladeLock", {560, 96}, {0.5f, 0}, {0, bladeRowY + 136}, 32);
    bladeLock.color = Color(0.25f, 0.05f, 0.2f, 0.85f);
    view.bladeLockText = &menu::Label(bladeLock.gameObject(), "Text", "LOCKED", 34, Color::White(), {420, 60}, {-140, 0});
    Image& bladeLockIcon = CreateImage(bladeLock.gameObject(), "Lock", Color::Clear(), {64, 64}, {-248, 0});
    bladeLockIcon.art = menu::IconLock;
    bladeLockIcon.raycastTarget = false;
    Button& bladeVideo = menu::TextButton(bladeLock.gameObject(), "BladeWatchVideoButton", "UNLOCK", menu::kPurple,
                                          {260, 70}, {130, 0}, menu::IconVideo);
    bladeVideo.onClick.AddListener([&view] { view.OnClickBladeWatchVideo(); });
    view.bladeVideoButton = &bladeVideo;
    view.bladeLock = &bladeLock.gameObject();

    // The locked-choice notice.
    // Over the skill line while it is up.
    Image& notice = hud::Plate(g, "PopupUnlock", {1160, 80}, {0.5f, 1}, {0, -252}, 30);
    notice.color = Color(0.5f, 0.08f, 0.08f, 0.9f);
    notice.gradientColor = Color(0.8f, 0.2f, 0.15f, 0.9f);
    view.PopupUnlockText = &menu::Label(notice.gameObject(), "Text", "", 30, Color::White(), {1120, 76});
    view.PopupUnlock = &notice.gameObject();

    // What can be unlocked now, on the left.
    RectTransform& canUnlock = CreateElement(g, "CanUnlock");
    Anchored(canUnlock, {0, 0.5f}, {60, -20});
    canUnlock.sizeDelta = {300, 480};
    menu::Label(canUnlock.gameObject(), "Caption", "READY TO UNLOCK", 30, menu::kYellow, {320, 44}, {0, 232});
    GUI_FishItem& fishHi = GUI_FishItem::Build(canUnlock.gameObject(), "FishCanUnlock");
    // Switched on for the two highlight cards only; BuildGrid makes the shop's cells from the same
    // item classes without touching this flag.
    fishHi.IsAlwayShowSpeicalEffect = true;
    GUI_BladeItem& bladeHi = GUI_BladeItem::Build(canUnlock.gameObject(), "BladeCanUnlock");
    bladeHi.IsAlwayShowSpeicalEffect = true;
    view.fishCanUnlock = &fishHi;
    view.bladeCanUnlock = &bladeHi;
    view.canUnlockPanel = &canUnlock.gameObject();

    // The shop with its badges, and play, bottom right.
    Button& shop = menu::TextButton(g, "OpenShopButton", "SHOP", menu::kPurple, {360, 130}, {0, 0}, menu::IconShop);
    Anchored(RectOf(shop.gameObject()), {1, 0}, {-60, 250});
    // The tabs are numbered 0 for fish and 1 for blades, in the order BuildShopView adds them, so
    // -1 names neither of them.
    shop.onClick.AddListener([&view] { view.OnClickOpenShop(-1); });
    // The button is 360 by 130, so centres at 150 to either side and 62 up put the badges across
    // its top corners, one for fish and one for blades.
    Badge(shop.gameObject(), "FishNoti", menu::kBlue, {-150, 62}, view.fishNoti);
    Badge(shop.gameObject(), "BladeNoti", menu::kRed, {150, 62}, view.bladeNoti);
    // Play, with a halo pulsing behind it.
    RectTransform& playHolder = CreateElement(g, "PlayHolder");
    playHolder.sizeDelta = {440, 170};
    // Only the anchor is set here, not the pivot as Anchored would do. With a centred pivot, the
    // 440 by 170 holder ends 40 from the right edge (260 - 220) and 50 from the bottom (135 - 85).
    playHolder.SetAnchor({1, 0});
    playHolder.anchoredPosition = {-260, 135};
    // Created before the button so that it is drawn behind it. Both sit in the holder, which the
    // portrait layout moves and scales as one piece.
    Image& halo = CreateImage(playHolder.gameObject(), "Halo", Color::Clear(), {440, 170});
    halo.art = menu::PulsingHalo;
    halo.raycastTarget = false;
    Button& play = menu::TextButton(playHolder.gameObject(), "PlayButton", "PLAY", menu::kGreen, {440, 170}, {0, 0},
                                    menu::IconPlay);
    play.onClick.AddListener([&view] { view.OnPlayClicked(); });
    view.btnPlay = &play;

    // Web-build extras, shown only when the host offers them.
    // Stacked in the free corner under the unlock card, clear of the blade selector.
    Button& shortcut = menu::TextButton(g, "btnCreateShortcut", "SHORTCUT", menu::kBlue, {330, 90}, {0, 0},
                                        menu::IconShortcut);
    // Invite covers 40 to 130 units from the bottom and this one starts at 150, which leaves a gap
    // of 20 between them.
    Anchored(RectOf(shortcut.gameObject()), {0, 0}, {40, 150});
    shortcut.gameObject().SetActive(false);
    view.btnCreateShortcut = &shortcut;
    Button& invite = menu::TextButton(g, "btnInviteFriend", "INVITE", menu::kGreen, {330, 90}, {0, 0},
                                      menu::IconInvite);
    Anchored(RectOf(invite.gameObject()), {0, 0}, {40, 40});
    invite.gameObject().SetActive(false);
    view.btnInviteFriend = &invite;
}

// Builds one scrolling grid: the viewport clips, the scroll rect moves Content, and the list view
// fills it through createCell. The fish flag picks the item class and is the only difference
// between the two shop pages.
GridListView& BuildGrid(GameObject& parent, const char* name, bool fish) {
    Image& viewport = CreateImage(parent, name, Color(0, 0.04f, 0.12f, 0.35f), {0, 0});
    // The 30 unit side margins are repeated as kGridInset in the portrait code, which centres its
    // two columns with them. Change both together.
    RectOf(viewport.gameObject()).Stretch(30, 30, 30, 150);
    viewport.cornerRadius = 30;
    viewport.gameObject().AddComponent<RectMask>();
    auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
    // Content has to stay the viewport's first child: the portrait code's ScaleCells reaches the
    // cells through GetChild(0).
    RectTransform& content = CreateElement(viewport.gameObject(), "Content");
    scroll->content = &content;
    auto* grid = viewport.gameObject().AddComponent<GridListView>();
    grid->cellSize = GUI_ShopItem::kCellSize;
    grid->spacing = {24, 24};
    // PortraitGrid copies columns, spacing and the left and bottom padding when it is set up, and
    // restores them on return to landscape. They must therefore be final before PortraitChoseFish
    // runs.
    grid->columns = 3;
    grid->paddingTop = 24;
    grid->paddingLeft = 24;
    grid->paddingBottom = 24;
    // Captures fish by value because the grid calls this long after BuildGrid has returned.
    // PortraitGrid later wraps it to scale new cells, so replacing it afterwards would lose that
    // scaling.
    grid->createCell = [fish](RectTransform& parent) -> GameObject* {
        GameObject& go = parent.gameObject();
        return fish ? &GUI_FishItem::Build(go).gameObject() : &GUI_BladeItem::Build(go).gameObject();
    };
    return *grid;
}

// Builds the shop over the same canvas and links it both ways: the controller knows the view, and
// the view knows the controller. The tabs and pages are made in two loops that must keep the same
// order, fish first and blades second.
void BuildShopView(ChoseFish& view, GameObject& c) {
    RectTransform& group = CreateElement(c, "ShopCanvas");
    group.Stretch();
    view.ShopCanvas = group.gameObject().AddComponent<CanvasGroup>();
    GameObject& g = group.gameObject();

    Image& panel = menu::Panel(g, "ShopPanel", {1100, 1040}, {0, 0.5f}, {20, 0}, 44);
    GameObject& p = panel.gameObject();
    Button& back = menu::IconButton(p, "CloseShopButton", 100, menu::kOrange, menu::IconArrowLeft, {0, 0});
    Anchored(RectOf(back.gameObject()), {0, 1}, {24, -22});
    back.onClick.AddListener([&view] { view.OnClickCloseShop(); });
    Text& title = menu::Label(p, "Title", "SHOP", 72, menu::kYellow, {300, 100});
    Anchored(RectOf(title.gameObject()), {0, 1}, {150, -22});

    auto* controller = g.AddComponent<GUI_ShopController>();
    controller->GUI_ChoseFish = &view;
    view.shopController = controller;
    auto* tabs = g.AddComponent<ToggleGroup>();
    const char* names[2] = {"FishShopTab", "BladeShopTab"};
    const char* labels[2] = {"FISH", "BLADES"};
    for (int i = 0; i < 2; ++i) {
        Image& face = CreateImage(p, names[i], menu::kGrey, {260, 96});
        // Counts from the right edge: the fish tab gets -310 and the blade tab -30. A step of 280
        // for tabs 260 wide leaves 20 between them.
        Anchored(RectOf(face.gameObject()), {1, 1}, {-30 - 280 * static_cast<float>(1 - i), -24});
        face.cornerRadius = 30;
        face.outlineColor = Color(1, 1, 1, 0.8f);
        face.outlineWidth = 4;
        face.shadowColor = Color(0, 0, 0, 0.35f);
        auto* toggle = face.gameObject().AddComponent<Toggle>();
        toggle->targetGraphic = &face;
        // Joining one group makes the tabs exclusive, so turning one on turns the other off.
        toggle->SetGroup(tabs);
        menu::Label(face.gameObject(), "Label", labels[i], 44, Color::White(), {240, 90});
        menu::AddFocusRing(*toggle, face, 30);
        controller->listToggle.push_back(toggle);
        controller->toogleIcon[static_cast<size_t>(i)] = &face;
        // Each handler gets the new state, so it is called with false when its tab loses the
        // selection as well as with true when it gains it. The controller pointer is copied into
        // the listener because the local variable is gone by then.
        if (i == 0) toggle->onValueChanged.AddListener([controller](bool on) { controller->ShowFishShop(on); });
        else toggle->onValueChanged.AddListener([controller](bool on) { controller->ShopBladeShop(on); });
    }
    for (int i = 0; i < 2; ++i) {
        RectTransform& tab = CreateElement(p, i == 0 ? "FishShop" : "BladeShop");
        tab.Stretch();
        // Both pages stretch over the same panel area; a group on each lets them be shown one at a
        // time. The index here must match the one in listToggle.
        controller->listShop.push_back(tab.gameObject().AddComponent<CanvasGroup>());
        GridListView& grid = BuildGrid(tab.gameObject(), i == 0 ? "FishGrid" : "BladeGrid", i == 0);
        (i == 0 ? controller->fishShop : controller->bladeShop) = &grid;
    }
    Text& hint = CreateText(g, "Hint", "Pick a fish and a blade, then go back and play!", 34, Color(0.9f, 0.97f, 1), {760, 60});
    hint.shadowColor = Color(0, 0.05f, 0.15f, 0.6f);
    hint.raycastTarget = false;
    Anchored(RectOf(hint.gameObject()), {1, 0}, {-60, 60});
}

}  // namespace

// Puts the screen together on an empty root. The ChoseFish component comes first because the later
// steps store their parts in it, and children are added from back to front: background, preview,
// selection view, shop.
void BuildChoseFishScreen(GameObject& root) {
    auto* view = root.AddComponent<ChoseFish>();
    Canvas& canvas = CreateCanvas(root, "Canvas", 10, {1920, 1080}, 1);
    GameObject& c = canvas.gameObject();
    c.AddComponent<menu::MenuCanvasFit>();
    view->isCheckScale = false;  // the canvas fits itself

    Image& bg = CreateImage(c, "Background", Color(0.02f, 0.12f, 0.28f), {0, 0});
    RectOf(bg.gameObject()).Stretch();
    bg.fill = ImageFill::VerticalGradient;
    bg.gradientColor = Color(0.08f, 0.55f, 0.8f);
    bg.art = menu::DrawReefBackground;

    // The preview on its stand; it glides between the two views.
    RectTransform& holder = CreateElement(c, "PreviewHolder");
    holder.sizeDelta = {760, 760};
    holder.anchoredPosition = {0, 30};
    // Made before the preview stage adds its image to the holder, so the glow lies under the fish.
    Image& stand = CreateImage(holder.gameObject(), "Stand", Color::Clear(), {760, 760});
    stand.art = Stand;
    stand.raycastTarget = false;
    FishPreviewStage& stage = FishPreviewStage::Create(root, "FishRender", &holder.gameObject(), {720, 720}, 512, 2.3f);
    view->FishRender = stage.preview;
    view->FishRenderImg = stage.image;
    view->previewHolder = &holder;

    BuildSelectionView(*view, c);
    BuildShopView(*view, c);
    // Has to come last: it looks elements up by path under both views and reads the shop's grids
    // from view->shopController, which BuildShopView sets.
    menu::PortraitChoseFish(*view, c);
}

// Builds nothing yet. It stores one function that fills a root with the screen and another that
// adds the handler to the slot, so call it before the slot is first used.
void RegisterChoseFishScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildChoseFishScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_ChoseFishHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<ChoseFishHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        return h;
    });
}

}  // namespace reef

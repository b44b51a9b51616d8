// The developer screen's template: a card with four panels (access code, menu, gameplay
// values, fish values) and the clear-cache confirmation.
#include "data/GameConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/devconfig/FishDataChild.h"
#include "ui/devconfig/GameConfig.h"
#include "ui/kit/ScreenKit.h"
#include "ui/match/MatchUiKit.h"

namespace reef {

namespace {
using namespace ui;

// These names tie three places together: the registration, the handler's guiTemplate, and the
// rowTemplate that GameConfig::Show passes to Instantiate. They have to agree for the screen and
// its rows to be found.
constexpr const char* kTemplate = "GameConfig";
constexpr const char* kRowTemplate = "GameConfigFishRow";

// Adds nothing to its base class; what sets it apart is the template name given to it in
// RegisterGameConfigScreen.
class GameConfigHandler : public GUIHandlerBase {};

const Color kField{0.02f, 0.08f, 0.18f, 0.9f};

// Builds an entry as an image with an InputField on it and a Text child for the typed value. The
// text size is half the box height, so a 60 high row field gets 30 and the 100 high code field
// gets 50. The returned component belongs to the new object under parent, so callers keep its
// address but do not delete it.
InputField& Field(GameObject& parent, std::string name, Vector2 size, Vector2 position,
                  ContentType type = ContentType::Standard) {
    Image& box = CreateImage(parent, std::move(name), kField, size, position);
    box.cornerRadius = 14;
    box.outlineColor = Color(0.55f, 0.8f, 1, 0.7f);
    box.outlineWidth = 3;
    auto* field = box.gameObject().AddComponent<InputField>();
    field->targetGraphic = &box;
    field->contentType = type;
    Text& t = CreateText(box.gameObject(), "Text", "", size.y * 0.5f, Color::White(), size);
    RectOf(t.gameObject()).Stretch(12, 0, 12, 0);
    t.alignment = TextAnchor::MiddleLeft;
    // The text covers the box, so it must not take the pointer; the tap has to reach the image
    // that carries the InputField.
    t.raycastTarget = false;
    field->textComponent = &t;
    return *field;
}

// A labelled field on a row: the label left, the entry right.
InputField& LabelledField(GameObject& parent, const char* label, Vector2 at, ContentType type = ContentType::Standard) {
    Text& l = CreateText(parent, std::string(label) + "Label", label, 32, Color(0.85f, 0.94f, 1), {250, 60}, {at.x - 130, at.y});
    l.alignment = TextAnchor::MiddleRight;
    l.raycastTarget = false;
    return Field(parent, std::string(label) + "Input", {170, 60}, {at.x + 70, at.y}, type);
}

// Builds a switch with two pills at the same place, one for each state, handed to the toggle as
// graphic and offGraphic. No listener is attached here: that is left to the builder below or to
// GameConfig::Show. DebugToggle gets none, as its state is read when APPLY is pressed.
Toggle& Switch(GameObject& parent, std::string name, const char* label, Vector2 position) {
    Image& row = CreateImage(parent, std::move(name), Color(0.04f, 0.14f, 0.3f, 0.85f), {420, 90}, position);
    row.cornerRadius = 24;
    auto* toggle = row.gameObject().AddComponent<Toggle>();
    toggle->targetGraphic = &row;
    Text& t = CreateText(row.gameObject(), "Label", label, 34, Color::White(), {300, 80}, {-45, 0});
    t.bold = true;
    t.alignment = TextAnchor::MiddleLeft;
    t.raycastTarget = false;
    Image& off = CreateImage(row.gameObject(), "Off", Color(0.35f, 0.4f, 0.5f), {110, 56}, {140, 0});
    off.cornerRadius = 28;
    off.raycastTarget = false;
    hud::Label(off.gameObject(), "Text", "OFF", 28, Color::White(), {100, 50});
    Image& on = CreateImage(row.gameObject(), "On", kit::kGreen, {110, 56}, {140, 0});
    on.cornerRadius = 28;
    on.raycastTarget = false;
    hud::Label(on.gameObject(), "Text", "ON", 28, Color::White(), {100, 50});
    toggle->graphic = &on.gameObject();
    toggle->offGraphic = &off.gameObject();
    return *toggle;
}

// Panels start inactive because ShowPanel turns off only the one in lastGo, which is null at
// first: a panel built active would stay visible together with the access code.
GameObject& Panel(GameObject& parent, const char* name) {
    RectTransform& p = CreateElement(parent, name);
    p.Stretch(30, 30, 30, 120);
    p.gameObject().SetActive(false);
    return p.gameObject();
}

Button& Small(GameObject& parent, const char* name, const char* label, Color color, Vector2 at, Vector2 size = {300, 100}) {
    return kit::PrimaryButton(parent, name, label, color, size, at);
}
}  // namespace

// Builds one row, which Show instantiates for a fish and fills through Init. The five x positions
// match headX in BuildGameConfigScreen, so a column moved here must be moved there too. The outer
// edges are at -340 - 100 = -440 and 370 + 75 = 445, inside the 900 wide row's -450 to 450.
void BuildFishDataRow(GameObject& root) {
    auto* self = root.GetComponent<RectTransform>();
    if (!self) self = root.AddComponent<RectTransform>();
    self->sizeDelta = {900, 70};
    auto* row = root.AddComponent<FishDataChild>();
    row->idInput = &Field(root, "Id", {200, 60}, {-340, 0});
    row->idInput->interactable = false;  // the id is the table's key: shown, never written
    row->assetIdInput = &Field(root, "AssetId", {200, 60}, {-130, 0});
    row->speedInput = &Field(root, "Speed", {150, 60}, {50, 0});
    row->rushInput = &Field(root, "Rush", {150, 60}, {210, 0});
    row->energyInput = &Field(root, "Energy", {150, 60}, {370, 0});
}

// Builds the screen under root and stores the address of each control that GameConfig reads or
// switches in that component, which does the work. The listeners capture view as a raw pointer,
// which relies on the component and the buttons belonging to the same object tree. No panel is
// visible until Show calls ShowPanel.
void BuildGameConfigScreen(GameObject& root) {
    auto* view = root.AddComponent<GameConfig>();
    view->isCheckScale = false;
    view->rowTemplate = kRowTemplate;
    Canvas& canvas = kit::ScreenCanvas(root, 50);
    GameObject& c = canvas.gameObject();
    kit::Backdrop(c, "Dim", true);
    GameObject& s = kit::SafeFrame(c).gameObject();
    Image& card = kit::Card(s, "Card", {1000, 960}, {0, 0});
    card.color = Color(0.06f, 0.1f, 0.18f, 0.97f);
    card.gradientColor = Color(0.12f, 0.2f, 0.32f, 0.98f);
    GameObject& k = card.gameObject();
    kit::TitleRibbon(k, "DEVELOPER", 600, 470);
    Button& close = kit::CloseButton(k);
    close.onClick.AddListener([view] { view->OnCloseClicked(); });
    // Placed on the card and not in a panel, so a message stays in view when the panel changes.
    Text& notice = hud::Label(k, "NoticeText", "", 32, hud::kYellow, {940, 50}, {0, -450});
    view->noticeText = &notice;

    // The access code.
    GameObject& pass = Panel(k, "PassGo");
    hud::Label(pass, "Title", "Access code", 56, Color::White(), {800, 80}, {0, 200});
    InputField& code = Field(pass, "PasswordInput", {500, 100}, {0, 60}, ContentType::Password);
    // An access code longer than 32 characters could not be typed in full here, so the setting has
    // to stay within that.
    code.characterLimit = 32;
    view->passwordInput = &code;
    Small(pass, "PassConfirmButton", "ENTER", kit::kGreen, {0, -110}).onClick.AddListener([view] { view->OnPassConfirmClicked(); });
    view->PassGo = &pass;

    // The menu.
    GameObject& menu = Panel(k, "MenuGo");
    Small(menu, "GamePlayButton", "Gameplay", kit::kBlue, {-230, 300}, {420, 100})
        .onClick.AddListener([view] { view->OnShowGamePlayGoClicked(); });
    Small(menu, "FishDataButton", "Fish values", kit::kBlue, {230, 300}, {420, 100})
        .onClick.AddListener([view] { view->OnShowFishDataGoClicked(); });
    view->EnableAdsToggle = &Switch(menu, "EnableAdsToggle", "Ads", {-230, 160});
    view->ToggleInput = &Switch(menu, "ToggleInput", "Input buttons", {230, 160});
    // This switch is wired at build time, while Show attaches the ads and theme listeners; adding
    // those here too would write their flags twice for one change.
    view->ToggleInput->onValueChanged.AddListener([view](bool on) { view->OnChangeToggleUIGame(on); });
    view->TansyToggleInput = &Switch(menu, "TansyToggleInput", "Wobbo theme", {-230, 50});
    Small(menu, "SkipTutorialButton", "Skip tutorial", kit::kOrange, {-230, -110}, {420, 100})
        .onClick.AddListener([view] { view->OnSkipTutorialClick(); });
    Small(menu, "UnlockAllButton", "Unlock all", kit::kOrange, {230, -110}, {420, 100})
        .onClick.AddListener([view] { view->UnlockAllClicked(); });
    Small(menu, "ClearCacheButton", "Clear cache", kit::kRed, {0, -250}, {420, 100})
        .onClick.AddListener([view] { view->ClearCacheClicked(); });
    view->MenuGo = &menu;

    // The gameplay values, in two columns.
    GameObject& play = Panel(k, "GamePlayGo");
    // The field member points to the view's own pointer, not to an input, so the loop below can
    // create the input and store its address there.
    struct Row {
        const char* label;
        InputField** field;
        ContentType type;
    };
    // The type follows how OnApplyClicked reads the text: IntegerNumber where it goes through
    // ParseWhole, Standard where it goes through ParseDecimal. The last three labels are shorter
    // than the names in the notices, so a bad CloneScale is reported as CloneRushSpawnScale.
    const Row rows[] = {
        {"CameraSpeed", &view->cameraSpeedInput, ContentType::Standard},
        {"RotateSpeed", &view->rotationSpeedInput, ContentType::Standard},
        {"EngergyValue", &view->energyValueInput, ContentType::IntegerNumber},
        {"MaxEnergy", &view->maxEnergyInput, ContentType::IntegerNumber},
        {"MaxBot", &view->maxBotInput, ContentType::IntegerNumber},
        {"SpawnBotInterval", &view->spawnBotIntervalInput, ContentType::IntegerNumber},
        {"Fg1Speed", &view->fg1SpeedInput, ContentType::IntegerNumber},
        {"Fg2Speed", &view->fg2SpeedInput, ContentType::IntegerNumber},
        {"CloneInterval", &view->cloneSkillTimeInterval, ContentType::Standard},
        {"CloneScale", &view->cloneSkillStartScale, ContentType::Standard},
        {"CloneAILevel", &view->cloneSkillMaxAILevel, ContentType::IntegerNumber},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The first 6 rows fill the left column and the other 5 the right, 90 apart from 330 down:
        // row 5 is at -120, row 6 starts again at 330 and row 10 ends at -30. That leaves the next
        // right-hand slot, -120, for the debug switch.
        float x = i < 6 ? -220.0f : 250.0f;
        float y = 330.0f - 90.0f * static_cast<float>(i < 6 ? i : i - 6);
        *rows[i].field = &LabelledField(play, rows[i].label, {x, y}, rows[i].type);
    }
    view->debugToggle = &Switch(play, "DebugToggle", "Debug log", {250, -120});
    Small(play, "ApplyButton", "APPLY", kit::kGreen, {150, -300}).onClick.AddListener([view] { view->OnApplyClicked(); });
    Small(play, "BackButton", "BACK", kit::kBlue, {-200, -300}).onClick.AddListener([view] { view->OnShowMenuGoClicked(); });
    view->GamePlayGo = &play;

    // The fish values: a scrolling list of rows.
    GameObject& fish = Panel(k, "FishDataGo");
    const char* heads[] = {"Id", "Asset", "Speed", "Rush", "Energy"};
    const float headX[] = {-340, -130, 50, 210, 370};
    for (int i = 0; i < 5; ++i) hud::Label(fish, std::string("Head") + heads[i], heads[i], 30, hud::kYellow, {200, 50}, {headX[i], 370});
    Image& viewport = CreateImage(fish, "Viewport", Color(0, 0, 0, 0.2f), {920, 560}, {0, 50});
    viewport.cornerRadius = 16;
    viewport.gameObject().AddComponent<RectMask>();
    auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = CreateElement(viewport.gameObject(), "Content");
    // Anchored to the viewport's top edge with the pivot at the top, so the list grows downwards.
    // A sizeDelta width of 0 means as wide as the viewport, as the anchors span it.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 560};
    auto* list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    // Rows are 70 high, so n rows need 20 of padding, 70n and 8(n - 1): 7 rows take 558 and fit
    // the 560 high viewport, while 8 take 636 and have to scroll.
    list->spacing = 8;
    list->padding = {10, 10, 10, 10};
    list->childAlignment = TextAnchor::UpperCenter;
    list->fitContent = true;
    scroll->content = &content;
    // No rows are made here; Show creates them inside this object to match the table's size.
    view->fishChildContent = &content.gameObject();
    Small(fish, "ApplyFishDataButton", "APPLY", kit::kGreen, {150, -300}).onClick.AddListener([view] { view->OnApplyFishDataClicked(); });
    Small(fish, "BackButton", "BACK", kit::kBlue, {-200, -300}).onClick.AddListener([view] { view->OnShowMenuGoClicked(); });
    view->FishDataGo = &fish;

    // Clear cache asks first.
    Image& confirm = kit::Backdrop(k, "ConfirmClearGo", true);
    Image& box = kit::Card(confirm.gameObject(), "Card", {820, 460});
    box.color = Color(0.35f, 0.06f, 0.08f, 0.98f);
    box.gradientColor = Color(0.55f, 0.12f, 0.12f, 0.98f);
    Text& ask = hud::Label(box.gameObject(), "Text", "Delete ALL saved data (progress, unlocks, settings) and quit?", 40,
                           Color::White(), {740, 160}, {0, 90});
    ask.wrap = true;
    Small(box.gameObject(), "ConfirmClearButton", "DELETE", kit::kRed, {180, -120})
        .onClick.AddListener([view] { view->ClearCacheConfirmed(); });
    Small(box.gameObject(), "CancelClearButton", "CANCEL", kit::kBlue, {-180, -120})
        .onClick.AddListener([confirm = &confirm.gameObject()] { confirm->SetActive(false); });
    // Stays hidden until ClearCacheClicked turns it on. It is built last, so it comes after the
    // panels among the card's children and lies over them.
    confirm.gameObject().SetActive(false);
    view->ConfirmClearGo = &confirm.gameObject();
}

// Has to run before the screen is first asked for: it registers both builders by name and sets the
// function that puts a handler on the screen's slot. The lambdas capture nothing, so they hold no
// state that could expire.
void RegisterGameConfigScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildGameConfigScreen(root); });
    engine.templates().Register(kRowTemplate, [](GameObject& root) { BuildFishDataRow(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_GameConfigHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<GameConfigHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        return h;
    });
}

}  // namespace reef

/*
 * Runs the HUD of a match and builds its widgets in code. BuildGamePlayScreen creates the canvas
 * and stores pointers to its parts in a UIGamePlay, whose methods then work on them. The match
 * pushes time, kills, energy and effects in, and reads steering back from a pilot, the touch
 * joystick or the keys, in that order. Show drops the pilot and the rush callback of the last
 * match, so both have to be connected after it. Pausing opens a separate screen or, failing that,
 * the HUD's own panel, and both lead to the same resume and home methods.
 */
#include "ui/match/UIGamePlay.h"

#include <cmath>

#include "core/GameFlowTypes.h"
#include "core/Utils.h"
#include "match/DesktopControls.h"
#include "match/GamePlayManager.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/system/Device.h"
#include "platform/system/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/match/InkOnCameraEffect.h"
#include "ui/match/FadingJoystick.h"
#include "ui/match/HoldButton.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/PauseGame.h"
#include "gui/GUIManagerBase.h"

namespace reef {

namespace {
// RegisterGamePlayScreen registers the template under this name and hands the same name to the
// handler, so the two stay matched.
constexpr const char* kTemplate = "UIGamePlay";

class GamePlayHandler : public GUIHandlerBase {};
}  // namespace

// ---- showing -------------------------------------------------------------------------

bool UIGamePlay::Show(const GUIArgs& parameter) {
    // The copy is kept between matches: every showing starts clean.
    StopAllEffect();
    if (InkOnCamera) InkOnCamera->SetActive(false);
    if (pausePanel) pausePanel->SetActive(false);
    if (floatingText) floatingText->gameObject().SetActive(false);
    pausedMatch_ = false;
    // No real second or kill count is -1, so the next update writes its label even when the value
    // equals the last match's. UpdateKill(0) below relies on this.
    shownSeconds_ = shownKills_ = -1;
    keysRush_ = false;
    // A pilot left in place would keep overriding touch and keys in the next match.
    pilot_ = nullptr;
    OnRushAction = nullptr;
    UpdateKill(0);
    UpdateEnergy(0, 1);
    ShowInputBtn(true);
    SetShown(true);
    return GUIBase::Show(parameter);
}

// Switches the content object and leaves the screen itself active, so Update keeps running while
// the HUD is hidden.
void UIGamePlay::SetShown(bool shown) {
    if (content) content->SetActive(shown);
}

void UIGamePlay::SetInputAlpha(float alpha) {
    if (UIGameCanvas) UIGameCanvas->alpha = alpha;
}

void UIGamePlay::ShowInputBtn(bool isActive) {
    if (UISpeedUp) UISpeedUp->SetActive(isActive);
    if (UIJoystick) UIJoystick->SetActive(isActive);
}

// ---- numbers -------------------------------------------------------------------------

void UIGamePlay::UpdateTimeSurvive(float secondsLeft) {
    if (!TimeSurviveText) return;
    // The limit is inclusive: 10.0 seconds left is already low.
    bool low = secondsLeft <= kLowTimeSeconds;
    int whole = static_cast<int>(std::floor(secondsLeft));
    // The colour is settled before the early return below. At 10.4 the label already stands for
    // second 10 in yellow; at 10.0 the whole second is still 10, yet the colour has to turn red.
    if (low != shownLow_ || TimeSurviveText->text.empty()) {
        TimeSurviveText->color = low ? ui::hud::kRed : ui::hud::kYellow;
        shownLow_ = low;
    }
    // The label changes once a second, not every frame.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    TimeSurviveText->text = Utils::CalTime(secondsLeft);
}

void UIGamePlay::UpdateKill(int kill) {
    if (!KillText || kill == shownKills_) return;
    shownKills_ = kill;
    KillText->text = text::Format("{0}", kill);
}

// Turns the energy into a share of the bar: 30 of 120 gives 0.25. A max of zero or less gives an
// empty bar instead of a division by zero.
void UIGamePlay::UpdateEnergy(int current, int max) {
    if (!EnergySlider) return;
    EnergySlider->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
}

// ---- effects -------------------------------------------------------------------------

Routine UIGamePlay::IEffect(GameObject* target, float seconds) {
    // Stopping this routine during the wait skips the line that hides the target, so whoever stops
    // it must hide the target or start the effect again.
    target->SetActive(true);
    co_await Seconds(seconds);
    target->SetActive(false);
}

void UIGamePlay::StartBossAppearEffect() {
    if (!gameObject().activeInHierarchy() || !BossAppear) return;
    // An older run left alive would hide the new banner early. With a second call 2 seconds into
    // the first, the old run would switch the banner off after 1 more second instead of 3.
    if (bossAppearEffect) StopCoroutine(bossAppearEffect);
    bossAppearEffect = StartCoroutine(IEffect(BossAppear, kBossSeconds));
}

void UIGamePlay::StarWinEffect() {
    if (!gameObject().activeInHierarchy() || !WinGo) return;
    if (winEffect) StopCoroutine(winEffect);
    winEffect = StartCoroutine(IEffect(WinGo, kWinSeconds));
}

void UIGamePlay::StartInkEffect() {
    if (!gameObject().activeInHierarchy() || !InkOnCamera) return;
    // The earlier timer goes first, or it would switch the ink off in the middle of the new
    // splash.
    if (inkEffect) StopCoroutine(inkEffect);
    // Inked again while the ink is up: it splats over from the start.
    if (auto* ink = InkOnCamera->GetComponent<InkOnCameraEffect>()) ink->Restart();
    inkEffect = StartCoroutine(IEffect(InkOnCamera, kInkSeconds));
}

void UIGamePlay::StopAllEffect() {
    if (bossAppearEffect) StopCoroutine(bossAppearEffect);
    if (winEffect) StopCoroutine(winEffect);
    // Emptied handles keep a later call from stopping a routine that is already gone.
    bossAppearEffect = winEffect = {};
    // The stopped routines no longer reach their own hiding step, so the banners are hidden here.
    if (BossAppear) BossAppear->SetActive(false);
    if (WinGo) WinGo->SetActive(false);
}

// ---- input ---------------------------------------------------------------------------

Vector2 UIGamePlay::JoystickDirection() const {
    // A pilot wins over a finger on the stick, and the finger wins over the keys. JoystickOnHandle
    // tests the sources in the same order, so the two answers belong to the same source.
    if (pilot_) return pilot_();
    if (Joystick && Joystick->isOnHandle) return Joystick->Direction();
    return keysDirection_;
}

bool UIGamePlay::JoystickOnHandle() const {
    // A pilot counts as holding the stick even while its direction is zero.
    if (pilot_) return true;
    if (Joystick && Joystick->isOnHandle) return true;
    return keysDirection_.SqrMagnitude() > 0;
}

void UIGamePlay::OnRushButtonDown() {
    if (OnRushAction) OnRushAction(true);
}

void UIGamePlay::onRushButtonRelease() {
    if (OnRushAction) OnRushAction(false);
}

void UIGamePlay::PressRush(bool on) {
    // The builder ties the button's down and up events to OnRushButtonDown and
    // onRushButtonRelease, so a press made here takes the same path as a finger. Without a button
    // those two are called directly.
    if (rushButton) rushButton->Press(on);
    else if (on) OnRushButtonDown();
    else onRushButtonRelease();
}

void UIGamePlay::Update() {
    GUIBase::Update();
    // Done before the input check, so the layout follows the screen even when there is no input.
    FitOrientation();
    Input* input = Input::Current();
    if (!input) return;
    keysDirection_ = DesktopControls::Direction(*input);
    bool rush = DesktopControls::RushHeld(*input);
    // Acts on the change, not on the held state, so a key held over many frames sends one press.
    // If the button is already held when the key goes down, no second press is sent.
    if (rush != keysRush_) {
        keysRush_ = rush;
        // Keys hold the same button a finger would.
        if (!rushButton || !rushButton->held() || !rush) PressRush(rush);
    }
    // One key both opens and closes the pause; what is on screen decides which.
    if (input->GetKeyDown(Key::P) || input->GetButtonDown(0, GamepadButton::Start)) {
        if (pauseShown()) OnResumeClicked();
        else OnRestartClicked();
    }
}

void UIGamePlay::FitOrientation() {
    // Without a device the layout falls back to landscape.
    Vector2Int screen{1280, 720};
    if (DeviceInfo* device = DeviceInfo::Current()) screen = device->screenSize();
    // A square screen counts as landscape, since the height has to be strictly greater.
    int portrait = screen.y > screen.x ? 1 : 0;
    // orientation_ starts at -1, which matches neither layout, so the first call always applies
    // one. Later calls do the work only when the screen has turned.
    if (portrait == orientation_) return;
    orientation_ = portrait;
    // Landscape lays out on 1920 x 1080, portrait on 1080 x 1920: the short side is
    // always 1080 units, so controls keep their size when the phone turns.
    if (scaler) {
        scaler->referenceResolution = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
        // 0 scales by the width and 1 by the height, which picks the short side in both layouts. A
        // 1280 x 720 screen gets 720 / 1080, about 0.67 pixels per unit, and so does 720 x 1280.
        scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
    // In portrait the top row has no room for the clock: it goes under the kills.
    if (clockPlate) {
        Vector2 anchor = portrait ? Vector2{0, 1} : Vector2{0.5f, 1};
        clockPlate->SetAnchor(anchor);
        // The pivot moves along with the anchor, so the offset is measured from the plate's own
        // top edge. In portrait the kills plate starts 28 units down and is 140 high, ending at
        // 168; the clock at 186 leaves a gap of 18.
        clockPlate->pivot = anchor;
        clockPlate->anchoredPosition = portrait ? Vector2{170, -186} : Vector2{0, -24};
    }
}

// ---- pause ---------------------------------------------------------------------------

bool UIGamePlay::pauseShown() const {
    GUIManagerBase* gui = GUIManagerBase::Instance();
    // Either panel counts, because OnRestartClicked may have opened the pause screen or the HUD's
    // own panel.
    return (pausePanel && pausePanel->activeSelf()) || (gui && gui->IsShowed(GUIName::GUI_PauseGameHandler));
}

void UIGamePlay::OnRestartClicked() {
    GamePlayManager* gm = GamePlayManager::Instance;
    // Pausing needs a match in play, and a second press while a panel is up does nothing.
    if (!gm || gm->CurState() != GameState::Playing || pauseShown()) return;
    GameSession& session = GameSession::Instance();
    // After the scripted sessions an online match plays on under the pause panel.
    bool reallyPause = true;
    if (session.GameplayMode == GameMode::Online && session.IsFinishTutorial()) reallyPause = session.TutorialSession >= 0;
    // Remembers whether this call really paused the match, so that OnResumeClicked does not resume
    // one that was left running or that refused to pause.
    pausedMatch_ = reallyPause && gm->PauseGame();
    // The rush is let go before the button is hidden, or the fish could go on rushing with no
    // release to end it.
    if (OnRushAction && rushButton && rushButton->held()) rushButton->Press(false);
    ShowInputBtn(false);
    // The pause screen; the HUD's own panel only when that screen is not in the game.
    PauseGame::Data data;
    // Both callbacks hold a plain pointer to this view, so the view has to live as long as the
    // pause screen can call them.
    data.OnHomeClicked = [this] { OnHomeButton(); };
    data.OnResumClicked = [this] { OnResumeClicked(); };
    GUIManagerBase* gui = GUIManagerBase::Instance();
    if (!gui || !gui->ShowGUI(GUIName::GUI_PauseGameHandler, {data})) {
        if (pausePanel) pausePanel->SetActive(true);
    }
}

void UIGamePlay::OnResumeClicked() {
    if (!pauseShown()) return;
    GamePlayManager* gm = GamePlayManager::Instance;
    if (pausedMatch_ && gm) gm->ResumeGame();
    pausedMatch_ = false;
    // Hides both panels without asking which one was open.
    if (pausePanel) pausePanel->SetActive(false);
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_PauseGameHandler);
    // Under mouse control the touch controls stay hidden after the pause.
    if (!gm || !gm->IsUseMouseControl) ShowInputBtn(true);
}

void UIGamePlay::OnHomeButton() {
    if (pausePanel) pausePanel->SetActive(false);
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_PauseGameHandler);
    // The match is cleared before OnHomeClicked runs, so the flow moves on from an emptied match.
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->ClearAll();
    if (OnHomeClicked) OnHomeClicked();
}

// ---- the points of a kill ------------------------------------------------------------

void UIGamePlay::Init(int numberPoint, Vector2 lastLocalPos) {
    GamePlayManager* gm = GamePlayManager::Instance;
    // The label hangs on the canvas, outside the content object, so hiding the content would not
    // hide it. That is why a hidden HUD is turned away here.
    if (!floatingText || !gm || !gm->MatchCamera || !content || !content->activeInHierarchy()) return;
    Vector2 world = gm->gameObject().TransformPoint(lastLocalPos);
    Vector3 screen = gm->MatchCamera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
    ui::RectTransform& rt = ui::RectOf(floatingText->gameObject());
    float scale = handler && handler->guiCanvas ? handler->guiCanvas->scaleFactor() : 1;
    Vector2 size = gm->MatchCamera->targetSize();
    if (scale <= 0) scale = 1;
    // Screen y grows downward while the label is anchored at the bottom left, hence the flip. On a
    // 1280 x 720 target with scale 2/3, the point (640, 180) becomes x 960 and y 540 / (2/3) + 60
    // = 870; the 60 lifts the text above the spot.
    rt.anchoredPosition = {screen.x / scale, (size.y - screen.y) / scale + 60};
    floatingText->text = text::Format("+ {0}", numberPoint);
    // There is one label for these numbers, so a new kill takes it over. The position is set
    // before the routine starts, because IFloat reads its starting point from it.
    if (floating_) StopCoroutine(floating_);
    floating_ = StartCoroutine(IFloat());
}

Routine UIGamePlay::IFloat() {
    GameObject& go = floatingText->gameObject();
    ui::RectTransform& rt = ui::RectOf(go);
    go.SetActive(true);
    Vector2 from = rt.anchoredPosition;
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime();
        // Rises 90 units over one second, measured from the fixed start so that steps do not add
        // up errors. Halfway, t = 0.5, the text is 45 units up with alpha 1 - 0.25 = 0.75: it
        // fades slowly at first and fast at the end.
        rt.anchoredPosition = from + Vector2{0, 90 * t};
        floatingText->color = ui::hud::kYellow.WithAlpha(1 - t * t);
        co_await NextFrame();
    }
    go.SetActive(false);
}

// ---- the template --------------------------------------------------------------------

void BuildGamePlayScreen(GameObject& root) {
    using namespace ui;
    // Siblings draw in the order they are created, so moving a block below changes what covers
    // what.
    auto* view = root.AddComponent<UIGamePlay>();
    view->isCheckScale = false;  // the view fits its own orientation
    // Above the ranking (21), so the ink and the pause panel cover it too.
    Canvas& canvas = CreateCanvas(root, "Canvas", 22, {1920, 1080}, 1);
    view->scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    GameObject& c = canvas.gameObject();

    RectTransform& content = CreateElement(c, "Content");
    content.Stretch();
    view->content = &content.gameObject();

    // The ink splash goes under the controls, so they stay usable through it.
    Image& ink = CreateImage(content.gameObject(), "InkOnCamera", Color::Clear(), {0, 0});
    RectOf(ink.gameObject()).Stretch();
    // Touches pass through the splash to whatever lies under it.
    ink.raycastTarget = false;
    auto* inkEffect = ink.gameObject().AddComponent<InkOnCameraEffect>();
    // The same constant times IEffect in StartInkEffect, so the splash and its object end
    // together.
    inkEffect->lifeSeconds = UIGamePlay::kInkSeconds;
    inkEffect->Attach(ink);
    ink.gameObject().SetActive(false);
    view->InkOnCamera = &ink.gameObject();

    RectTransform& safe = CreateElement(content.gameObject(), "SafeArea");
    safe.Stretch();
    // Controls and readouts stay inside the safe area, while the ink and the pause panel are
    // children of the content and cover the full screen.
    safe.gameObject().AddComponent<SafeAreaFitter>();
    GameObject& s = safe.gameObject();

    // The input layer: joystick zone on the left, rush button on the right.
    RectTransform& input = CreateElement(s, "UIGameCanvas");
    input.Stretch();
    // SetInputAlpha fades this group, which holds the joystick and the rush button; the pause
    // button and the readouts lie outside it.
    view->UIGameCanvas = input.gameObject().AddComponent<CanvasGroup>();

    RectTransform& joyRoot = CreateElement(input.gameObject(), "UIJoystick");
    joyRoot.Stretch();
    view->UIJoystick = &joyRoot.gameObject();
    FadingJoystick* stick = &hud::Joystick(joyRoot.gameObject(), "Joystick", 0.45f);
    view->Joystick = stick;

    RectTransform& speedRoot = CreateElement(input.gameObject(), "UISpeedUp");
    speedRoot.Stretch();
    view->UISpeedUp = &speedRoot.gameObject();
    Image& rush = hud::RoundFace(speedRoot.gameObject(), "RushButton", 250, Color(1, 0.45f, 0.1f), nullptr);
    hud::Icon(rush.gameObject(), "hud_rush", 150);
    RectTransform& rushRt = RectOf(rush.gameObject());
    // Anchored to the bottom right corner, so the button keeps its distance from that corner at
    // any screen width.
    rushRt.SetAnchor({1, 0});
    rushRt.anchoredPosition = {-220, 210};
    auto* hold = rush.gameObject().AddComponent<HoldButton>();
    hold->onDown.AddListener([view] { view->OnRushButtonDown(); });
    hold->onUp.AddListener([view] { view->onRushButtonRelease(); });
    view->rushButton = hold;
    Text& rushLabel = hud::Label(rush.gameObject(), "Label", "RUSH", 40, Color::White(), {250, 60}, {0, -160});
    (void)rushLabel;

    // The top row: pause, then kills and energy.
    Image& pauseFace = hud::RoundFace(s, "PauseButton", 120, Color(0.15f, 0.55f, 0.95f), nullptr);
    hud::Icon(pauseFace.gameObject(), "hud_pause", 50);
    RectTransform& pauseRt = RectOf(pauseFace.gameObject());
    pauseRt.SetAnchor({0, 1});
    pauseRt.anchoredPosition = {90, -90};
    auto* pause = pauseFace.gameObject().AddComponent<Button>();
    pause->navigable = false;  // arrows steer and Space rushes; P or Start pauses
    pause->onClick.AddListener([view] { view->OnRestartClicked(); });
    view->pauseButton = pause;

    Image& stats = hud::Plate(s, "Stats", {390, 140}, {0, 1}, {170, -28});
    view->statsRow = &RectOf(stats.gameObject());
    RectOf(hud::Icon(stats.gameObject(), "hud_blade", 64).gameObject()).anchoredPosition = {-140, 32};
    Text& kills = hud::Label(stats.gameObject(), "KillText", "0", 50, Color::White(), {200, 64}, {-20, 32});
    kills.alignment = TextAnchor::MiddleLeft;
    view->KillText = &kills;
    Text& killsCaption = hud::Label(stats.gameObject(), "KillCaption", "KILLS", 28, hud::kRim.WithAlpha(1), {150, 40}, {96, 30});
    (void)killsCaption;

    RectOf(hud::Icon(stats.gameObject(), "hud_bolt", 56).gameObject()).anchoredPosition = {-150, -34};
    Image& bar = CreateImage(stats.gameObject(), "EnergySlider", Color(0.01f, 0.05f, 0.14f, 0.8f), {290, 34}, {25, -34});
    bar.cornerRadius = 17;
    bar.outlineColor = Color(1, 1, 1, 0.6f);
    bar.outlineWidth = 3;
    bar.raycastTarget = false;
    auto* slider = bar.gameObject().AddComponent<Slider>();
    // The bar is a readout and takes no input. A slider that is not interactable gets the disabled
    // tint, so that tint is white to leave the colours as they are.
    slider->interactable = false;
    slider->colors.disabledColor = Color::White();
    RectTransform& fillArea = CreateElement(bar.gameObject(), "Fill Area");
    // The inset of 5 on each side leaves 24 of the bar's 34 units in height, and the fill's radius
    // of 12 is half of that, which keeps its ends round.
    fillArea.Stretch(5, 5, 5, 5);
    Image& fill = CreateImage(fillArea.gameObject(), "Fill", Color(0.1f, 0.75f, 1), {0, 0});
    fill.fill = ImageFill::HorizontalGradient;
    fill.gradientColor = Color(0.45f, 1, 0.65f);
    fill.cornerRadius = 12;
    fill.raycastTarget = false;
    slider->fillRect = &RectOf(fill.gameObject());
    view->EnergySlider = slider;

    // The clock, top centre.
    Image& clock = hud::Plate(s, "Clock", {300, 96}, {0.5f, 1}, {0, -24}, 48);
    // FitOrientation moves this plate when the screen turns; its landscape numbers repeat the ones
    // above, so change both together.
    view->clockPlate = &RectOf(clock.gameObject());
    RectOf(hud::Icon(clock.gameObject(), "hud_clock", 64).gameObject()).anchoredPosition = {-104, 0};
    Text& time = hud::Label(clock.gameObject(), "TimeSurviveText", "00:00", 58, hud::kYellow, {190, 80}, {34, 0});
    view->TimeSurviveText = &time;

    // The banners.
    Image& boss = hud::Plate(s, "BossAppear", {900, 170}, {0.5f, 0.5f}, {0, 200}, 40);
    boss.color = Color(0.45f, 0.02f, 0.05f, 0.85f);
    boss.gradientColor = Color(0.85f, 0.1f, 0.1f, 0.9f);
    boss.outlineColor = Color(1, 0.75f, 0.3f, 0.9f);
    hud::Label(boss.gameObject(), "Text", "BOSS INCOMING!", 84, hud::kYellow, {880, 120});
    boss.gameObject().SetActive(false);
    view->BossAppear = &boss.gameObject();

    Image& win = CreateImage(s, "WinGo", Color::Clear(), {1000, 300}, {0, 120});
    win.raycastTarget = false;
    // The image itself is clear, so what shows is this golden glow, fading to nothing at the rim,
    // and the label on top.
    win.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        p.Ellipse(w, r.center(), {r.width * 0.5f, r.height * 0.5f}, Color(1, 0.9f, 0.4f, 0.55f * a), Color(1, 0.8f, 0.2f, 0), 40);
    };
    Text& winText = hud::Label(win.gameObject(), "Text", "VICTORY!", 150, hud::kYellow, {1000, 200});
    winText.outlineColor = Color(0.45f, 0.2f, 0, 1);
    win.gameObject().SetActive(false);
    view->WinGo = &win.gameObject();

    Text& floating = hud::Label(c, "PointFloating", "+ 0", 56, hud::kYellow, {300, 70});
    // Init computes positions from the bottom left corner, so the anchor has to stay there.
    RectOf(floating.gameObject()).SetAnchor({0, 0});
    floating.gameObject().SetActive(false);
    view->floatingText = &floating;

    // The pause panel over everything.
    Image& dim = CreateImage(content.gameObject(), "PausePanel", Color(0, 0.03f, 0.1f, 0.6f), {0, 0});
    RectOf(dim.gameObject()).Stretch();
    Image& card = hud::Plate(dim.gameObject(), "Card", {620, 520}, {0.5f, 0.5f}, {0, 0}, 48);
    // The card catches touches itself, so one beside the buttons does not fall through to what is
    // below.
    card.raycastTarget = true;
    hud::Label(card.gameObject(), "Title", "Paused", 96, Color::White(), {560, 120}, {0, 150});
    Button& resume = CreateButton(card.gameObject(), "ResumeButton", "Resume", Color(0.2f, 0.8f, 0.35f), {420, 120}, {0, 0});
    resume.onClick.AddListener([view] { view->OnResumeClicked(); });
    Button& home = CreateButton(card.gameObject(), "HomeButton", "Home", Color(0.95f, 0.45f, 0.15f), {420, 120}, {0, -150});
    home.onClick.AddListener([view] { view->OnHomeButton(); });
    // Starts hidden; OnRestartClicked shows it when the pause screen could not be opened.
    dim.gameObject().SetActive(false);
    view->pausePanel = &dim.gameObject();
}

void RegisterGamePlayScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildGamePlayScreen(root); });
    // The slot builds its handler through this function, and the handler finds the screen by the
    // template's name.
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_GamePlayHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<GamePlayHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef

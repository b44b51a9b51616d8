/*
 * Runs a guided first match as a fixed run of steps: welcome, steering, rushing, send-off, done.
 * Buttons, joysticks, keys, the mouse and auto play all end in the same OnStart and OnFinish
 * methods, which test curTutorialStep and practising_ so that repeated input is dropped. Each
 * change of step tells the match through the callback given to Init whether play pauses, then
 * InitCurTutorialStep shows the matching panel. One shared time-out ends a practice or the
 * send-off. BuildTutorialScreen creates the objects and fills the pointers, so it has to run
 * before Init starts a round.
 */
#include "ui/match/UITutorial.h"

#include <cmath>

#include "match/DesktopControls.h"
#include "match/TutorialEventHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/system/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/match/FadingJoystick.h"
#include "ui/match/HoldButton.h"
#include "ui/match/MatchUiKit.h"
#include "ui/match/TutorialChangeFish.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "UITutorial";
// Seconds auto play waits before each action.
constexpr float kAutoPause = 1.2f;
// Shorter than kTimeoutSeconds (1.5 against 3), so the automatic release ends the rush practice
// before the time-out does.
constexpr float kAutoRushHold = 1.5f;

class TutorialHandler : public GUIHandlerBase {};

// Takes a null panel and gives null for it, so callers can look up and test in one `if`. The path
// may go down several levels, as in "btnSpeed/effect_button_tutorial".
GameObject* Child(GameObject* panel, std::string_view path) {
    return panel ? panel->Find(path) : nullptr;
}
}  // namespace

// ---- the guide fish ------------------------------------------------------------------

void GuideAnimator::SetTrigger(const std::string& trigger) {
    // An unknown trigger is still remembered here, but leaves the crown as it is.
    last_ = trigger;
    if (trigger == "crown") crown_ = true;
    else if (trigger == "nocrown") crown_ = false;
}

void GuideAnimator::Update() {
    // Moves crownShown_ towards 0 or 1 by 4 per second, so a full pop takes a quarter of a second.
    // The min and max stop it at the target: from 0.95 with a step of 0.07 it lands on 1, not
    // 1.02. Unscaled time keeps it moving while game time is slowed or stopped.
    float target = crown_ ? 1.0f : 0.0f;
    float step = Time::unscaledDeltaTime() * 4;
    crownShown_ = crownShown_ < target ? std::min(target, crownShown_ + step) : std::max(target, crownShown_ - step);
}

// These strings are what the step callback receives, so they are part of the contract with the
// match and not just debug names.
const char* UITutorial::StepName(TutorialStep step) {
    switch (step) {
        case TutorialStep::step1_gameplay: return "step1_gameplay";
        case TutorialStep::step2_joystick: return "step2_joystick";
        case TutorialStep::step3_btnrush: return "step3_btnrush";
        case TutorialStep::step4: return "step4";
        case TutorialStep::finishTutorial: return "finishTutorial";
    }
    // Reached only by a value outside the enum.
    return "";
}

// ---- showing -------------------------------------------------------------------------

bool UITutorial::Show(const GUIArgs& parameter) {
    // The screen opens with its content hidden; SetShown(true) brings it up later.
    SetShown(false);
    return GUIBase::Show(parameter);
}

void UITutorial::SetShown(bool shown) {
    // Only the content is switched. This component sits on the root above it, so hiding the
    // content does not deactivate the object that owns Update and the routines.
    if (content) content->SetActive(shown);
}

// Starts the round from the first step, also after an earlier round. The time-out is stopped
// before the state is reset, or a completion left from the old round could push the new one
// forward. Auto play has to be set before this call, because its routine is started only here.
void UITutorial::Init(StepCallback finishTutorialCallback) {
    onFinishTutorialCallback = std::move(finishTutorialCallback);
    StopTimeout();
    practising_ = false;
    isMouseDown = false;
    canStartStep3ByMouse = false;
    curTutorialStep = TutorialStep::step1_gameplay;
    // The first joystick is the one read until OnStartStep3 switches to the second.
    Joystick = Joystick1;
    // OnFinishStep3 turns this ring off, so a repeated round turns it on again; the setup of the
    // rush step then decides by control mode.
    if (GameObject* effect = Child(StepGameobject[2], "btnSpeed/effect_button_tutorial")) effect->SetActive(true);
    InitCurTutorialStep();
    // The old routine goes first, so two of them never play the same tutorial. Without auto play
    // the handle ends up empty.
    if (autoRoutine_) StopCoroutine(autoRoutine_);
    autoRoutine_ = autoPlay_ ? StartCoroutine(IAutoPlay()) : RoutineHandle{};
}

// Puts the screen in the state curTutorialStep asks for, so callers set the step first. It works
// as a panel index because the enum values follow the order of StepGameobject.
void UITutorial::InitCurTutorialStep() {
    int shown = static_cast<int>(curTutorialStep);  // panel index; 4 (finished) shows none
    for (size_t i = 0; i < StepGameobject.size(); ++i)
        if (StepGameobject[i]) StepGameobject[i]->SetActive(static_cast<int>(i) == shown);
    // Each panel starts with its guide and its dialog up.
    if (shown < 4)
        for (const char* part : {"npc", "dialog"})
            if (GameObject* o = Child(StepGameobject[static_cast<size_t>(shown)], part)) o->SetActive(true);
    // With the mouse the joysticks, the rush button and its ring are hidden and the texts speak of
    // the cursor instead.
    bool mouse = isUseMouseControl();
    switch (curTutorialStep) {
        case TutorialStep::step1_gameplay:
            if (MermaidAnim) MermaidAnim->SetTrigger("crown");
            // The scenery's intro plays under the guide's welcome.
            if (TutorialEventHolder* scenery = TutorialEventHolder::Instance) scenery->PlayIntro();
            break;
        case TutorialStep::step2_joystick:
            if (MermaidAnim) MermaidAnim->SetTrigger("nocrown");
            if (Joystick1) Joystick1->gameObject().SetActive(!mouse);
            if (TextStep02)
                TextStep02->text = mouse ? "Move your cursor\nto control the fish" : "Move around\nwith the joystick";
            // There is no joystick to touch in mouse mode, so the practice begins as soon as the
            // panel is up. This calls the step callback from inside the setup, which OnFinishStep1
            // has to allow for.
            if (mouse) OnStartStep2();
            break;
        case TutorialStep::step3_btnrush:
            if (MermaidAnim) MermaidAnim->SetTrigger("nocrown");
            if (Joystick2) Joystick2->gameObject().SetActive(!mouse);
            // In mouse mode the left button does this job, read in Update once
            // canStartStep3ByMouse is set.
            if (RushButton) RushButton->SetActive(!mouse);
            // The ring that points at the rush button goes with it.
            if (GameObject* ring = Child(StepGameobject[2], "btnSpeed/effect_button_tutorial")) ring->SetActive(!mouse);
            if (TextStep03) TextStep03->text = mouse ? "Click and hold\nto swim fast" : "Hold this button\nto move fast";
            break;
        case TutorialStep::step4:
            if (MermaidAnim) MermaidAnim->SetTrigger("crown");
            break;
        case TutorialStep::finishTutorial:
            break;
    }
}

// ---- time-outs -----------------------------------------------------------------------

Routine UITutorial::ITimeout(void (UITutorial::*completion)()) {
    co_await Seconds(kTimeoutSeconds);
    // The completion stops "the running time-out": that is this one, already done.
    checkTimeout = {};
    (this->*completion)();
}

// At most one time-out runs: starting one cancels the one before, so only the latest completion
// can still be called.
void UITutorial::StartTimeout(void (UITutorial::*completion)()) {
    StopTimeout();
    checkTimeout = StartCoroutine(ITimeout(completion));
}

// Also fine with nothing running; then it just leaves the handle empty.
void UITutorial::StopTimeout() {
    if (checkTimeout) StopCoroutine(checkTimeout);
    checkTimeout = {};
}

// ---- the steps -----------------------------------------------------------------------

void UITutorial::Raise(TutorialStep step, bool pause) {
    // Without a callback the steps still advance, only nobody is told.
    if (onFinishTutorialCallback) onFinishTutorialCallback(StepName(step), pause);
}

void UITutorial::HideNpcAndDialog() {
    // Needs a step that has a panel, so not finishTutorial, whose value 4 lies past the four
    // entries. Both callers have checked for a practice step before they get here.
    GameObject* panel = StepGameobject[static_cast<size_t>(curTutorialStep)];
    // The lookup goes by object name, so Npc and Dialog must keep naming their elements this way.
    for (const char* part : {"npc", "dialog"})
        if (GameObject* o = Child(panel, part)) o->SetActive(false);
}

void UITutorial::OnFinishStep1() {
    // The button, the Enter key, the controller and auto play can all arrive here; whatever comes
    // after the first has moved the step on is ignored.
    if (curTutorialStep != TutorialStep::step1_gameplay) return;
    if (TutorialEventHolder* scenery = TutorialEventHolder::Instance) scenery->StopIntro();
    // The pause has to be raised before the setup below. In mouse mode that setup starts the
    // practice and raises the same step with pause false; in the other order the pause would come
    // last and the match would stand still during the practice.
    Raise(TutorialStep::step2_joystick, true);
    // Set before InitCurTutorialStep, which reads it, and before OnStartStep2, which refuses any
    // other step.
    curTutorialStep = TutorialStep::step2_joystick;
    InitCurTutorialStep();
}

void UITutorial::OnStartStep2() {
    // Every touch of the joystick lands here; only the first one starts the practice.
    if (curTutorialStep != TutorialStep::step2_joystick || practising_) return;
    practising_ = true;
    // The guide makes room for play once the finger is on the joystick. With the mouse the
    // practice starts by itself, so the text stays up to be read.
    if (!isUseMouseControl()) HideNpcAndDialog();
    // The match hears of this step twice: first with pause true when the dialog appears, now with
    // pause false.
    Raise(TutorialStep::step2_joystick, false);
    // Letting go of the joystick does not end the steering practice; the three seconds do.
    StartTimeout(&UITutorial::OnFinishStep2);
}

void UITutorial::OnFinishStep2() {
    StopTimeout();
    // Must be cleared before the next step, since OnStartStep3 does nothing while a practice is
    // marked as running.
    practising_ = false;
    Raise(TutorialStep::step3_btnrush, true);
    curTutorialStep = TutorialStep::step3_btnrush;
    InitCurTutorialStep();
    // From here on Update turns mouse presses into rushing. Set any earlier, clicks during the
    // welcome or the steering would rush as well.
    if (isUseMouseControl()) canStartStep3ByMouse = true;
}

void UITutorial::OnStartStep3() {
    // The rush button can be pressed again during the practice; a second press must not restart
    // the three seconds.
    if (curTutorialStep != TutorialStep::step3_btnrush || practising_) return;
    practising_ = true;
    // The first joystick's panel is hidden by now, so steering is read from the one on this panel.
    Joystick = Joystick2;
    if (!isUseMouseControl()) HideNpcAndDialog();
    Raise(TutorialStep::step3_btnrush, false);
    StartTimeout(&UITutorial::OnFinishStep3);
}

// Called by the release of the button or by the time-out, whichever comes first.
void UITutorial::OnFinishStep3() {
    // A release after the time-out already ended the practice changes nothing.
    if (curTutorialStep != TutorialStep::step3_btnrush || !practising_) return;
    // After a release at one second the time-out still has two to go; left running, it would call
    // in again later.
    StopTimeout();
    practising_ = false;
    // Done while curTutorialStep still points at the rush panel; after the assignment below the
    // lookup would search the send-off panel.
    if (GameObject* effect = Child(StepGameobject[static_cast<size_t>(curTutorialStep)], "btnSpeed/effect_button_tutorial"))
        effect->SetActive(false);
    curTutorialStep = TutorialStep::step4;
    InitCurTutorialStep();
    Raise(TutorialStep::step4, true);
    // The send-off has no button, so this time-out is what closes it.
    StartTimeout(&UITutorial::OnFinishTutorial);
}

// The setup with the finished step hides all four panels, and the callback goes out last, when the
// state is already final. Pause false lets play go on.
void UITutorial::OnFinishTutorial() {
    StopTimeout();
    curTutorialStep = TutorialStep::finishTutorial;
    InitCurTutorialStep();
    canStartStep3ByMouse = false;
    Raise(TutorialStep::finishTutorial, false);
}

void UITutorial::OnRushButtonDown() {
    // Only passes the press on to the action set by ConnectRush; the tutorial step is advanced
    // separately by the button's listeners.
    if (OnRushAction) OnRushAction(true);
}

void UITutorial::onRushButtonRelease() {
    if (OnRushAction) OnRushAction(false);
}

// Shows the content for the panel's sake, whatever the tutorial step is, and hides it again once
// the player has chosen.
void UITutorial::ShowFishChange(bool isDead, std::function<void(bool, const std::string&)> onFunctionCallback) {
    SetShown(true);
    if (MermaidAnim) MermaidAnim->SetTrigger("nocrown");
    // Without a panel there is nobody to choose, so the caller gets its answer at once: do not
    // continue, no fish.
    if (!FishChange) {
        if (onFunctionCallback) onFunctionCallback(false, std::string());
        return;
    }
    // The caller's function moves into the closure and lives until the choice is made. It runs
    // first; the content is hidden after it.
    FishChange->Show(isDead, [this, cb = std::move(onFunctionCallback)](bool isContinue, const std::string& fishId) {
        if (cb) cb(isContinue, fishId);
        SetShown(false);
    });
}

// ---- input ---------------------------------------------------------------------------

Vector2 UITutorial::JoystickDirection() const {
    // The sources are tried in order: a held joystick wins over keys, keys win over auto play.
    // Auto play steers round a circle at 0.8 radians a second, one turn in about 7.9 seconds, with
    // a direction of length 1.
    if (Joystick && Joystick->isOnHandle) return Joystick->Direction();
    if (keysDirection_.SqrMagnitude() > 0) return keysDirection_;
    if (autoPlay_) return {std::cos(autoTime_ * 0.8f), std::sin(autoTime_ * 0.8f)};
    return {0, 0};
}

bool UITutorial::JoystickOnHandle() const {
    // Names the same three sources as JoystickDirection; a source added to one has to be added to
    // the other.
    return (Joystick && Joystick->isOnHandle) || keysDirection_.SqrMagnitude() > 0 || autoPlay_;
}

void UITutorial::OnPointerDownHandler() {
    // Update calls this once per press and not once per frame, since isMouseDown is set here and
    // tested there.
    if (!isUseMouseControl()) return;
    isMouseDown = true;
    // The rush goes out in any step once the mouse is watched, while the practice starts only in
    // the rush step.
    if (OnRushAction) OnRushAction(true);
    if (curTutorialStep == TutorialStep::step3_btnrush) OnStartStep3();
}

void UITutorial::OnPointerUpHandler() {
    if (!isUseMouseControl()) return;
    isMouseDown = false;
    if (OnRushAction) OnRushAction(false);
    if (curTutorialStep == TutorialStep::step3_btnrush) OnFinishStep3();
}

void UITutorial::Update() {
    GUIBase::Update();
    // Counts on without auto play too; it is only the phase of the steering circle.
    autoTime_ += Time::deltaTime();
    if (DeviceInfo* device = DeviceInfo::Current()) {
        Vector2Int s = device->screenSize();
        // A square screen counts as landscape. As orientation_ starts at -1, the first frame with
        // a device sets the scaler, and later frames touch it only after a turn.
        int portrait = s.y > s.x ? 1 : 0;
        if (portrait != orientation_ && scaler) {
            orientation_ = portrait;
            // The shorter side stands for 1080 units both ways: the width is matched in portrait
            // (0), the height in landscape (1).
            scaler->referenceResolution = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
            scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
        }
    }
    Input* input = Input::Current();
    if (!input) return;
    if (canStartStep3ByMouse) {
        // The current state is compared with the remembered one, so only the change from up to
        // down or back calls a handler.
        bool down = input->GetMouseButton(0);
        if (down && !isMouseDown) OnPointerDownHandler();
        else if (!down && isMouseDown) OnPointerUpHandler();
    }
    // Keys and controller are not read in mouse mode, so keysDirection_ stays zero there.
    if (isUseMouseControl()) return;
    // Keys and a controller stand in for the joystick and the rush button.
    keysDirection_ = DesktopControls::Direction(*input);
    // Called in every frame with a direction held; the guard in OnStartStep2 lets just the first
    // one through.
    if (keysDirection_.SqrMagnitude() > 0) OnStartStep2();
    bool rush = DesktopControls::RushHeld(*input);
    // Acts on changes only. A key already held when the rush button appears gives no new press; it
    // has to be let go and pressed again.
    if (rush != keysRush_) {
        keysRush_ = rush;
        // A press counts only while the rush button is on screen. A release is passed on even when
        // it is hidden: the time-out can take the panel away with the key still down, and the rush
        // would otherwise stay on.
        if (rushHold && RushButton && RushButton->activeInHierarchy()) rushHold->Press(rush);
        else if (!rush && rushHold) rushHold->Press(false);
    }
    if (curTutorialStep == TutorialStep::step1_gameplay && (input->GetKeyDown(Key::Enter) || input->GetButtonDown(0, GamepadButton::South)))
        OnFinishStep1();
}

// Looks at the current step after each pause and does what a player would. With joystick control
// the welcome ends at about 1.2 s, steering runs from 2.4 to 5.4, rushing from 6.0 to 7.5, and the
// tutorial is finished at about 10.5. Rounds that fall into a running practice change nothing.
Routine UITutorial::IAutoPlay() {
    while (curTutorialStep != TutorialStep::finishTutorial) {
        co_await Seconds(kAutoPause);
        switch (curTutorialStep) {
            case TutorialStep::step1_gameplay: OnFinishStep1(); break;
            case TutorialStep::step2_joystick: OnStartStep2(); break;
            case TutorialStep::step3_btnrush:
                // Goes through the hold button and not straight to OnStartStep3, so the rush
                // action is sent as well.
                if (!practising_ && rushHold) {
                    rushHold->Press(true);
                    co_await Seconds(kAutoRushHold);
                    rushHold->Press(false);
                }
                break;
            default: break;
        }
    }
}

// ---- the template --------------------------------------------------------------------

namespace {

// All sizes come from s, 0.42 of the shorter side, so the fish scales with its rectangle. In 300
// by 240 units s is about 101, the tail reaches some 136 to the left of the middle and the bobbing
// is 9.6 up and down. The alpha `a` goes into each colour, so the fish fades as a whole.
void DrawGuideFish(ui::UiPainter& p, const Affine2& w, const Rect& r, float a) {
    float t = Time::unscaledTime();
    Vector2 c = r.center() + Vector2{0, std::sin(t * 2.4f) * r.height * 0.04f};
    float s = std::min(r.width, r.height) * 0.42f;
    float wag = std::sin(t * 6) * s * 0.12f;
    Color body(1, 0.45f, 0.6f, a), belly(1, 0.85f, 0.75f, a), fin(0.55f, 0.3f, 0.95f, a);
    // Tail (wagging), back fin, body, belly, cheek, eye, smile.
    p.Triangle(w, {c.x - s * 0.8f, c.y}, {c.x - s * 1.35f, c.y + s * 0.55f + wag}, {c.x - s * 1.3f, c.y - s * 0.5f + wag}, fin);
    p.Triangle(w, {c.x - s * 0.4f, c.y + s * 0.45f}, {c.x + s * 0.3f, c.y + s * 0.5f}, {c.x - s * 0.3f, c.y + s * 0.95f}, fin);
    // Later shapes cover earlier ones: the body hides the roots of the tail and the back fin, and
    // the face comes on top.
    p.Ellipse(w, c, {s, s * 0.68f}, body, Color(0.95f, 0.3f, 0.5f, a), 36);
    p.Ellipse(w, {c.x + s * 0.1f, c.y - s * 0.3f}, {s * 0.6f, s * 0.25f}, belly, belly, 28);
    p.Triangle(w, {c.x - s * 0.05f, c.y - s * 0.1f}, {c.x - s * 0.45f, c.y - s * 0.45f + wag * 0.5f},
               {c.x - s * 0.5f, c.y - s * 0.05f}, fin.WithAlpha(a * 0.9f));
    p.Circle(w, {c.x + s * 0.62f, c.y - s * 0.12f}, s * 0.12f, Color(1, 0.6f, 0.7f, a), 16);
    p.Circle(w, {c.x + s * 0.45f, c.y + s * 0.18f}, s * 0.2f, Color(1, 1, 1, a), 20);
    p.Circle(w, {c.x + s * 0.5f, c.y + s * 0.17f}, s * 0.11f, Color(0.05f, 0.08f, 0.18f, a), 16);
    p.Circle(w, {c.x + s * 0.53f, c.y + s * 0.22f}, s * 0.04f, Color(1, 1, 1, a), 8);
    p.Line(w, {c.x + s * 0.62f, c.y - s * 0.25f}, {c.x + s * 0.82f, c.y - s * 0.18f}, s * 0.06f, Color(0.45f, 0.05f, 0.2f, a));
}

// The guide fish, with the crown the animator puts on.
GameObject& Npc(GameObject& panel, GuideAnimator* anim, Vector2 anchor, Vector2 pos) {
    using namespace ui;
    // InitCurTutorialStep and HideNpcAndDialog find the guide by this name.
    RectTransform& npc = CreateElement(panel, "npc");
    npc.SetAnchor(anchor);
    npc.anchoredPosition = pos;
    npc.sizeDelta = {300, 240};
    Image& fish = CreateImage(npc.gameObject(), "Fish", Color::Clear(), {300, 240});
    fish.raycastTarget = false;
    fish.art = DrawGuideFish;
    Image& crown = CreateImage(npc.gameObject(), "Crown", Color::Clear(), {110, 90}, {40, 110});
    crown.artKey = "crown_1";
    crown.raycastTarget = false;
    // Scales the crown by the animator's 0..1 value each frame; without an animator it stays at
    // zero size. All guides share one animator, so the crown worn on the welcome panel shrinks
    // away on the steering panel instead of vanishing.
    struct CrownPop : Component {
        GuideAnimator* anim = nullptr;
        void Update() override {
            float k = anim ? anim->crownShown() : 0;
            gameObject().localScale = Vector3(k, k, 1);
        }
    };
    crown.gameObject().AddComponent<CrownPop>()->anim = anim;
    return npc.gameObject();
}

// A speech bubble; its tail points at the guide: up (the guide above it) or left.
ui::Text& Dialog(GameObject& panel, Vector2 anchor, Vector2 pos, Vector2 size, std::string text, bool tailUp = false) {
    using namespace ui;
    // Looked up by this name when the dialog is hidden or shown again.
    RectTransform& frame = CreateElement(panel, "dialog");
    frame.SetAnchor(anchor);
    frame.anchoredPosition = pos;
    frame.sizeDelta = size;
    // Created before the bubble, so the bubble is drawn over the tail's base and the two look like
    // one shape.
    Image& tail = CreateImage(frame.gameObject(), "Tail", Color::Clear(), size);
    tail.raycastTarget = false;
    tail.art = [tailUp](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        Color rim(0.2f, 0.55f, 0.9f, a), fill(0.92f, 0.97f, 1, a);
        if (tailUp) {
            Vector2 c{r.center().x, r.yMax()};
            // A larger triangle in the rim colour under a smaller one in the fill colour gives the
            // tail its outline. The base lies 8 units inside the edge, the tip 48 outside.
            p.Triangle(w, c + Vector2{-46, -8}, c + Vector2{46, -8}, c + Vector2{0, 48}, rim);
            p.Triangle(w, c + Vector2{-34, -4}, c + Vector2{34, -4}, c + Vector2{0, 38}, fill);
        } else {
            Vector2 c{r.x, r.center().y};
            p.Triangle(w, c + Vector2{8, -46}, c + Vector2{8, 46}, c + Vector2{-48, 0}, rim);
            p.Triangle(w, c + Vector2{4, -34}, c + Vector2{4, 34}, c + Vector2{-38, 0}, fill);
        }
    };
    Image& bubble = CreateImage(frame.gameObject(), "Bubble", Color(1, 1, 1, 0.96f), size);
    bubble.fill = ImageFill::VerticalGradient;
    bubble.gradientColor = Color(0.9f, 0.97f, 1, 0.98f);
    bubble.cornerRadius = 44;
    bubble.outlineColor = Color(0.2f, 0.55f, 0.9f, 1);
    bubble.outlineWidth = 6;
    bubble.shadowColor = Color(0, 0.05f, 0.2f, 0.4f);
    bubble.raycastTarget = false;
    // Leaves 30 units free at each side and 20 above and below: a bubble of 820 by 270 holds text
    // of 760 by 230.
    Text& label = CreateText(bubble.gameObject(), "Text", std::move(text), 46, Color(0.08f, 0.18f, 0.38f),
                             {size.x - 60, size.y - 40});
    label.bold = true;
    label.raycastTarget = false;
    return label;
}


}  // namespace

void BuildTutorialScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<UITutorial>();
    view->isCheckScale = false;
    Canvas& canvas = CreateCanvas(root, "Canvas", 30, {1920, 1080}, 1);
    // Kept so that Update can change the reference size when the screen turns.
    view->scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    RectTransform& content = CreateElement(canvas.gameObject(), "Content");
    content.Stretch();
    view->content = &content.gameObject();
    // Has to exist before the first Npc call, which hands it to the crown.
    view->MermaidAnim = content.gameObject().AddComponent<GuideAnimator>();
    RectTransform& safe = CreateElement(content.gameObject(), "SafeArea");
    safe.Stretch();
    safe.gameObject().AddComponent<SafeAreaFitter>();
    GameObject& s = safe.gameObject();
    RectTransform& pivot = CreateElement(s, "MermaidPivot");
    pivot.SetAnchor({0.5f, 0.5f});
    view->MermaidPivot = &pivot.gameObject();

    // Counts from 0 for the array and from 1 for the name: panel(0) is "Step1" and belongs to the
    // step with value 0.
    auto panel = [&](int i) -> GameObject& {
        RectTransform& p = CreateElement(s, "Step" + std::to_string(i + 1));
        p.Stretch();
        view->StepGameobject[static_cast<size_t>(i)] = &p.gameObject();
        return p.gameObject();
    };

    // 1: the welcome, a dimmed view and a button to begin.
    GameObject& p1 = panel(0);
    Image& dim = CreateImage(p1, "Dim", Color(0, 0.04f, 0.12f, 0.55f), {0, 0});
    RectOf(dim.gameObject()).Stretch();
    dim.raycastTarget = false;
    // Guide, dialog and button stacked in the middle: the same in portrait and landscape.
    Npc(p1, view->MermaidAnim, {0.5f, 0.5f}, {0, 290});
    Dialog(p1, {0.5f, 0.5f}, {0, 20}, {820, 270}, "Welcome to the reef!\nEat to grow, then slice\nsmaller fish with your blade", true);
    Button& go = CreateButton(p1, "NextButton", "Let's go!", Color(0.2f, 0.8f, 0.35f), {380, 120}, {0, -210});
    RectOf(go.gameObject()).SetAnchor({0.5f, 0.5f});
    go.navigable = false;  // Enter and the A button go on by themselves (and arrows steer)
    go.onClick.AddListener([view] { view->OnFinishStep1(); });

    // 2: steering.
    GameObject& p2 = panel(1);
    view->Joystick1 = &hud::Joystick(p2, "Joystick1", 0.6f);
    // The first touch starts the steering practice.
    view->Joystick1->onPressed = [view] { view->OnStartStep2(); };
    // Placed from the top middle, the guide spans -530 to -230 and the dialog -180 to 520, so the
    // pair also fits the 1080 units of a portrait screen.
    Npc(p2, view->MermaidAnim, {0.5f, 1}, {-380, -170});
    // Left empty here; InitCurTutorialStep writes the text for the control mode in use.
    view->TextStep02 = &Dialog(p2, {0.5f, 1}, {170, -170}, {700, 230}, "");

    // 3: rushing.
    GameObject& p3 = panel(2);
    // Gets no onPressed: this practice starts with the rush button, not with steering.
    view->Joystick2 = &hud::Joystick(p3, "Joystick2", 0.6f);
    Npc(p3, view->MermaidAnim, {0.5f, 1}, {-380, -170});
    view->TextStep03 = &Dialog(p3, {0.5f, 1}, {170, -170}, {700, 230}, "");
    // This name and the ring's form the path "btnSpeed/effect_button_tutorial" used by the steps.
    // If one is renamed the ring is no longer found, and no error tells of it.
    RectTransform& speed = CreateElement(p3, "btnSpeed");
    speed.Stretch();
    Image& ring = CreateImage(speed.gameObject(), "effect_button_tutorial", Color::Clear(), {420, 420});
    RectTransform& ringRt = RectOf(ring.gameObject());
    ringRt.SetAnchor({1, 0});
    // The same corner and offset as the rush button below, so the ring stays centred on it.
    ringRt.anchoredPosition = {-220, 210};
    ring.raycastTarget = false;
    ring.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        // One pulse takes 1/1.2, about 0.83 s. On 420 units the radius grows from 126 to 210 while
        // the edge fades from 0.8 to nothing.
        float k = std::fmod(Time::unscaledTime() * 1.2f, 1.0f);
        float rad = r.width * (0.3f + 0.2f * k);
        p.Ellipse(w, r.center(), {rad, rad}, Color(1, 0.85f, 0.3f, 0), Color(1, 0.85f, 0.3f, 0.8f * (1 - k) * a), 40);
    };
    Image& rush = hud::RoundFace(speed.gameObject(), "RushButton", 250, Color(1, 0.45f, 0.1f), nullptr);
    hud::Icon(rush.gameObject(), "hud_rush", 150);
    RectTransform& rushRt = RectOf(rush.gameObject());
    rushRt.SetAnchor({1, 0});
    rushRt.anchoredPosition = {-220, 210};
    auto* hold = rush.gameObject().AddComponent<HoldButton>();
    // The rush action and the step are told separately, so the rush still goes out when the step's
    // guard drops the call.
    hold->onDown.AddListener([view] {
        view->OnRushButtonDown();
        view->OnStartStep3();
    });
    hold->onUp.AddListener([view] {
        view->onRushButtonRelease();
        view->OnFinishStep3();
    });
    view->RushButton = &rush.gameObject();
    // Keys and auto play press the button through this pointer.
    view->rushHold = hold;

    // 4: the send-off.
    GameObject& p4 = panel(3);
    Npc(p4, view->MermaidAnim, {0.5f, 0.5f}, {0, 270});
    Dialog(p4, {0.5f, 0.5f}, {0, 0}, {820, 270}, "Awesome!\nNow grow big and become\nthe champion of the reef!", true);

    // The fish-change panel, over a dimmed match that it keeps taps from.
    Image& backdrop = CreateImage(s, "FishChangeBackdrop", Color(0.01f, 0.04f, 0.12f, 0.62f), {100, 100});
    RectOf(backdrop.gameObject()).Stretch();
    backdrop.raycastTarget = true;
    Image& change = hud::Plate(backdrop.gameObject(), "TutorialChangeFish", {900, 640}, {0.5f, 0.5f}, {0, 0}, 48);
    change.raycastTarget = true;
    auto* fishChange = change.gameObject().AddComponent<TutorialChangeFish>();
    // The panel is the whole backdrop, so the dimming and the tap blocking go with the dialog.
    fishChange->panel = &backdrop.gameObject();
    Text& message = hud::Label(change.gameObject(), "Message", "", 46, Color::White(), {840, 120}, {0, 230});
    message.wrap = true;
    fishChange->messageText = &message;
    Image& preview = CreateImage(change.gameObject(), "Fish", Color::Clear(), {420, 260}, {0, 30});
    preview.raycastTarget = false;
    fishChange->fishRenderer = &preview;
    Button& prev = CreateButton(change.gameObject(), "PreviousButton", "<", Color(0.2f, 0.55f, 0.95f), {110, 110}, {-340, 30});
    prev.onClick.AddListener([fishChange] { fishChange->OnPrevious(); });
    Button& next = CreateButton(change.gameObject(), "NextFishButton", ">", Color(0.2f, 0.55f, 0.95f), {110, 110}, {340, 30});
    next.onClick.AddListener([fishChange] { fishChange->OnNext(); });
    fishChange->btnChoses = {&prev.gameObject(), &next.gameObject()};
    Button& cont = CreateButton(change.gameObject(), "ContinueButton", "Continue", Color(0.2f, 0.8f, 0.35f), {360, 120}, {-200, -220});
    cont.onClick.AddListener([fishChange] { fishChange->OnContinue(); });
    Button& home = CreateButton(change.gameObject(), "HomeButton", "Home", Color(0.95f, 0.45f, 0.15f), {360, 120}, {200, -220});
    home.onClick.AddListener([fishChange] { fishChange->OnHome(); });
    // Starts hidden, because the content around it is also shown for the tutorial steps.
    backdrop.gameObject().SetActive(false);
    view->FishChange = fishChange;

    // No panel shows until Init picks one. All four entries were filled above, so none is null
    // here.
    for (GameObject* p : view->StepGameobject) p->SetActive(false);
    view->Joystick = view->Joystick1;
}

// Registers the builder and the slot's handler under the same template name; the handler finds the
// screen by it.
void RegisterTutorialScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildTutorialScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_TutorialHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<TutorialHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef

/*
 * Turns parsed script steps into input events, frame by frame. BeforeFrame moves next_ through the
 * steps and hands them to Run until a wait holds it back; both kinds of wait count down remaining_
 * by lastFrame_. Locate finds a widget and tests whether a tap would reach it, and press and
 * waitfor share it, so a waitfor ends on the same conditions a press needs. Screenshot steps are
 * only queued, and AfterFrame writes them. The queue and waitingFor_ point into script_.steps,
 * which must therefore stay unchanged while the player runs.
 */
#include "platform/ui/InputScriptPlayer.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/system/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace reef {

namespace {
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Something on the element answers a tap: an interactable control, or another pointer
// handler (the joystick) that is switched on.
bool TakesTaps(const GameObject& o) {
    bool any = false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (auto* s = dynamic_cast<ui::Selectable*>(c)) {
            // One disabled or non-interactable control rules out the whole object, even when
            // another component on it would respond.
            if (!s->isActiveAndEnabled() || !s->IsInteractable()) return false;
            any = true;
        } else if (auto* b = dynamic_cast<ui::UiBehaviour*>(c); b && b->isActiveAndEnabled()) {
            any = true;
        }
    }
    return any;
}
}  // namespace

InputScriptPlayer::InputScriptPlayer(Engine& engine, Input& input, InputScript script)
    : engine_(engine), input_(input), script_(std::move(script)) {
    screenshots_.reserve(4);
}

bool InputScriptPlayer::wantsPixels() const {
    for (const InputStep& s : script_.steps)
        if (s.kind == InputStepKind::Screenshot) return true;
    return false;
}

Vector2 InputScriptPlayer::ScreenSizeOf(const Engine& engine) {
    if (const ui::UiSystem* ui = ui::UiSystem::Find(engine)) return ui->screenSize();
    if (const GraphicsDevice* device = GraphicsDevice::Current()) {
        Vector2Int out = device->OutputSize();
        if (out.x > 0 && out.y > 0) return {static_cast<float>(out.x), static_cast<float>(out.y)};
    }
    return {1280, 720};
}

void InputScriptPlayer::Fail(int line, const std::string& error) {
    Log::Warning("[Input] line " + std::to_string(line) + ": " + error);
    if (onFailure) onFailure(line, error);
}

void InputScriptPlayer::ReportErrorsBefore(int line) {
    // Errors are taken in list order and reported just before the first step on a later line, so
    // failures come out in script order. nextError_ moves past each one, so none is reported
    // twice.
    while (nextError_ < script_.errors.size() && script_.errors[nextError_].line < line) {
        const InputScriptError& e = script_.errors[nextError_++];
        Fail(e.line, e.error);
    }
}

// Call once per frame, before input is consumed. Several steps may run in one call; only a wait
// that has to last, or a quit, stops the loop early.
void InputScriptPlayer::BeforeFrame(double frameSeconds) {
    if (quit_) return;
    // A wait ends when less than half of the coming frame is left, so a wait of whole
    // frames at the fixed frame time ends on exactly that frame.
    const double half = frameSeconds * 0.5;
    if (waiting_) {
        // The frame that has just passed is charged, not the coming one. With frames of 0.1 s, a
        // wait of 0.3 set in frame 0 has 0.2 left in frame 1, 0.1 in frame 2 and about 0 in frame
        // 3, where the next step runs.
        remaining_ -= lastFrame_;
        lastFrame_ = frameSeconds;
        if (remaining_ > half) return;
        waiting_ = false;
    }
    // Must come before lastFrame_ is overwritten, because the check subtracts the previous frame's
    // time.
    if (waitingFor_ && !StillWaitingFor(*waitingFor_)) waitingFor_ = nullptr;
    lastFrame_ = frameSeconds;
    if (waitingFor_) return;
    while (next_ < script_.steps.size() && !quit_) {
        const InputStep& step = script_.steps[next_++];
        ReportErrorsBefore(step.line);
        if (step.kind == InputStepKind::Wait) {
            // A wait of at most half a frame is skipped, and the following step runs in this same
            // frame.
            if (step.seconds > half) {
                waiting_ = true;
                remaining_ = step.seconds;
                return;
            }
            continue;
        }
        if (step.kind == InputStepKind::WaitFor) {
            remaining_ = step.seconds;
            // The first check happens in the frame the step is reached, so no time may be charged
            // yet. The real frame time is put back afterwards for the next check.
            lastFrame_ = 0;
            if (StillWaitingFor(step)) {
                waitingFor_ = &step;
                lastFrame_ = frameSeconds;
                return;
            }
            lastFrame_ = frameSeconds;
            continue;
        }
        Run(step);
    }
    // Bad lines after the last step have no later step to trigger their report, so they are
    // flushed here.
    if (next_ >= script_.steps.size()) ReportErrorsBefore(INT_MAX);
}

void InputScriptPlayer::Run(const InputStep& step) {
    Vector2 screen = ScreenSizeOf(engine_);
    // Script positions are fractions of the screen: 0.5 and 0.25 on 1280 by 720 give pixel (640,
    // 180). Wheel, stick and trigger steps use the raw x and y instead.
    Vector2 at{static_cast<float>(step.x * screen.x), static_cast<float>(step.y * screen.y)};
    auto mouse = [&](InputEventType type) {
        input_.PushPointer(type, kMousePointerId, at, PointerKind::Mouse, step.mouseButton);
    };
    auto touch = [&](InputEventType type) { input_.PushPointer(type, step.finger, at, PointerKind::Touch); };
    // A controller step plugs its controller in when it is not (older scripts never
    // connect one).
    auto controller = [&] {
        if (!input_.IsControllerConnected(step.controller)) input_.SetControllerConnected(step.controller, true);
    };
    auto stick = [&](GamepadAxis x, GamepadAxis y) {
        controller();
        // The script's y points up; the raw axis points down.
        input_.PushAxis(step.controller, x, static_cast<float>(step.x));
        input_.PushAxis(step.controller, y, -static_cast<float>(step.y));
    };
    switch (step.kind) {
        case InputStepKind::Tap:
            // Press and release are both queued within one frame, in this order.
            mouse(InputEventType::PointerDown);
            mouse(InputEventType::PointerUp);
            break;
        case InputStepKind::Down: mouse(InputEventType::PointerDown); break;
        case InputStepKind::Move: mouse(InputEventType::PointerMove); break;
        case InputStepKind::Up: mouse(InputEventType::PointerUp); break;
        case InputStepKind::Cancel: mouse(InputEventType::PointerCancel); break;
        case InputStepKind::TouchDown: touch(InputEventType::PointerDown); break;
        case InputStepKind::TouchMove: touch(InputEventType::PointerMove); break;
        case InputStepKind::TouchUp: touch(InputEventType::PointerUp); break;
        case InputStepKind::TouchCancel: touch(InputEventType::PointerCancel); break;
        case InputStepKind::Wheel: {
            InputEvent wheel;
            wheel.type = InputEventType::Wheel;
            wheel.position = {static_cast<float>(step.x), static_cast<float>(step.y)};
            input_.Push(wheel);
            break;
        }
        case InputStepKind::Key:
            input_.PushKey(step.key, true, input_.GetKey(step.key));
            input_.PushKey(step.key, false);
            break;
        case InputStepKind::KeyDown: input_.PushKey(step.key, true, input_.GetKey(step.key)); break;
        case InputStepKind::KeyUp: input_.PushKey(step.key, false); break;
        case InputStepKind::Stick: stick(GamepadAxis::LeftX, GamepadAxis::LeftY); break;
        case InputStepKind::RightStick: stick(GamepadAxis::RightX, GamepadAxis::RightY); break;
        case InputStepKind::Trigger:
            controller();
            input_.PushAxis(step.controller, step.axis, static_cast<float>(step.x));
            break;
        case InputStepKind::Button:
            controller();
            input_.PushButton(step.controller, step.button, true);
            input_.PushButton(step.controller, step.button, false);
            break;
        case InputStepKind::ButtonDown:
            controller();
            input_.PushButton(step.controller, step.button, true);
            break;
        case InputStepKind::ButtonUp:
            controller();
            input_.PushButton(step.controller, step.button, false);
            break;
        case InputStepKind::Connect: input_.SetControllerConnected(step.controller, true); break;
        case InputStepKind::Disconnect: input_.SetControllerConnected(step.controller, false); break;
        case InputStepKind::Text: input_.PushText(step.text.c_str()); break;
        case InputStepKind::Press: Press(step); break;
        // Only remembered here, since the frame has not been drawn yet; AfterFrame reads the
        // pixels.
        case InputStepKind::Screenshot: screenshots_.push_back(&step); break;
        case InputStepKind::Quit: quit_ = true; break;
        // BeforeFrame handles waits itself and never passes them on to Run.
        case InputStepKind::Wait:
        case InputStepKind::WaitFor: break;
    }
}

bool InputScriptPlayer::Locate(Engine& engine, const std::string& name, Vector2& at, std::string& error) {
    ui::UiSystem* ui = ui::UiSystem::Find(engine);
    if (!ui) {
        error = "no widget named " + Quoted(name) + " (no screen is up)";
        return false;
    }
    // Lays out first, so that the states, centre and raycast below reflect objects changed since
    // the last layout.
    ui->Layout();
    bool named = false, shown = false;
    ui::RectTransform* target = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // Names need not be unique: the search goes on past hidden or inactive namesakes and keeps
        // the first one that can take a tap.
        if (target || o.IsDestroyed() || o.name != name) return;
        auto* rt = o.GetComponent<ui::RectTransform>();
        if (!rt) return;
        // These two flags record how far the best namesake got, which picks the most specific
        // error below.
        named = true;
        ui::UiSystem::ElementState state = ui->StateOf(*rt);
        if (!state.laidOut || state.alpha <= 0) return;
        shown = true;
        if (state.blocksRaycasts && TakesTaps(o)) target = rt;
    });
    if (!target) {
        error = !named   ? "no widget named " + Quoted(name)
                : !shown ? "the widget " + Quoted(name) + " is not shown"
                         : "the widget " + Quoted(name) + " is not interactable";
        return false;
    }
    Vector2 centre = target->worldCenter();
    // World y points up and input y points down: on a screen 720 high, a centre at y 700 becomes
    // 20.
    at = {centre.x, ui->screenSize().y - centre.y};
    GameObject* hit = ui->Raycast(at);
    // A child of the target may be hit instead, such as a label on a button, and still counts.
    // Anything else at that point means the widget is covered.
    if (!hit || !(hit == &target->gameObject() || hit->IsChildOf(&target->gameObject()))) {
        error = "the widget " + Quoted(name) + " is covered at its centre" +
                (hit ? " by " + Quoted(hit->name) : std::string(" (nothing there takes a tap)"));
        return false;
    }
    return true;
}

bool InputScriptPlayer::StillWaitingFor(const InputStep& step) {
    remaining_ -= lastFrame_;
    Vector2 at;
    std::string error;
    // Looked up before the time is tested, so a widget that appears just as the time runs out
    // still counts as found. On a timeout, the error from this last lookup says what was missing.
    if (Locate(engine_, step.text, at, error)) return false;
    if (remaining_ > 0) return true;
    Fail(step.line, "gave up waiting (" + InputScript::Format(step) + "): " + error);
    return false;
}

void InputScriptPlayer::Press(const InputStep& step) {
    Vector2 at;
    std::string error;
    // A press does not wait: if the widget cannot be tapped now, the step fails and the script
    // moves on. A waitfor step in front of it covers widgets that appear late.
    if (!Locate(engine_, step.text, at, error)) {
        Fail(step.line, error);
        return;
    }
    input_.PushPointer(InputEventType::PointerDown, kMousePointerId, at, PointerKind::Mouse, 0);
    input_.PushPointer(InputEventType::PointerUp, kMousePointerId, at, PointerKind::Mouse, 0);
}

// Call after the frame is drawn and before the next BeforeFrame, or the picture shows a different
// frame from the one the step ran in. A shot that fails is reported and the remaining ones are
// still tried.
void InputScriptPlayer::AfterFrame() {
    if (screenshots_.empty()) return;
    for (const InputStep* step : screenshots_) {
        // A relative path is resolved against the current folder now (the parser made
        // sure it stays inside it).
        std::filesystem::path path{step->text};
        std::error_code ec;
        if (path.is_relative()) path = std::filesystem::current_path(ec) / path.lexically_normal();
        // Set only when the current folder could not be read; an absolute path skips that call and
        // leaves it clear.
        if (ec) {
            Fail(step->line, "cannot take a screenshot: no current folder (" + ec.message() + ")");
            continue;
        }
        GraphicsDevice* device = GraphicsDevice::Current();
        PixelImage frame;
        if (!device || !device->ReadPixels(kNoTexture, frame) || frame.width <= 0) {
            Fail(step->line, std::string("cannot take a screenshot: the ") + (device ? device->name() : "missing") +
                                 " renderer has no pixels to read");
            continue;
        }
        if (!PngFile::Write(path.string(), frame)) {
            Fail(step->line, "cannot write the screenshot " + Quoted(path.string()));
            continue;
        }
        Log::Info("[Input] Screenshot written to " + path.string());
    }
    // Failed shots are dropped too, so they are not retried and screenshotDue turns false again.
    screenshots_.clear();
}

}  // namespace reef

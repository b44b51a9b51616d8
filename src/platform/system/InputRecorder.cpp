/*
 * Writes a run's input as a text script of steps, with waits between them counted in frames.
 * Capture is called once a frame, after that frame's events are pushed and before BeginFrame
 * clears them. It turns the events into steps, then compares its own record of held keys, buttons
 * and axes with the Input state to add what changed without an event. Write puts any due wait
 * before a step, and Finish closes the script with a quit step. The formatted lines share the
 * buffer line_, so each must be written out before the next is formatted.
 */
#include "platform/system/InputRecorder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/core/Log.h"

namespace reef {

// A zero, negative or NaN frame time falls back to 1/60 s.
InputRecorder::InputRecorder(double frameSeconds) : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60) {}

InputRecorder::~InputRecorder() { Finish(); }

bool InputRecorder::Open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) {
        Log::Error("Cannot write the input recording to " + path);
        return false;
    }
    // Seventeen significant digits are enough to read the same double back.
    std::snprintf(line_, sizeof line_, "# Reefclash input, waits in frames of %.17g s", frameSeconds_);
    out_ << line_ << '\n';
    out_.flush();
    return true;
}

// Writes the time since the last written step as one wait. With frame_ at 12, lastWritten_ at 2
// and frames of 1/60 s, it waits 10 frames, about 0.167 s. Further steps in the same frame find
// the two equal and get no wait, so they replay together.
void InputRecorder::CatchUp() {
    if (frame_ <= lastWritten_) return;
    InputStep wait;
    wait.kind = InputStepKind::Wait;
    wait.seconds = static_cast<double>(frame_ - lastWritten_) * frameSeconds_;
    lastWritten_ = frame_;
    size_t n = InputScript::FormatTo(wait, line_, sizeof line_);
    out_.write(line_, static_cast<std::streamsize>(n));
    out_.put('\n');
}

void InputRecorder::Write(const InputStep& step) {
    // Must come before the formatting below, as the wait goes through line_ too.
    CatchUp();
    size_t n = InputScript::FormatTo(step, line_, sizeof line_);
    if (n == 0) return;
    out_.write(line_, static_cast<std::streamsize>(n));
    out_.put('\n');
    wrote_ = true;
}

void InputRecorder::Pointer(InputStepKind kind, Vector2 at, Vector2 screen, int mouseButton, int finger) {
    InputStep s;
    s.kind = kind;
    // Fractions of the window as doubles: the replay multiplies them back to the same
    // float pixels. A pointer held outside the window is written at its edge.
    s.x = screen.x > 0 ? std::clamp(static_cast<double>(at.x) / screen.x, 0.0, 1.0) : 0;
    s.y = screen.y > 0 ? std::clamp(static_cast<double>(at.y) / screen.y, 0.0, 1.0) : 0;
    s.mouseButton = mouseButton;
    s.finger = finger;
    Write(s);
}

void InputRecorder::CaptureEvent(const InputEvent& e, Vector2 screen) {
    InputStep s;
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel: {
            bool down = e.type == InputEventType::PointerDown, up = e.type == InputEventType::PointerUp,
                 cancel = e.type == InputEventType::PointerCancel;
            if (e.pointerKind == PointerKind::Touch) {
                // Finger ids outside the script's range are left out, down, move and up alike.
                if (e.pointerId < 0 || e.pointerId > kMaxScriptFinger) return;
                Pointer(down ? InputStepKind::TouchDown
                        : up ? InputStepKind::TouchUp
                        : cancel ? InputStepKind::TouchCancel
                                 : InputStepKind::TouchMove,
                        e.position, screen, 0, e.pointerId);
                return;
            }
            // Kept for Capture, which needs a place for the button release it writes when no event
            // brought one.
            lastPointer_ = e.position;
            int button = std::clamp(e.mouseButton, 0, 2);
            if (down || up) mouseHeld_[static_cast<size_t>(button)] = down;
            // A cancel is written without its button and clears only the left one; other buttons
            // that dropped are found by Capture's comparison.
            if (cancel) mouseHeld_[0] = false;
            Pointer(down ? InputStepKind::Down
                    : up ? InputStepKind::Up
                    : cancel ? InputStepKind::Cancel
                             : InputStepKind::Move,
                    e.position, screen, e.type == InputEventType::PointerMove || cancel ? 0 : button);
            return;
        }
        case InputEventType::Wheel:
            s.kind = InputStepKind::Wheel;
            s.x = e.position.x;
            s.y = e.position.y;
            Write(s);
            return;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (e.key == Key::Unknown || e.key >= Key::Count) return;
            held_[static_cast<size_t>(e.key)] = e.type == InputEventType::KeyDown;
            s.kind = e.type == InputEventType::KeyDown ? InputStepKind::KeyDown : InputStepKind::KeyUp;
            s.key = e.key;
            Write(s);
            return;
        case InputEventType::Text:
            s.kind = InputStepKind::Text;
            // The bounded length holds even if the text fills the array with no NUL.
            s.text.assign(e.text, ::strnlen(e.text, sizeof e.text));
            if (!s.text.empty()) Write(s);
            return;
        case InputEventType::ButtonDown:
        case InputEventType::ButtonUp: {
            if (e.controller < 0 || e.controller >= kMaxControllers || e.button >= GamepadButton::Count) return;
            bool down = e.type == InputEventType::ButtonDown;
            controllers_[static_cast<size_t>(e.controller)].held[static_cast<size_t>(e.button)] = down;
            s.kind = down ? InputStepKind::ButtonDown : InputStepKind::ButtonUp;
            s.controller = e.controller;
            s.button = e.button;
            Write(s);
            return;
        }
        case InputEventType::ControllerAdded:
        case InputEventType::ControllerRemoved: {
            if (e.controller < 0 || e.controller >= kMaxControllers) return;
            // Plugging in or out starts the controller afresh, as the input layer does.
            Controller& c = controllers_[static_cast<size_t>(e.controller)];
            c = Controller{};
            c.connected = e.type == InputEventType::ControllerAdded;
            s.kind = c.connected ? InputStepKind::Connect : InputStepKind::Disconnect;
            s.controller = e.controller;
            Write(s);
            return;
        }
        // Axis motion is written as the state it leaves (CaptureControllers); Back
        // follows the key or button that made it, and a replay makes it again.
        default: return;
    }
}

void InputRecorder::CaptureControllers(const Input& input) {
    for (int index = 0; index < kMaxControllers; ++index) {
        Controller& c = controllers_[static_cast<size_t>(index)];
        // A controller the recording never saw plugged in (it was before the run) is
        // connected by its first step in the replay.
        if (!input.IsControllerConnected(index)) {
            // Forgets a controller that is no longer connected, so its old buttons and axes are
            // not compared with those of a later one.
            if (c.connected) c = Controller{};
            continue;
        }
        c.connected = true;
        InputStep s;
        s.controller = index;
        // What went without an event: a focus loss drops held buttons and centres sticks.
        for (size_t b = 0; b < c.held.size(); ++b) {
            if (c.held[b] && !input.GetButton(index, static_cast<GamepadButton>(b))) {
                // Cleared so that the release is written once, not again in each following frame.
                c.held[b] = false;
                s.kind = InputStepKind::ButtonUp;
                s.button = static_cast<GamepadButton>(b);
                Write(s);
            }
        }
        auto axis = [&](GamepadAxis a) { return input.GetAxis(index, a); };
        auto& last = c.axes;
        auto at = [](GamepadAxis a) { return static_cast<size_t>(a); };
        auto stick = [&](InputStepKind kind, GamepadAxis ax, GamepadAxis ay) {
            // Exact comparison is right here: the recorder keeps copies of the values Input
            // returns, so an untouched stick compares equal and writes nothing. If either axis
            // moved, both are written, as one step holds the whole stick.
            if (axis(ax) == last[at(ax)] && axis(ay) == last[at(ay)]) return;
            last[at(ax)] = axis(ax);
            last[at(ay)] = axis(ay);
            s.kind = kind;
            s.x = axis(ax);
            s.y = -axis(ay);  // the script's y points up
            Write(s);
        };
        stick(InputStepKind::Stick, GamepadAxis::LeftX, GamepadAxis::LeftY);
        stick(InputStepKind::RightStick, GamepadAxis::RightX, GamepadAxis::RightY);
        for (GamepadAxis t : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger}) {
            if (axis(t) == last[at(t)]) continue;
            last[at(t)] = axis(t);
            s.kind = InputStepKind::Trigger;
            s.axis = t;
            // A trigger reads 0..1; a stray negative value is written as released.
            s.x = std::clamp(axis(t), 0.0f, 1.0f);
            // The step object is shared with the sticks above, so y may still hold a stick's
            // value.
            s.y = 0;
            Write(s);
        }
    }
}

void InputRecorder::Capture(const Input& input, Vector2 screen) {
    if (!out_.is_open() || finished_) {
        // Frames count even while nothing is recorded, which keeps frame_ in step with the run.
        ++frame_;
        return;
    }
    wrote_ = false;
    for (const InputEvent& e : input.events()) CaptureEvent(e, screen);
    // What went without an event (a focus loss drops held keys and mouse buttons).
    for (size_t k = 1; k < held_.size(); ++k) {
        // Runs after the events, so held_ already includes this frame's presses. A key pressed and
        // then dropped by a focus loss in one frame gets its KeyDown from the event and its KeyUp
        // here.
        if (held_[k] && !input.GetKey(static_cast<Key>(k))) {
            held_[k] = false;
            InputStep s;
            s.kind = InputStepKind::KeyUp;
            s.key = static_cast<Key>(k);
            Write(s);
        }
    }
    for (int b = 0; b < 3; ++b) {
        if (mouseHeld_[static_cast<size_t>(b)] && !input.GetMouseButton(b)) {
            mouseHeld_[static_cast<size_t>(b)] = false;
            Pointer(InputStepKind::Up, lastPointer_, screen, b);
        }
    }
    CaptureControllers(input);
    // Flushing after each frame that wrote a step hands the script to the system at once, so
    // little is lost if the program dies; quiet frames cost no flush.
    if (wrote_) out_.flush();
    ++frame_;
}

void InputRecorder::Finish() {
    // Makes a second call harmless, such as the destructor's after an explicit Finish.
    if (!out_.is_open() || finished_) return;
    finished_ = true;
    if (frame_ > 0) {
        // Capture has already moved frame_ past the last captured frame, so it is stepped back
        // while the wait is written. With frame_ at 10 and lastWritten_ at 4, the wait covers 5
        // frames, up to frame 9.
        --frame_;
        CatchUp();
        ++frame_;
    }
    InputStep quit;
    quit.kind = InputStepKind::Quit;
    // Formatted directly, because Write would call CatchUp again with frame_ restored and add one
    // more frame of waiting.
    size_t n = InputScript::FormatTo(quit, line_, sizeof line_);
    out_.write(line_, static_cast<std::streamsize>(n));
    out_.put('\n');
    out_.flush();
    out_.close();
}

}  // namespace reef

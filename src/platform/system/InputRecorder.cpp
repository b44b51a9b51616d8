#include "platform/system/InputRecorder.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/core/Log.h"

namespace reef {

namespace {
const char* ButtonName(GamepadButton b) {
    constexpr const char* names[] = {"South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick",
                                     "RightStick", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown",
                                     "DpadLeft", "DpadRight"};
    auto i = static_cast<size_t>(b);
    return i < std::size(names) ? names[i] : "?";
}
}  // namespace

InputRecorder::InputRecorder(double frameSeconds) : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60) {}

InputRecorder::~InputRecorder() { Finish(); }

bool InputRecorder::Open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) {
        Log::Error("Cannot write the input recording to " + path);
        return false;
    }
    std::snprintf(line_, sizeof line_, "# Reefclash input, waits in frames of %.17g s", frameSeconds_);
    out_ << line_ << '\n';
    out_.flush();
    return true;
}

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
    CatchUp();
    size_t n = InputScript::FormatTo(step, line_, sizeof line_);
    if (n == 0) return;
    out_.write(line_, static_cast<std::streamsize>(n));
    out_.put('\n');
}

void InputRecorder::Comment(const char* what) {
    CatchUp();
    ++unreplayable_;
    out_ << "# not replayed: " << what << '\n';
}

void InputRecorder::Capture(const Input& input, Vector2 screen) {
    if (!out_.is_open() || finished_) {
        ++frame_;
        return;
    }
    bool wrote = false;
    auto pointerStep = [&](InputStepKind kind, Vector2 at) {
        InputStep s;
        s.kind = kind;
        // Fractions of the window as doubles: the replay multiplies them back to the same
        // float pixels. A pointer held outside the window is written at its edge.
        s.x = screen.x > 0 ? std::clamp(static_cast<double>(at.x) / screen.x, 0.0, 1.0) : 0;
        s.y = screen.y > 0 ? std::clamp(static_cast<double>(at.y) / screen.y, 0.0, 1.0) : 0;
        lastPointer_ = at;
        Write(s);
        wrote = true;
    };
    auto keyStep = [&](InputStepKind kind, Key key) {
        InputStep s;
        s.kind = kind;
        s.key = key;
        Write(s);
        wrote = true;
    };
    auto comment = [&](const char* what) {
        Comment(what);
        wrote = true;
    };
    char what[64];
    for (const InputEvent& e : input.events()) {
        switch (e.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerUp:
            case InputEventType::PointerCancel: {
                bool down = e.type == InputEventType::PointerDown;
                if (e.pointerKind != PointerKind::Mouse) {
                    comment(down ? "a touch down" : "a touch up");
                } else if (e.type != InputEventType::PointerCancel && e.mouseButton != 0) {
                    std::snprintf(what, sizeof what, "mouse button %d %s", e.mouseButton, down ? "down" : "up");
                    comment(what);
                } else {
                    pointerStep(down ? InputStepKind::Down : InputStepKind::Up, e.position);
                    pointerDown_ = down;
                }
                break;
            }
            case InputEventType::PointerMove:
                if (e.pointerKind == PointerKind::Mouse) pointerStep(InputStepKind::Move, e.position);
                else ++unreplayable_;  // a comment for every finger move would drown the file
                break;
            case InputEventType::KeyDown:
                if (e.key == Key::Unknown) break;
                held_[static_cast<size_t>(e.key)] = true;
                keyStep(InputStepKind::KeyDown, e.key);
                break;
            case InputEventType::KeyUp:
                if (e.key == Key::Unknown) break;
                held_[static_cast<size_t>(e.key)] = false;
                keyStep(InputStepKind::KeyUp, e.key);
                break;
            case InputEventType::AxisMotion:
                if (e.axis == GamepadAxis::LeftX || e.axis == GamepadAxis::LeftY) {
                    stickController_ = e.controller;
                } else {
                    std::snprintf(what, sizeof what, "controller axis %d", static_cast<int>(e.axis));
                    comment(what);
                }
                break;
            case InputEventType::ButtonDown:
            case InputEventType::ButtonUp:
                std::snprintf(what, sizeof what, "controller button %s %s", ButtonName(e.button),
                              e.type == InputEventType::ButtonDown ? "down" : "up");
                comment(what);
                break;
            case InputEventType::Wheel: comment("the mouse wheel"); break;
            case InputEventType::Text: comment("typed text"); break;
            // Back follows the key or button that made it; a replay makes it again.
            default: break;
        }
    }
    // What went without an event (a focus loss drops held keys and the mouse button).
    for (size_t k = 1; k < held_.size(); ++k) {
        if (held_[k] && !input.GetKey(static_cast<Key>(k))) {
            held_[k] = false;
            keyStep(InputStepKind::KeyUp, static_cast<Key>(k));
        }
    }
    if (pointerDown_ && !input.GetMouseButton(0)) {
        pointerDown_ = false;
        pointerStep(InputStepKind::Up, lastPointer_);
    }
    // The stick as it stands after the frame's motion, or after a focus loss or an
    // unplugging zeroed it.
    Vector2 stick{input.GetAxis(stickController_, GamepadAxis::LeftX), -input.GetAxis(stickController_, GamepadAxis::LeftY)};
    if (!(stick == stick_)) {
        stick_ = stick;
        InputStep s;
        s.kind = InputStepKind::Stick;
        s.x = stick.x;
        s.y = stick.y;
        Write(s);
        wrote = true;
    }
    if (wrote) out_.flush();
    ++frame_;
}

void InputRecorder::Finish() {
    if (!out_.is_open() || finished_) return;
    finished_ = true;
    if (frame_ > 0) {
        --frame_;
        CatchUp();
        ++frame_;
    }
    InputStep quit;
    quit.kind = InputStepKind::Quit;
    size_t n = InputScript::FormatTo(quit, line_, sizeof line_);
    out_.write(line_, static_cast<std::streamsize>(n));
    out_.put('\n');
    out_.flush();
    out_.close();
}

}  // namespace reef

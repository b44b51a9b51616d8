// Writes the input that reached the game as an input script (InputScript.h) that
// replays it frame for frame: each frame's events after a `wait` of the whole frames
// since the last ones, at the fixed frame time. Capture runs once a frame, after the
// backend and any script have pushed their events and before the game reads them.
//
// Every input the game reads has a step: the mouse's buttons, moves and wheel, fingers,
// keys, controllers plugged in and out with their buttons, sticks and triggers, and
// typed text. Pointer, key, button and text events are written in the order they came;
// sticks and triggers as they stand at the end of the frame (the game reads their
// state, not their motion). A focus loss that drops held keys, buttons and pointers
// comes out as their releases. A frame without input writes nothing and allocates
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/system/Input.h"
#include "platform/system/InputScript.h"

namespace reef {

class InputRecorder {
public:
    // `frameSeconds`: the fixed frame time the waits are counted in.
    explicit InputRecorder(double frameSeconds);
    ~InputRecorder();

    // False (logged) when the file cannot be written.
    bool Open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }

    // This frame's input. `screen` is the size pointer positions are measured in
    // (pixels), so they are written as fractions of it.
    void Capture(const Input& input, Vector2 screen);
    // Ends the recording with a wait up to the last captured frame and `quit`, so the
    // replay stops where the original did. Also run by the destructor.
    void Finish();

    int64_t framesCaptured() const { return frame_; }

private:
    void Write(const InputStep& step);
    void CatchUp();
    void CaptureEvent(const InputEvent& e, Vector2 screen);
    void CaptureControllers(const Input& input);
    void Pointer(InputStepKind kind, Vector2 at, Vector2 screen, int mouseButton = 0, int finger = 0);

    struct Controller {
        bool connected = false;
        std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
        std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};  // as last written
    };

    std::ofstream out_;
    double frameSeconds_;
    int64_t frame_ = 0;          // the frame being captured
    int64_t lastWritten_ = 0;    // the frame of the last line
    bool finished_ = false;
    bool wrote_ = false;         // this frame wrote a line
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, 3> mouseHeld_{};
    Vector2 lastPointer_;        // the last written mouse position, pixels
    std::array<Controller, kMaxControllers> controllers_{};
    char line_[160] = {};
};

}  // namespace reef

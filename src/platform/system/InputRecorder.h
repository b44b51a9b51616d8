// Writes the input that reached the game as an input script (InputScript.h) that
// replays it frame for frame: each frame's events after a `wait` of the whole frames
// since the last ones, at the fixed frame time. Capture runs once a frame, after the
// backend and any script have pushed their events and before the game reads them.
//
// The script speaks of the mouse's left button, keys and the left stick. What it has
// no step for (other mouse buttons, touches, the wheel, controller buttons, the right
// stick and triggers, typed text) is written as a comment line where it happened, so a
// reader sees why a replay may part from the original. A focus loss that drops held
// keys and pointers comes out as their releases. A frame without input writes nothing
// and allocates nothing.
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
    // Events written as comments because the script has no step for them.
    int unreplayable() const { return unreplayable_; }

private:
    void Write(const InputStep& step);
    void Comment(const char* what);
    void Flush();
    void CatchUp();

    std::ofstream out_;
    double frameSeconds_;
    int64_t frame_ = 0;          // the frame being captured
    int64_t lastWritten_ = 0;    // the frame of the last line
    bool finished_ = false;
    int unreplayable_ = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    bool pointerDown_ = false;
    Vector2 lastPointer_;        // the last written pointer position, pixels
    Vector2 stick_;              // the last written stick, y up
    int stickController_ = 0;    // the controller that last moved its left stick
    char line_[128] = {};
};

}  // namespace reef

// A script of input steps, one a line, as `--input` replays it and `--record` writes
// it. Parse is pure: text in, the steps and one error per bad line out; it opens no
// file and touches no input.
//
//   wait SECONDS          the game clock, unscaled (a pause or a slowed match does not
//                         stretch it); at the fixed frame time this is whole frames
//   tap X Y               mouse's left button down and up at once; X, Y are fractions
//   down X Y / move X Y / up X Y      of the window, 0..1, from the top left
//   key NAME              a key down and up in one frame; keydown / keyup hold it
//   keydown NAME / keyup NAME        (a keydown of a held key is a key repeat)
//   stick X Y             the controller's left stick, -1..1 each, y up
//   press NAME            taps the centre of the shown, interactable widget NAME
//   screenshot FILE.png   the frame as PNG; a relative path stays inside the current
//                         folder
//   quit                  ends the run after this frame
//
// Blank lines are skipped, and so is everything from a `#` at the start of a line or
// after a space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Input.h"

namespace reef {

enum class InputStepKind : uint8_t { Wait, Tap, Down, Move, Up, Key, KeyDown, KeyUp, Stick, Press, Screenshot, Quit };

struct InputStep {
    InputStepKind kind = InputStepKind::Wait;
    int line = 0;           // 1-based line of the script
    double seconds = 0;     // wait
    double x = 0, y = 0;    // pointer fractions, or the stick
    Key key = Key::Unknown;
    std::string text;       // press: the widget's name; screenshot: the path as written

    bool operator==(const InputStep&) const = default;
};

struct InputScriptError {
    int line = 0;
    std::string error;

    bool operator==(const InputScriptError&) const = default;
};

class InputScript {
public:
    std::vector<InputStep> steps;
    std::vector<InputScriptError> errors;  // in line order

    static InputScript Parse(std::string_view text);

    // The step's own line (no line break), in the form Parse reads back to the same
    // step. Numbers are written in their shortest exact form.
    static std::string Format(const InputStep& step);
    // The same into `out` without allocating, for the steps without a text; the length
    // written, or 0 when it does not fit (or the step has a text).
    static size_t FormatTo(const InputStep& step, char* out, size_t capacity);
    // The step's word ("wait", "tap", ...).
    static const char* Word(InputStepKind kind);
};

}  // namespace reef

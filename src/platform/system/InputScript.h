// A script of input steps, one a line, as `--input` replays it and `--record` writes
// it. Parse is pure: text in, the steps and one error per bad line out; it opens no
// file and touches no input.
//
//   wait SECONDS          the game clock, unscaled (a pause or a slowed match does not
//                         stretch it); at the fixed frame time this is whole frames
//   tap X Y [BUTTON]      a mouse button (left, right or middle; left when left out)
//   down X Y [BUTTON]     down and up at once; X, Y are fractions of the window, 0..1,
//   up X Y [BUTTON]       from the top left
//   move X Y / cancel X Y the mouse moves; the left button's press is called off (the
//                         window lost the pointer)
//   touchdown F X Y / touchmove F X Y / touchup F X Y / touchcancel F X Y
//                         finger F (0..15, in the order fingers land) on the screen
//   wheel DX DY           the mouse wheel, in notches (y up, away from the player)
//   key NAME              a key down and up in one frame; keydown / keyup hold it
//   keydown NAME / keyup NAME        (a keydown of a held key is a key repeat)
//   stick X Y [C]         a controller's left stick, -1..1 each, y up; C is the
//   rightstick X Y [C]    controller, 0..3, 0 when left out; a controller step connects
//                         its controller when it is not
//   trigger left|right V [C]          a trigger, 0..1
//   button NAME [C]       a controller button down and up in one frame; buttondown /
//   buttondown NAME [C] / buttonup NAME [C]     buttonup hold it (South, East, West,
//                         North (also A, B, X, Y), Back, Guide, Start, LeftStick,
//                         RightStick, LeftShoulder, RightShoulder, DpadUp, DpadDown,
//                         DpadLeft, DpadRight)
//   connect C / disconnect C          a controller is plugged in or pulled out
//   text TEXT             typed text (1 to 31 bytes of UTF-8) into the focused field; a
//                         space, '#', '%' or control byte is written %XX (hex)
//   press NAME            taps the centre of the shown, interactable widget NAME
//   waitfor SECONDS NAME  waits until NAME could be pressed (shown, interactable, not
//                         covered), at most SECONDS of the unscaled clock (then fails)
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

enum class InputStepKind : uint8_t {
    Wait, Tap, Down, Move, Up, Key, KeyDown, KeyUp, Stick, Press, Screenshot, Quit,
    Cancel, TouchDown, TouchMove, TouchUp, TouchCancel, Wheel,
    Button, ButtonDown, ButtonUp, RightStick, Trigger, Connect, Disconnect, Text, WaitFor
};

inline constexpr int kMaxScriptFinger = 15;
inline constexpr int kMaxTextBytes = 31;  // what one text event holds

struct InputStep {
    InputStepKind kind = InputStepKind::Wait;
    int line = 0;           // 1-based line of the script
    double seconds = 0;     // wait, waitfor
    double x = 0, y = 0;    // pointer fractions, a stick, the wheel; x: a trigger
    Key key = Key::Unknown;
    std::string text;       // press, waitfor: the widget's name; screenshot: the path as written;
                            // text: the typed bytes
    int mouseButton = 0;    // tap, down, up: 0 left, 1 right, 2 middle
    int finger = 0;         // touch steps
    int controller = 0;     // controller steps
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftTrigger;  // trigger: LeftTrigger or RightTrigger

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
    // The same into `out` without allocating, for every step but press, waitfor and
    // screenshot; the length written, or 0 when it does not fit (or the step is one of
    // those).
    static size_t FormatTo(const InputStep& step, char* out, size_t capacity);
    // The step's word ("wait", "tap", ...).
    static const char* Word(InputStepKind kind);
    // A controller button's name as scripts spell it ("South", "DpadUp"); ButtonFromName
    // also takes A, B, X, Y, without regard to case, and answers GamepadButton::Count
    // for a name it does not know.
    static const char* ButtonName(GamepadButton button);
    static GamepadButton ButtonFromName(std::string_view name);
};

}  // namespace reef

// The input script's text: each good line gives its step, each bad line its own error
// text, and a step written back reads as the same step.
#include <gtest/gtest.h>

#include "platform/system/InputScript.h"

namespace reef {
namespace {

// The base of the other builders. The line is 1 because the tests that use them parse a single
// line, and the line number is part of the comparison. Fields not set here keep InputStep's
// defaults, so a parser that writes into a field its step doesn't use fails the comparison.
InputStep Step(InputStepKind kind, double x = 0, double y = 0) {
    InputStep s;
    s.kind = kind;
    s.line = 1;
    s.x = x;
    s.y = y;
    return s;
}
// A wait keeps its length in seconds, not in x.
InputStep Wait(double seconds) {
    InputStep s = Step(InputStepKind::Wait);
    s.seconds = seconds;
    return s;
}
InputStep KeyStep(InputStepKind kind, Key key) {
    InputStep s = Step(kind);
    s.key = key;
    return s;
}
// Buttons are 0 for left, 1 for right and 2 for middle. A line that names no button is compared
// with a plain Step instead, so it must leave the default button in place.
InputStep Mouse(InputStepKind kind, double x, double y, int button) {
    InputStep s = Step(kind, x, y);
    s.mouseButton = button;
    return s;
}
// The finger is the first number in the script line, ahead of the position; 0 to 15 are accepted.
InputStep Touch(InputStepKind kind, int finger, double x, double y) {
    InputStep s = Step(kind, x, y);
    s.finger = finger;
    return s;
}
// Sticks use x and y; connect and disconnect leave them at 0. A script line names the controller
// last and may leave it out, which means controller 0, except for connect and disconnect, where it
// is required.
InputStep Controller(InputStepKind kind, int controller, double x = 0, double y = 0) {
    InputStep s = Step(kind, x, y);
    s.controller = controller;
    return s;
}
InputStep ButtonStep(InputStepKind kind, GamepadButton button, int controller = 0) {
    InputStep s = Controller(kind, controller);
    s.button = button;
    return s;
}
InputStep TriggerStep(GamepadAxis axis, double value, int controller = 0) {
    InputStep s = Controller(InputStepKind::Trigger, controller, value);
    s.axis = axis;
    return s;
}
// The same text field carries a widget name, a file path or typed text, depending on the kind.
InputStep TextStep(InputStepKind kind, std::string text) {
    InputStep s = Step(kind);
    s.text = std::move(text);
    return s;
}

// The name sits in the text field, as for a press, and seconds is the longest time to wait for it,
// not a fixed delay.
InputStep WaitForStep(double seconds, std::string name) {
    InputStep s = TextStep(InputStepKind::WaitFor, std::move(name));
    s.seconds = seconds;
    return s;
}

// The lines also pin down the reading rules. Step words must be lower case, but key, button and
// side names ignore case. A # inside a word is kept, as in Item#3, while one after a space starts
// a comment. Widget names and paths keep their inner spaces. In typed text each %XX is one byte:
// "%20%231%25" reads as a space, then #, 1 and %.
TEST(InputScript, GoodLinesGiveTheirSteps) {
    // The expected step is compared whole, so a case also states that the fields it doesn't
    // mention are untouched.
    struct Case {
        const char* line;
        InputStep step;
    } cases[] = {
        {"wait 1.5", Wait(1.5)},
        {"wait 0", Wait(0)},
        {"  wait\t2  ", Wait(2)},
        {"wait 3 # the boot", Wait(3)},
        {"tap 0.5 0.25", Step(InputStepKind::Tap, 0.5, 0.25)},
        {"tap 0 1", Step(InputStepKind::Tap, 0, 1)},
        {"down 0.1 0.9", Step(InputStepKind::Down, 0.1, 0.9)},
        {"move 1 0", Step(InputStepKind::Move, 1, 0)},
        {"up 0.75 0.5", Step(InputStepKind::Up, 0.75, 0.5)},
        {"key Space", KeyStep(InputStepKind::Key, Key::Space)},
        {"key escape", KeyStep(InputStepKind::Key, Key::Escape)},
        {"keydown W", KeyStep(InputStepKind::KeyDown, Key::W)},
        {"keyup Left", KeyStep(InputStepKind::KeyUp, Key::Left)},
        {"key Num7", KeyStep(InputStepKind::Key, Key::Num7)},
        {"key F11", KeyStep(InputStepKind::Key, Key::F11)},
        {"stick -1 0.5", Step(InputStepKind::Stick, -1, 0.5)},
        {"stick 0 0", Step(InputStepKind::Stick, 0, 0)},
        {"press RushButton", TextStep(InputStepKind::Press, "RushButton")},
        {"press Play Button", TextStep(InputStepKind::Press, "Play Button")},
        {"press Item#3", TextStep(InputStepKind::Press, "Item#3")},
        {"waitfor 30 retryGo", WaitForStep(30, "retryGo")},
        {"waitfor 0.5   Play Button", WaitForStep(0.5, "Play Button")},
        {"screenshot shot.png", TextStep(InputStepKind::Screenshot, "shot.png")},
        {"screenshot out/Menu Shot.PNG", TextStep(InputStepKind::Screenshot, "out/Menu Shot.PNG")},
        {"screenshot /tmp/a/../b.png", TextStep(InputStepKind::Screenshot, "/tmp/a/../b.png")},
        {"screenshot a/../b.png", TextStep(InputStepKind::Screenshot, "a/../b.png")},
        {"quit", Step(InputStepKind::Quit)},
        {"quit\r", Step(InputStepKind::Quit)},
        // Every device: the mouse's other buttons and wheel, fingers, controllers, text.
        {"tap 0.5 0.25 right", Mouse(InputStepKind::Tap, 0.5, 0.25, 1)},
        {"down 0.1 0.9 Middle", Mouse(InputStepKind::Down, 0.1, 0.9, 2)},
        {"up 0.1 0.9 left", Mouse(InputStepKind::Up, 0.1, 0.9, 0)},
        {"cancel 0.3 0.4", Step(InputStepKind::Cancel, 0.3, 0.4)},
        {"touchdown 0 0.2 0.8", Touch(InputStepKind::TouchDown, 0, 0.2, 0.8)},
        {"touchmove 15 1 0", Touch(InputStepKind::TouchMove, 15, 1, 0)},
        {"touchup 2 0.5 0.5", Touch(InputStepKind::TouchUp, 2, 0.5, 0.5)},
        {"touchcancel 1 0 1", Touch(InputStepKind::TouchCancel, 1, 0, 1)},
        {"wheel 0 -2.5", Step(InputStepKind::Wheel, 0, -2.5)},
        {"stick 0.5 -1 2", Controller(InputStepKind::Stick, 2, 0.5, -1)},
        {"rightstick -0.25 1", Controller(InputStepKind::RightStick, 0, -0.25, 1)},
        {"trigger right 1", TriggerStep(GamepadAxis::RightTrigger, 1)},
        {"trigger LEFT 0.5 3", TriggerStep(GamepadAxis::LeftTrigger, 0.5, 3)},
        {"button South", ButtonStep(InputStepKind::Button, GamepadButton::South)},
        {"buttondown a", ButtonStep(InputStepKind::ButtonDown, GamepadButton::South)},
        {"buttonup Y 1", ButtonStep(InputStepKind::ButtonUp, GamepadButton::North, 1)},
        {"buttondown dpadleft", ButtonStep(InputStepKind::ButtonDown, GamepadButton::DpadLeft)},
        {"connect 3", Controller(InputStepKind::Connect, 3)},
        {"disconnect 0", Controller(InputStepKind::Disconnect, 0)},
        {"text hello", TextStep(InputStepKind::Text, "hello")},
        {"text caf\xc3\xa9%20%231%25", TextStep(InputStepKind::Text, "caf\xc3\xa9 #1%")},
        {"text %0a", TextStep(InputStepKind::Text, "\n")},
    };
    for (const Case& c : cases) {
        InputScript script = InputScript::Parse(c.line);
        EXPECT_TRUE(script.errors.empty()) << c.line << ": " << (script.errors.empty() ? "" : script.errors[0].error);
        // Stops the test here on a wrong count, because the next check reads steps[0].
        ASSERT_EQ(script.steps.size(), 1u) << c.line;
        EXPECT_EQ(script.steps[0], c.step) << c.line;
    }
}

// A bad line gives no step and exactly one error. Many cases sit just past a limit that a good
// line reaches: finger 16 after 15, controller 4 after 3. A wait of 0 is fine, but a waitfor of 0
// is refused. The last text case has 32 bytes, one over the limit. In "a/../../up.png" the depth
// goes 1, 0, -1, and falling below 0 means leaving the folder, while "a/../b.png" stops at 0 and
// is accepted.
TEST(InputScript, BadLinesGiveTheirOwnErrors) {
    // The error is matched to the letter, with the offending word quoted in it, so changing a
    // message in the parser means changing it here.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 1", "unknown step \"jump\""},
        {"Wait 1", "unknown step \"Wait\""},
        {"wait", "wait takes one number: wait SECONDS"},
        {"wait 1 2", "wait takes one number: wait SECONDS"},
        {"wait soon", "\"soon\" is not a number"},
        {"wait -1", "a wait is a number of seconds from 0"},
        {"wait inf", "\"inf\" is not a number"},
        {"wait nan", "\"nan\" is not a number"},
        {"wait 1s", "\"1s\" is not a number"},
        {"tap 0.5", "tap takes two numbers and a button: tap X Y [left|right|middle]"},
        {"tap 0.5 0.5 thumb", "unknown mouse button \"thumb\" (left, right or middle)"},
        {"down 0.5 0.5 left 1", "down takes two numbers and a button: down X Y [left|right|middle]"},
        {"cancel 0.5", "cancel takes two numbers: cancel X Y"},
        {"touchdown 0.5 0.5", "touchdown takes a finger and two numbers: touchdown FINGER X Y"},
        {"touchmove 16 0.5 0.5", "a finger is a whole number from 0 to 15, not \"16\""},
        {"touchup -1 0.5 0.5", "a finger is a whole number from 0 to 15, not \"-1\""},
        {"touchcancel 1.5 0.5 0.5", "a finger is a whole number from 0 to 15, not \"1.5\""},
        {"touchdown 0 2 0", "X and Y are fractions of the window, from 0 to 1"},
        {"wheel 1", "wheel takes two numbers: wheel DX DY"},
        {"wheel inf 0", "\"inf\" is not a number"},
        {"button", "button takes a button name and a controller: button NAME [CONTROLLER]"},
        {"buttondown Z", "unknown controller button \"Z\""},
        {"buttonup South 4", "a controller is a whole number from 0 to 3, not \"4\""},
        {"rightstick 0 1.5", "the stick goes from -1 to 1"},
        {"stick 0 0 -1", "a controller is a whole number from 0 to 3, not \"-1\""},
        {"trigger up 1", "a trigger is left or right, not \"up\""},
        {"trigger right 1.5", "a trigger goes from 0 to 1"},
        {"trigger left -0.5", "a trigger goes from 0 to 1"},
        {"trigger left", "trigger takes a side and a number: trigger left|right VALUE [CONTROLLER]"},
        {"connect", "connect takes a controller: connect CONTROLLER"},
        {"disconnect 9", "a controller is a whole number from 0 to 3, not \"9\""},
        {"text", "text takes one word, with %XX for spaces: text TEXT"},
        {"text two words", "text takes one word, with %XX for spaces: text TEXT"},
        {"text 100%", "a '%' in text is followed by two hex digits"},
        {"text %zz", "a '%' in text is followed by two hex digits"},
        {"text %00", "text is 1 to 31 bytes, none of them 0"},
        {"text 0123456789abcdef0123456789abcdef", "text is 1 to 31 bytes, none of them 0"},
        {"move 0.5 0.5 0.5", "move takes two numbers: move X Y"},
        {"down 1.5 0", "X and Y are fractions of the window, from 0 to 1"},
        {"up 0 -0.1", "X and Y are fractions of the window, from 0 to 1"},
        {"tap x 0", "\"x\" is not a number"},
        {"key", "key takes one key name: key NAME"},
        {"keydown Left Right", "keydown takes one key name: keydown NAME"},
        {"keyup Fire", "unknown key \"Fire\""},
        {"key Unknown", "unknown key \"Unknown\""},
        {"stick 2 0", "the stick goes from -1 to 1"},
        {"stick 0", "stick takes two numbers and a controller: stick X Y [CONTROLLER]"},
        {"press", "press takes a widget name: press NAME"},
        {"press   # nothing", "press takes a widget name: press NAME"},
        {"waitfor", "waitfor takes the longest wait and a widget name: waitfor SECONDS NAME"},
        {"waitfor 5", "waitfor takes the longest wait and a widget name: waitfor SECONDS NAME"},
        {"waitfor 0 retryGo", "waitfor waits a number of seconds above 0"},
        {"waitfor -2 retryGo", "waitfor waits a number of seconds above 0"},
        {"screenshot", "screenshot takes a file name: screenshot FILE.png"},
        {"screenshot shot.jpg", "a screenshot is written only to a .png file, not \"shot.jpg\""},
        {"screenshot shot.png.sh", "a screenshot is written only to a .png file, not \"shot.png.sh\""},
        {"screenshot .png", "a screenshot is written only to a .png file, not \".png\""},
        {"screenshot out/", "a screenshot is written only to a .png file, not \"out/\""},
        {"screenshot ../up.png", "a relative screenshot path must stay inside the current folder, not \"../up.png\""},
        {"screenshot a/../../up.png",
         "a relative screenshot path must stay inside the current folder, not \"a/../../up.png\""},
        {"screenshot a\x01.png", "the screenshot path has a control character"},
        {"quit now", "quit takes nothing after it"},
    };
    for (const Case& c : cases) {
        InputScript script = InputScript::Parse(c.line);
        // A line that fails must not leave a half-filled step behind, since a player would run it.
        EXPECT_TRUE(script.steps.empty()) << c.line;
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0], (InputScriptError{1, c.error})) << c.line;
    }
}

TEST(InputScript, BlankLinesAndCommentsAreSkippedAndLinesKeepTheirNumbers) {
    InputScript script = InputScript::Parse(
        "# a menu tour\n"
        "\n"
        "wait 2\r\n"
        "   # indented comment\n"
        "tap 2 2\n"
        "press PlayButton  # the big one\n"
        "\t\n"
        "bogus\n"
        "quit");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].line, 6);
    // Both the comment and the spaces before it are cut off; a name with trailing spaces would be
    // a different string.
    EXPECT_EQ(script.steps[1].text, "PlayButton");
    EXPECT_EQ(script.steps[2].line, 9);
    EXPECT_EQ(script.steps[2].kind, InputStepKind::Quit);
    ASSERT_EQ(script.errors.size(), 2u);
    // "tap 2 2" has the right form, but 2 lies outside the 0 to 1 range of a position. The wording
    // of that error is checked with the bad lines, so only its place matters here.
    EXPECT_EQ(script.errors[0].line, 5);
    EXPECT_EQ(script.errors[1], (InputScriptError{8, "unknown step \"bogus\""}));
    // An empty text is a valid script with no steps, not an error.
    EXPECT_TRUE(InputScript::Parse("").steps.empty());
    EXPECT_TRUE(InputScript::Parse("\n\n# only comments\n").errors.empty());
}

// Format and Parse must be exact opposites, because the comparison of numbers allows no tolerance.
// Six decimals would turn 1.0 / 3 into 0.333333 and 1e-9 into 0, and both would fail here. The
// last text is 31 percent signs: each must be written as %25, so 93 characters stand for the 31
// bytes allowed, and the limit has to count the bytes after decoding.
TEST(InputScript, AWrittenStepReadsBackAsTheSameStep) {
    // Awkward numbers on purpose: a recording must replay to the very same float pixels
    // and stick values.
    std::vector<InputStep> steps = {
        Wait(1.0 / 60 * 7),
        Wait(0),
        Step(InputStepKind::Tap, 1.0 / 3, 2.0 / 3),
        Step(InputStepKind::Down, 0.1, 0.2),
        Step(InputStepKind::Move, 1, 0),
        Step(InputStepKind::Up, 639.0f / 1280.0, 1e-9),
        KeyStep(InputStepKind::Key, Key::Space),
        KeyStep(InputStepKind::KeyDown, Key::LeftShift),
        KeyStep(InputStepKind::KeyUp, Key::Slash),
        Step(InputStepKind::Stick, -12345 / 32767.0f, 1.0f / 3),
        TextStep(InputStepKind::Press, "Pause Button"),
        WaitForStep(1.0 / 3, "End Screen Retry"),
        TextStep(InputStepKind::Screenshot, "shots/one.png"),
        Step(InputStepKind::Quit),
        Mouse(InputStepKind::Down, 1.0 / 7, 0.5, 2),
        Step(InputStepKind::Cancel, 2.0 / 3, 0),
        Touch(InputStepKind::TouchMove, 9, 1.0 / 3, 1e-7),
        Step(InputStepKind::Wheel, 0.1f, -1),
        Controller(InputStepKind::RightStick, 1, -1.0f / 3, 0.7f),
        TriggerStep(GamepadAxis::LeftTrigger, 12345 / 32767.0f, 2),
        ButtonStep(InputStepKind::ButtonUp, GamepadButton::RightShoulder, 3),
        Controller(InputStepKind::Connect, 1),
        TextStep(InputStepKind::Text, "tab\there #1 100% \x7f"),
        TextStep(InputStepKind::Text, std::string(31, '%')),
    };
    for (const InputStep& step : steps) {
        std::string line = InputScript::Format(step);
        InputScript back = InputScript::Parse(line);
        // One step must come back as one step. A space or line break written unescaped in typed
        // text would give an error or a second line instead.
        ASSERT_EQ(back.steps.size(), 1u) << line;
        EXPECT_EQ(back.steps[0], step) << line;
    }
    char small[4];
    // "tap 0.123 0.456" needs 15 characters and the buffer has 4. A result of 0 tells the caller
    // that the step didn't fit, so a cut-off line is never taken for a whole one.
    EXPECT_EQ(InputScript::FormatTo(Step(InputStepKind::Tap, 0.123, 0.456), small, sizeof small), 0u);
}

// Scripts and recordings refer to keys and controller buttons by name, so each name must lead back
// to the same value. That also proves the names distinct: if two keys shared one, at least one of
// them would come back as the other.
TEST(InputScript, EveryKeyHasANameThatFindsItAgain) {
    // Value 0 is left out, and Count is the end mark, not a key. A key added to the enum is
    // covered here without a change to the test.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        Key key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Case doesn't matter, but the whole name must match: "Spacebar" isn't accepted for beginning
    // with Space. Names that aren't found, the empty one included, give Key::Unknown.
    EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
    EXPECT_EQ(KeyFromName("Spacebar"), Key::Unknown);
    EXPECT_EQ(KeyFromName(""), Key::Unknown);
    // Count is outside the keys, yet asking for its name gives a usable string and not a null
    // pointer.
    EXPECT_STREQ(KeyName(Key::Count), "Unknown");
    // Unlike the keys, buttons start at 0, and a name that isn't found gives GamepadButton::Count,
    // so callers must compare with Count before they use the result.
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        auto button = static_cast<GamepadButton>(b);
        EXPECT_EQ(InputScript::ButtonFromName(InputScript::ButtonName(button)), button) << InputScript::ButtonName(button);
    }
    // A second name for East. The loop above sees only the names that ButtonName returns, so extra
    // names like this one need checks of their own.
    EXPECT_EQ(InputScript::ButtonFromName("b"), GamepadButton::East);
    EXPECT_EQ(InputScript::ButtonFromName("Trigger"), GamepadButton::Count);
}

}  // namespace
}  // namespace reef

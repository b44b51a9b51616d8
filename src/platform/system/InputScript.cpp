/*
 * Turns script text into InputStep values and back again. Parse cuts the text into lines, strips
 * comments and hands each remaining line to ParseLine, which finds the step's word in kWords and
 * checks its arguments by kind; a line ends up as one step or as one error, and a bad line does
 * not stop the ones after it. FormatTo goes the other way into a caller's buffer, and Format wraps
 * it in a string and handles the kinds whose free text FormatTo refuses. Both directions share the
 * word and name tables and keep no state between calls, so a change to one kind's arguments has to
 * be made in ParseLine and FormatTo together.
 */
#include "platform/system/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace reef {

namespace {

struct WordInfo {
    const char* word;
    InputStepKind kind;
};

// Read in both directions: ParseLine looks up a word, Word looks up a kind. Each word and each
// kind appears once; a repeated word would take its last row in ParseLine, while a repeated kind
// would be written with its first. A kind without a row could not be parsed and would be written
// as "?".
constexpr WordInfo kWords[] = {
    {"wait", InputStepKind::Wait},       {"tap", InputStepKind::Tap},         {"down", InputStepKind::Down},
    {"move", InputStepKind::Move},       {"up", InputStepKind::Up},           {"key", InputStepKind::Key},
    {"keydown", InputStepKind::KeyDown}, {"keyup", InputStepKind::KeyUp},     {"stick", InputStepKind::Stick},
    {"press", InputStepKind::Press},     {"screenshot", InputStepKind::Screenshot}, {"quit", InputStepKind::Quit},
    {"cancel", InputStepKind::Cancel},   {"touchdown", InputStepKind::TouchDown}, {"touchmove", InputStepKind::TouchMove},
    {"touchup", InputStepKind::TouchUp}, {"touchcancel", InputStepKind::TouchCancel}, {"wheel", InputStepKind::Wheel},
    {"button", InputStepKind::Button},   {"buttondown", InputStepKind::ButtonDown}, {"buttonup", InputStepKind::ButtonUp},
    {"rightstick", InputStepKind::RightStick}, {"trigger", InputStepKind::Trigger}, {"connect", InputStepKind::Connect},
    {"disconnect", InputStepKind::Disconnect}, {"text", InputStepKind::Text}, {"waitfor", InputStepKind::WaitFor},
};

// In the order of the GamepadButton enumeration.
constexpr const char* kButtonNames[] = {"South",      "East",         "West",          "North",  "Back",
                                        "Guide",      "Start",        "LeftStick",     "RightStick",
                                        "LeftShoulder", "RightShoulder", "DpadUp",     "DpadDown",
                                        "DpadLeft",   "DpadRight"};
// Catches a button added to the enumeration without a name here, but not a changed order: the
// index is cast straight to GamepadButton, so swapped names would compile and press the wrong
// button.
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));

// The index is the value of InputStep::mouseButton, both when parsing and when formatting.
constexpr const char* kMouseButtonNames[] = {"left", "right", "middle"};

// Compares whole strings and folds only the ASCII letters a to z, so the locale plays no part and
// other bytes must match exactly.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Typed text keeps one token on its line: a space, '#', '%' and control bytes are %XX.
bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == 0x7f || c == '#' || c == '%'; }

// The value 0 to 15, or -1 for any other character, which DecodeText takes as a malformed escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '\n' is left out because Parse has already split on it. '\r' is in, so a script with CRLF line
// ends loses the '\r' when the line is trimmed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Everything from a '#' that opens the line or follows a space is a comment.
std::string_view StripComment(std::string_view line) {
    // A '#' inside a token is kept: "press item#2" stays whole, while "press item #2" becomes
    // "press item ". This is also why typed text escapes '#': a text step that began with one
    // would be cut off as a comment.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Takes the first token off `rest` and leaves `rest` trimmed at both ends, so `rest.empty()`
// afterwards means that nothing but spaces followed. The token is a view into the same characters,
// not a copy; it is empty when `rest` held only spaces.
std::string_view NextToken(std::string_view& rest) {
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    rest = Trim(rest);
    return token;
}

std::string Quoted(std::string_view s) {
    // Long or binary junk stays readable in the report.
    std::string out = "\"";
    size_t n = 0;
    for (char c : s) {
        // Counts bytes: the first 40 are copied, and a 41st puts "..." in place of the remainder.
        if (++n > 40) {
            out += "...";
            break;
        }
        auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    return out + "\"";
}

// The whole token has to be the number: "1.5x" stops before its end and fails, and so does "+1",
// since from_chars takes no leading plus. from_chars does accept "inf" and "nan", which is why
// isfinite is tested; a NaN would otherwise slip through the callers' range checks, as its
// comparisons are false. T sets the precision: double for seconds and fractions, float for sticks,
// triggers and the wheel.
template <typename T>
bool ParseNumber(std::string_view token, T& value, std::string& error) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (token.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        error = Quoted(token) + " is not a number";
        return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view s) {
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

// The extension is compared without regard to ASCII case, so "A.PNG" passes. A file named just
// ".png" does not: std::filesystem treats the leading dot as part of the stem and finds no
// extension.
bool EndsWithPng(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    if (ext.size() != 4) return false;
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".png";
}

// A screenshot path that writes a .png file and, when relative, stays inside the folder
// it is resolved against.
bool CheckScreenshotPath(std::string_view text, std::string& error) {
    if (HasControlCharacter(text)) {
        error = "the screenshot path has a control character";
        return false;
    }
    std::filesystem::path p{std::string(text)};
    if (!p.has_filename() || !EndsWithPng(p) || p.stem().empty()) {
        error = "a screenshot is written only to a .png file, not " + Quoted(text);
        return false;
    }
    if (p.is_relative()) {
        // Normalizing first folds inner ".." parts, so only a path that really climbs out still
        // begins with one: "shots/../a.png" becomes "a.png" and passes, "shots/../../a.png"
        // becomes "../a.png" and is refused. Links are not resolved, as the check works on the
        // text alone.
        std::filesystem::path normal = p.lexically_normal();
        if (!normal.empty() && *normal.begin() == "..") {
            error = "a relative screenshot path must stay inside the current folder, not " + Quoted(text);
            return false;
        }
    }
    return true;
}

// Both ends are allowed, so 0 and 1 are valid positions. The step is written before the range is
// checked; that does no harm because Parse drops the step when the line fails.
bool ParseFraction(std::string_view xs, std::string_view ys, InputStep& step, std::string& error) {
    if (!ParseNumber(xs, step.x, error) || !ParseNumber(ys, step.y, error)) return false;
    if (step.x < 0 || step.x > 1 || step.y < 0 || step.y > 1) {
        error = "X and Y are fractions of the window, from 0 to 1";
        return false;
    }
    return true;
}

// A whole number from `low` to `high`.
bool ParseIndex(std::string_view token, int low, int high, const char* what, int& value, std::string& error) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // A number too large for int fails through `ec`, and a fraction such as "1.5" through `ptr`,
    // which stops at the dot. All of these give the same message, with the allowed range in it.
    if (token.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        error = std::string(what) + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not " + Quoted(token);
        return false;
    }
    return true;
}

// Parsed as the float the input layer holds, so a recorded value comes back exact.
bool ParseFloatPair(std::string_view xs, std::string_view ys, float low, float high, InputStep& step,
                    std::string& error) {
    // The range is tested after rounding to float, so "1.00000001" becomes exactly 1 and passes.
    // The step is set only once both values are good.
    float x = 0, y = 0;
    if (!ParseNumber(xs, x, error) || !ParseNumber(ys, y, error)) return false;
    if (x < low || x > high || y < low || y > high) {
        // The lower bound picks the message: sticks are called with -1, the trigger with 0. A new
        // caller with another range would need its own text here.
        error = low < 0 ? "the stick goes from -1 to 1" : "a trigger goes from 0 to 1";
        return false;
    }
    step.x = x;
    step.y = y;
    return true;
}

// Undoes the %XX escapes of FormatTo: "a%20b" gives 'a', then 2 * 16 + 0 = 32, a space, then 'b'.
// The length limit applies to the decoded bytes, so 31 escaped bytes, 93 characters in the script,
// still fit.
bool DecodeText(std::string_view token, std::string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '%') {
            out += token[i];
            continue;
        }
        // Both digits must lie inside the token; for "%2" the index 2 is not below the size 2, so
        // both become -1 and the line is an error. The token is a view, and reading past its end
        // would run into the next part of the script.
        int hi = i + 2 < token.size() ? HexDigit(token[i + 1]) : -1;
        int lo = i + 2 < token.size() ? HexDigit(token[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            error = "a '%' in text is followed by two hex digits";
            return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (out.empty() || out.size() > static_cast<size_t>(kMaxTextBytes) || out.find('\0') != std::string::npos) {
        error = "text is 1 to " + std::to_string(kMaxTextBytes) + " bytes, none of them 0";
        return false;
    }
    return true;
}

// Fills `step` and returns true, or sets `error` and returns false with `step` perhaps half
// filled. `line` must already be trimmed, free of its comment and not empty, as Parse passes it.
// Step words are matched in exact case, unlike button and trigger names.
bool ParseLine(std::string_view line, InputStep& step, std::string& error) {
    std::string_view rest = line;
    std::string_view word = NextToken(rest);
    const WordInfo* info = nullptr;
    for (const WordInfo& w : kWords)
        if (word == w.word) info = &w;
    if (!info) {
        error = "unknown step " + Quoted(word);
        return false;
    }
    step.kind = info->kind;
    std::vector<std::string_view> args;
    // From `fewest` to `most` arguments (`most` 0: exactly `fewest`).
    auto takeArgs = [&](size_t fewest, const char* usage, size_t most = 0) {
        // Collects at most one argument beyond `most`, enough to know there are too many: "wait 1
        // 2 3" stops with two in `args`, and 2 > 1 is the error. It reads from a copy, so `rest`
        // stays whole for the steps that take it as one piece.
        if (most < fewest) most = fewest;
        std::string_view r = rest;
        while (!r.empty() && args.size() <= most) args.push_back(NextToken(r));
        if (args.size() < fewest || args.size() > most) {
            error = std::string(info->word) + " takes " + usage;
            return false;
        }
        return true;
    };
    switch (info->kind) {
        case InputStepKind::Wait:
            if (!takeArgs(1, "one number: wait SECONDS") || !ParseNumber(args[0], step.seconds, error)) return false;
            if (step.seconds < 0) {
                error = "a wait is a number of seconds from 0";
                return false;
            }
            return true;
        case InputStepKind::Tap:
        case InputStepKind::Down:
        case InputStepKind::Up: {
            std::string usage = std::string("two numbers and a button: ") + info->word + " X Y [left|right|middle]";
            if (!takeArgs(2, usage.c_str(), 3)) return false;
            if (!ParseFraction(args[0], args[1], step, error)) return false;
            if (args.size() == 3) {
                // -1 marks a name that matches none of the three. Without a third argument the
                // default 0, the left button, stands.
                step.mouseButton = -1;
                for (int b = 0; b < 3; ++b)
                    if (SameLetters(args[2], kMouseButtonNames[b])) step.mouseButton = b;
                if (step.mouseButton < 0) {
                    error = "unknown mouse button " + Quoted(args[2]) + " (left, right or middle)";
                    return false;
                }
            }
            return true;
        }
        case InputStepKind::Move:
        case InputStepKind::Cancel: {
            std::string usage = std::string("two numbers: ") + info->word + " X Y";
            return takeArgs(2, usage.c_str()) && ParseFraction(args[0], args[1], step, error);
        }
        case InputStepKind::TouchDown:
        case InputStepKind::TouchMove:
        case InputStepKind::TouchUp:
        case InputStepKind::TouchCancel: {
            std::string usage = std::string("a finger and two numbers: ") + info->word + " FINGER X Y";
            return takeArgs(3, usage.c_str()) && ParseIndex(args[0], 0, kMaxScriptFinger, "a finger", step.finger, error) &&
                   ParseFraction(args[1], args[2], step, error);
        }
        case InputStepKind::Wheel: {
            // Read as float like the sticks, but with no range: a wheel step may go beyond 1
            // either way.
            float x = 0, y = 0;
            if (!takeArgs(2, "two numbers: wheel DX DY") || !ParseNumber(args[0], x, error) || !ParseNumber(args[1], y, error))
                return false;
            step.x = x;
            step.y = y;
            return true;
        }
        case InputStepKind::Key:
        case InputStepKind::KeyDown:
        case InputStepKind::KeyUp: {
            std::string usage = std::string("one key name: ") + info->word + " NAME";
            if (!takeArgs(1, usage.c_str())) return false;
            step.key = KeyFromName(args[0]);
            if (step.key == Key::Unknown) {
                error = "unknown key " + Quoted(args[0]);
                return false;
            }
            return true;
        }
        case InputStepKind::Stick:
        case InputStepKind::RightStick: {
            std::string usage = std::string("two numbers and a controller: ") + info->word + " X Y [CONTROLLER]";
            if (!takeArgs(2, usage.c_str(), 3)) return false;
            if (!ParseFloatPair(args[0], args[1], -1, 1, step, error)) return false;
            // With two arguments the controller keeps its default of 0, the same value FormatTo
            // leaves out when writing.
            return args.size() == 2 || ParseIndex(args[2], 0, kMaxControllers - 1, "a controller", step.controller, error);
        }
        case InputStepKind::Trigger: {
            if (!takeArgs(2, "a side and a number: trigger left|right VALUE [CONTROLLER]", 3)) return false;
            if (SameLetters(args[0], "left")) step.axis = GamepadAxis::LeftTrigger;
            else if (SameLetters(args[0], "right")) step.axis = GamepadAxis::RightTrigger;
            else {
                error = "a trigger is left or right, not " + Quoted(args[0]);
                return false;
            }
            // Borrows the pair check with a fixed "0" as the second number, so a trigger gets the
            // float parsing and the 0 to 1 range without a function of its own.
            if (!ParseFloatPair(args[1], "0", 0, 1, step, error)) return false;
            step.y = 0;
            return args.size() == 2 || ParseIndex(args[2], 0, kMaxControllers - 1, "a controller", step.controller, error);
        }
        case InputStepKind::Button:
        case InputStepKind::ButtonDown:
        case InputStepKind::ButtonUp: {
            std::string usage = std::string("a button name and a controller: ") + info->word + " NAME [CONTROLLER]";
            if (!takeArgs(1, usage.c_str(), 2)) return false;
            step.button = InputScript::ButtonFromName(args[0]);
            if (step.button == GamepadButton::Count) {
                error = "unknown controller button " + Quoted(args[0]);
                return false;
            }
            return args.size() == 1 || ParseIndex(args[1], 0, kMaxControllers - 1, "a controller", step.controller, error);
        }
        case InputStepKind::Connect:
        case InputStepKind::Disconnect: {
            std::string usage = std::string("a controller: ") + info->word + " CONTROLLER";
            return takeArgs(1, usage.c_str()) &&
                   ParseIndex(args[0], 0, kMaxControllers - 1, "a controller", step.controller, error);
        }
        case InputStepKind::Text:
            return takeArgs(1, "one word, with %XX for spaces: text TEXT") && DecodeText(args[0], step.text, error);
        case InputStepKind::Press:
            if (rest.empty()) {
                error = "press takes a widget name: press NAME";
                return false;
            }
            // Takes everything after the word, so a widget name may contain spaces. There is no
            // %XX decoding here; a '%' is part of the name.
            step.text = std::string(rest);
            return true;
        case InputStepKind::WaitFor: {
            // Only the first token is the time limit and all that follows is the name: "waitfor 5
            // Play Again" waits up to 5 seconds for "Play Again". A limit of 0 is refused, whereas
            // a plain wait accepts it.
            std::string_view r = rest;
            std::string_view seconds = NextToken(r);
            r = Trim(r);
            if (seconds.empty() || r.empty()) {
                error = "waitfor takes the longest wait and a widget name: waitfor SECONDS NAME";
                return false;
            }
            if (!ParseNumber(seconds, step.seconds, error)) return false;
            if (step.seconds <= 0) {
                error = "waitfor waits a number of seconds above 0";
                return false;
            }
            step.text = std::string(r);
            return true;
        }
        case InputStepKind::Screenshot:
            if (rest.empty()) {
                error = "screenshot takes a file name: screenshot FILE.png";
                return false;
            }
            if (!CheckScreenshotPath(rest, error)) return false;
            step.text = std::string(rest);
            return true;
        case InputStepKind::Quit:
            if (!rest.empty()) {
                error = "quit takes nothing after it";
                return false;
            }
            return true;
    }
    // Reached only by a kind with no case above. The switch has no default, so compilers that warn
    // about unhandled enumerators can point out a newly added kind.
    return false;
}

// Writes a number at `at` and moves `at` past it; if it does not fit, `at` stays put. to_chars
// without a precision gives the shortest digits that read back to the same value of type T, so the
// type passed decides how many digits come out.
template <typename T>
bool Append(char*& at, char* end, T value) {
    auto [ptr, ec] = std::to_chars(at, end, value);
    if (ec != std::errc()) return false;
    at = ptr;
    return true;
}

// Copies the characters without the final zero, so the output is not a C string and its length has
// to be carried along.
bool Append(char*& at, char* end, const char* text) {
    size_t n = std::strlen(text);
    if (static_cast<size_t>(end - at) < n) return false;
    std::memcpy(at, text, n);
    at += n;
    return true;
}

}  // namespace

const char* InputScript::Word(InputStepKind kind) {
    for (const WordInfo& w : kWords)
        if (w.kind == kind) return w.word;
    return "?";
}

const char* InputScript::ButtonName(GamepadButton button) {
    auto i = static_cast<size_t>(button);
    // A value past the last name, Count included, gives "?", which ButtonFromName does not accept.
    return i < std::size(kButtonNames) ? kButtonNames[i] : "?";
}

// Full names are tried first, then the single letters. Whole names are compared, so "b" is East
// and never a short form of "Back".
GamepadButton InputScript::ButtonFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
        if (SameLetters(name, kButtonNames[i])) return static_cast<GamepadButton>(i);
    constexpr struct {
        const char* letter;
        GamepadButton button;
    } kLetters[] = {{"A", GamepadButton::South}, {"B", GamepadButton::East}, {"X", GamepadButton::West}, {"Y", GamepadButton::North}};
    for (const auto& l : kLetters)
        if (SameLetters(name, l.letter)) return l.button;
    return GamepadButton::Count;
}

// The views used while parsing point into `text`, but steps and errors hold their own strings, so
// the result may outlive it.
InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a '\n' the rest of the text is the last line. A '\n' at the very end leaves
        // nothing behind it and adds no extra line.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank and comment lines are skipped, so the numbers in steps and errors
        // match those of the script.
        ++lineNumber;
        line = Trim(StripComment(line));
        if (line.empty()) continue;
        InputStep step;
        step.line = lineNumber;
        std::string error;
        if (ParseLine(line, step, error)) script.steps.push_back(std::move(step));
        else script.errors.push_back({lineNumber, std::move(error)});
    }
    return script;
}

// Builds the line piece by piece; `ok` chains the appends, so the first that does not fit stops
// the rest and the result is 0. `out` may then hold part of a line, and it is never
// zero-terminated: only the returned length counts.
size_t InputScript::FormatTo(const InputStep& step, char* out, size_t capacity) {
    char* at = out;
    char* end = out + capacity;
    bool ok = Append(at, end, Word(step.kind));
    auto fractions = [&] {
        return Append(at, end, " ") && Append(at, end, step.x) && Append(at, end, " ") && Append(at, end, step.y);
    };
    // The cast back to float keeps the digits short: a stick at 0.1f is 0.10000000149011612 as a
    // double, but as a float it is written "0.1", which ParseFloatPair reads back to the same
    // float.
    auto floats = [&] {
        return Append(at, end, " ") && Append(at, end, static_cast<float>(step.x)) && Append(at, end, " ") &&
               Append(at, end, static_cast<float>(step.y));
    };
    // The controller is written only when it is not the first one.
    auto controller = [&] { return step.controller == 0 || (Append(at, end, " ") && Append(at, end, step.controller)); };
    switch (step.kind) {
        case InputStepKind::Wait: ok = ok && Append(at, end, " ") && Append(at, end, step.seconds); break;
        case InputStepKind::Tap:
        case InputStepKind::Down:
        case InputStepKind::Up:
            ok = ok && fractions();
            // The left button is left out, as Parse assumes it. A value outside 0 to 2 fails the
            // step rather than reading past kMouseButtonNames.
            if (step.mouseButton != 0)
                ok = ok && step.mouseButton > 0 && step.mouseButton < 3 && Append(at, end, " ") &&
                     Append(at, end, kMouseButtonNames[step.mouseButton]);
            break;
        case InputStepKind::Move:
        case InputStepKind::Cancel: ok = ok && fractions(); break;
        case InputStepKind::TouchDown:
        case InputStepKind::TouchMove:
        case InputStepKind::TouchUp:
        case InputStepKind::TouchCancel: ok = ok && Append(at, end, " ") && Append(at, end, step.finger) && fractions(); break;
        case InputStepKind::Wheel: ok = ok && floats(); break;
        case InputStepKind::Key:
        case InputStepKind::KeyDown:
        case InputStepKind::KeyUp: ok = ok && Append(at, end, " ") && Append(at, end, KeyName(step.key)); break;
        case InputStepKind::Stick:
        case InputStepKind::RightStick: ok = ok && floats() && controller(); break;
        case InputStepKind::Trigger:
            ok = ok && Append(at, end, step.axis == GamepadAxis::LeftTrigger ? " left " : " right ") &&
                 Append(at, end, static_cast<float>(step.x)) && controller();
            break;
        case InputStepKind::Button:
        case InputStepKind::ButtonDown:
        case InputStepKind::ButtonUp:
            ok = ok && Append(at, end, " ") && Append(at, end, ButtonName(step.button)) && controller();
            break;
        case InputStepKind::Connect:
        case InputStepKind::Disconnect: ok = ok && Append(at, end, " ") && Append(at, end, step.controller); break;
        case InputStepKind::Text:
            ok = ok && Append(at, end, " ");
            for (char c : step.text) {
                if (!ok) break;
                auto u = static_cast<unsigned char>(c);
                if (NeedsEscape(u)) {
                    constexpr char kHex[] = "0123456789ABCDEF";
                    // The high and low half of the byte pick the two digits: '#', 0x23, becomes
                    // "%23". The closing 0 is there for strlen in Append.
                    char escaped[4] = {'%', kHex[u >> 4], kHex[u & 15], 0};
                    // The cast picks the text overload. A plain char array would deduce the number
                    // template with T = char*, which to_chars cannot take.
                    ok = Append(at, end, static_cast<const char*>(escaped));
                } else {
                    // Stored directly because Append with a char would go to the number template
                    // and print the byte's numeric value. Bytes from 0x80 up pass unescaped, so
                    // UTF-8 text stays readable in the script.
                    ok = at < end;
                    if (ok) *at++ = c;
                }
            }
            break;
        // These carry text of no fixed length, which Format joins into a string instead.
        case InputStepKind::Press:
        case InputStepKind::WaitFor:
        case InputStepKind::Screenshot: ok = false; break;
        case InputStepKind::Quit: break;
    }
    return ok ? static_cast<size_t>(at - out) : 0;
}

std::string InputScript::Format(const InputStep& step) {
    if (step.kind == InputStepKind::Press || step.kind == InputStepKind::Screenshot)
        return std::string(Word(step.kind)) + " " + step.text;
    if (step.kind == InputStepKind::WaitFor) {
        // The shortest form of a double takes at most 24 characters, so 40 always hold it and the
        // result of Append need not be checked.
        char seconds[40];
        char* at = seconds;
        Append(at, seconds + sizeof seconds, step.seconds);
        return "waitfor " + std::string(seconds, at) + " " + step.text;
    }
    char buffer[160];  // the longest: text of 31 bytes, each escaped
    // A step FormatTo refuses, such as one with an unknown mouse button, gives an empty string.
    return std::string(buffer, FormatTo(step, buffer, sizeof buffer));
}

}  // namespace reef

// The input script parser (--input FILE, and what --record writes) against any bytes:
// it never crashes, every step it keeps is within its ranges, every line is either one
// step, one error or nothing, and each step written back (as the recorder writes it)
// reads as the same step.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/InputScript.h"

// Parses the input once, then walks the errors and the steps, leaning on both lists being in
// ascending line order. Each step is range checked by its kind, written back as text and parsed
// alone, and must compare equal to the original. A failed check ends the process, so later code
// can rely on the checks before it.
#define FUZZ_CHECK(cond)                                                   \
    do {                                                                   \
        if (!(cond)) {                                                     \
            std::fprintf(stderr, "broken property: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                  \
        }                                                                  \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript script = InputScript::Parse(text);

    // Counting starts at 1 because text without a newline is still one line: "a\nb" gives 2, and
    // empty input gives 1.
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    int lastLine = 0;
    for (const InputScriptError& e : script.errors) {
        // Strictly rising from 0, so line numbers start at 1 and no line reports two errors.
        FUZZ_CHECK(e.line > lastLine && e.line <= lines);
        FUZZ_CHECK(!e.error.empty());
        lastLine = e.line;
    }
    lastLine = 0;
    size_t error = 0;
    for (const InputStep& s : script.steps) {
        FUZZ_CHECK(s.line > lastLine && s.line <= lines);
        lastLine = s.line;
        while (error < script.errors.size() && script.errors[error].line < s.line) ++error;
        FUZZ_CHECK(error >= script.errors.size() || script.errors[error].line != s.line);
        switch (s.kind) {
            // There is no upper bound here, so infinity has to be refused explicitly; the
            // two-sided ranges below already reject it, and NaN as well.
            case InputStepKind::Wait: FUZZ_CHECK(std::isfinite(s.seconds) && s.seconds >= 0); break;
            case InputStepKind::Tap:
            case InputStepKind::Down:
            case InputStepKind::Up:
                // These kinds carry a position as well as a button, so they fall through to the
                // check of x and y.
                FUZZ_CHECK(s.mouseButton >= 0 && s.mouseButton < 3);
                [[fallthrough]];
            case InputStepKind::Move:
            case InputStepKind::Cancel: FUZZ_CHECK(s.x >= 0 && s.x <= 1 && s.y >= 0 && s.y <= 1); break;
            case InputStepKind::TouchDown:
            case InputStepKind::TouchMove:
            case InputStepKind::TouchUp:
            case InputStepKind::TouchCancel:
                FUZZ_CHECK(s.finger >= 0 && s.finger <= kMaxScriptFinger);
                FUZZ_CHECK(s.x >= 0 && s.x <= 1 && s.y >= 0 && s.y <= 1);
                break;
            case InputStepKind::Wheel: FUZZ_CHECK(std::isfinite(s.x) && std::isfinite(s.y)); break;
            case InputStepKind::Stick:
            case InputStepKind::RightStick:
                FUZZ_CHECK(s.controller >= 0 && s.controller < kMaxControllers);
                FUZZ_CHECK(s.x >= -1 && s.x <= 1 && s.y >= -1 && s.y <= 1);
                break;
            case InputStepKind::Trigger:
                FUZZ_CHECK(s.controller >= 0 && s.controller < kMaxControllers);
                FUZZ_CHECK(s.axis == GamepadAxis::LeftTrigger || s.axis == GamepadAxis::RightTrigger);
                FUZZ_CHECK(s.x >= 0 && s.x <= 1);
                break;
            case InputStepKind::Button:
            case InputStepKind::ButtonDown:
            // Button steps name a controller too, so they share the range check of Connect and
            // Disconnect.
            case InputStepKind::ButtonUp: FUZZ_CHECK(s.button < GamepadButton::Count); [[fallthrough]];
            case InputStepKind::Connect:
            case InputStepKind::Disconnect: FUZZ_CHECK(s.controller >= 0 && s.controller < kMaxControllers); break;
            case InputStepKind::Text:
                // What one text event holds, and no NUL that would cut it short.
                FUZZ_CHECK(!s.text.empty() && s.text.size() <= static_cast<size_t>(kMaxTextBytes));
                FUZZ_CHECK(s.text.find('\0') == std::string::npos);
                break;
            case InputStepKind::Key:
            case InputStepKind::KeyDown:
            case InputStepKind::KeyUp: FUZZ_CHECK(s.key != Key::Unknown && s.key < Key::Count); break;
            // A newline inside the text would split the step in two when it is written back as one
            // line.
            case InputStepKind::Press: FUZZ_CHECK(!s.text.empty() && s.text.find('\n') == std::string::npos); break;
            case InputStepKind::WaitFor:
                // Unlike Wait, a zero time is refused here.
                FUZZ_CHECK(std::isfinite(s.seconds) && s.seconds > 0);
                FUZZ_CHECK(!s.text.empty() && s.text.find('\n') == std::string::npos);
                break;
            case InputStepKind::Screenshot: {
                // Only .png files, and a relative path never climbs out of its folder.
                std::filesystem::path p{s.text};
                std::string ext = p.extension().string();
                // The size counts the dot, and testing it first keeps the indexing in range.
                // Setting bit 0x20 folds case: 'P' is 0x50 and becomes 0x70, 'p'.
                FUZZ_CHECK(ext.size() == 4 && (ext[1] | 0x20) == 'p' && (ext[2] | 0x20) == 'n' && (ext[3] | 0x20) == 'g');
                for (char c : s.text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
                // Normalising first resolves inner dots: "a/../b.png" becomes "b.png" and passes,
                // while "a/../../b.png" becomes "../b.png" and fails.
                if (p.is_relative()) FUZZ_CHECK(p.lexically_normal().empty() || *p.lexically_normal().begin() != "..");
                break;
            }
            case InputStepKind::Quit: break;
        }
        // The recorder writes with FormatTo, which agrees with Format.
        std::string line = InputScript::Format(s);
        char buffer[160];
        size_t n = InputScript::FormatTo(s, buffer, sizeof buffer);
        // The three kinds left out hold text with no length limit checked above, so it may not fit
        // the 160 bytes; their round trip is still tested through Format below.
        if (s.kind != InputStepKind::Press && s.kind != InputStepKind::Screenshot && s.kind != InputStepKind::WaitFor)
            FUZZ_CHECK(std::string_view(buffer, n) == line);
        InputScript back = InputScript::Parse(line);
        FUZZ_CHECK(back.errors.empty() && back.steps.size() == 1);
        InputStep again = back.steps[0];
        again.line = s.line;
        FUZZ_CHECK(again == s);
    }
    return 0;
}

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

constexpr WordInfo kWords[] = {
    {"wait", InputStepKind::Wait},       {"tap", InputStepKind::Tap},         {"down", InputStepKind::Down},
    {"move", InputStepKind::Move},       {"up", InputStepKind::Up},           {"key", InputStepKind::Key},
    {"keydown", InputStepKind::KeyDown}, {"keyup", InputStepKind::KeyUp},     {"stick", InputStepKind::Stick},
    {"press", InputStepKind::Press},     {"screenshot", InputStepKind::Screenshot}, {"quit", InputStepKind::Quit},
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Everything from a '#' that opens the line or follows a space is a comment.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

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
        if (++n > 40) {
            out += "...";
            break;
        }
        auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    return out + "\"";
}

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
        std::filesystem::path normal = p.lexically_normal();
        if (!normal.empty() && *normal.begin() == "..") {
            error = "a relative screenshot path must stay inside the current folder, not " + Quoted(text);
            return false;
        }
    }
    return true;
}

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
    auto takeArgs = [&](size_t wanted, const char* usage) {
        std::string_view r = rest;
        while (!r.empty() && args.size() <= wanted) args.push_back(NextToken(r));
        if (args.size() != wanted) {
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
        case InputStepKind::Move:
        case InputStepKind::Up: {
            std::string usage = std::string("two numbers: ") + info->word + " X Y";
            if (!takeArgs(2, usage.c_str()) || !ParseNumber(args[0], step.x, error) || !ParseNumber(args[1], step.y, error))
                return false;
            if (step.x < 0 || step.x > 1 || step.y < 0 || step.y > 1) {
                error = "X and Y are fractions of the window, from 0 to 1";
                return false;
            }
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
        case InputStepKind::Stick: {
            // Parsed as the float the input layer holds, so a recorded value comes back exact.
            float x = 0, y = 0;
            if (!takeArgs(2, "two numbers: stick X Y") || !ParseNumber(args[0], x, error) || !ParseNumber(args[1], y, error))
                return false;
            if (x < -1 || x > 1 || y < -1 || y > 1) {
                error = "the stick goes from -1 to 1";
                return false;
            }
            step.x = x;
            step.y = y;
            return true;
        }
        case InputStepKind::Press:
            if (rest.empty()) {
                error = "press takes a widget name: press NAME";
                return false;
            }
            step.text = std::string(rest);
            return true;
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
    return false;
}

template <typename T>
bool Append(char*& at, char* end, T value) {
    auto [ptr, ec] = std::to_chars(at, end, value);
    if (ec != std::errc()) return false;
    at = ptr;
    return true;
}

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

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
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

size_t InputScript::FormatTo(const InputStep& step, char* out, size_t capacity) {
    char* at = out;
    char* end = out + capacity;
    bool ok = Append(at, end, Word(step.kind));
    switch (step.kind) {
        case InputStepKind::Wait: ok = ok && Append(at, end, " ") && Append(at, end, step.seconds); break;
        case InputStepKind::Tap:
        case InputStepKind::Down:
        case InputStepKind::Move:
        case InputStepKind::Up:
            ok = ok && Append(at, end, " ") && Append(at, end, step.x) && Append(at, end, " ") && Append(at, end, step.y);
            break;
        case InputStepKind::Key:
        case InputStepKind::KeyDown:
        case InputStepKind::KeyUp: ok = ok && Append(at, end, " ") && Append(at, end, KeyName(step.key)); break;
        case InputStepKind::Stick:
            ok = ok && Append(at, end, " ") && Append(at, end, static_cast<float>(step.x)) && Append(at, end, " ") &&
                 Append(at, end, static_cast<float>(step.y));
            break;
        case InputStepKind::Press:
        case InputStepKind::Screenshot: ok = false; break;
        case InputStepKind::Quit: break;
    }
    return ok ? static_cast<size_t>(at - out) : 0;
}

std::string InputScript::Format(const InputStep& step) {
    if (step.kind == InputStepKind::Press || step.kind == InputStepKind::Screenshot)
        return std::string(Word(step.kind)) + " " + step.text;
    char buffer[96];
    return std::string(buffer, FormatTo(step, buffer, sizeof buffer));
}

}  // namespace reef

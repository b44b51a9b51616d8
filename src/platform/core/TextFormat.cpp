#include "platform/core/TextFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <charconv>

#include "platform/core/Log.h"

namespace reef::text {

namespace {
template <typename F>
std::string ShortestText(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string ToText(float v) { return ShortestText(v); }
std::string ToText(double v) { return ShortestText(v); }

std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string> values) {
    // The game's patterns are fmt's positional syntax with one difference: a brace that
    // is not part of an in-range "{N}" is plain text (fmt would reject it, or read "{{"
    // as one brace). So those braces are doubled for fmt, and fmt does the rest.
    std::string fmtPattern;
    fmtPattern.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{') {
            size_t k = i + 1, index = 0;
            bool inRange = true;
            for (; k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9'; ++k) {
                index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                inRange = inRange && index < values.size();
            }
            if (k > i + 1 && k < pattern.size() && pattern[k] == '}' && inRange) {
                fmtPattern += '{';
                fmtPattern += std::to_string(index);  // "{00}" is "{0}" (fmt refuses leading zeros)
                fmtPattern += '}';
                i = k;
                continue;
            }
            fmtPattern += "{{";
        } else if (c == '}') {
            fmtPattern += "}}";
        } else {
            fmtPattern += c;
        }
    }
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    args.reserve(values.size(), 0);
    for (const std::string& v : values) args.push_back(fmt::string_view(v.data(), v.size()));
    try {
        return fmt::vformat(fmtPattern, args);
    } catch (const fmt::format_error& e) {
        // Cannot happen with the doubled braces above; never let it out into the game.
        Log::Warning(Cat("Text pattern \"", pattern, "\" could not be formatted: ", e.what()));
        return std::string(pattern);
    }
}

}  // namespace reef::text

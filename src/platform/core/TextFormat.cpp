#include "platform/core/TextFormat.h"

#include <charconv>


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
    // is not part of an in-range "{N}" is plain text. That leaves nothing for a format
    // library to do but put the values in, so it is done here, in one pass and without
    // a heap allocation when the result is short (HUD labels are formatted this way).
    std::string out;
    out.reserve(pattern.size());
    const std::string* first = values.begin();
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
                out += first[index];  // "{00}" is "{0}"
                i = k;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace reef::text

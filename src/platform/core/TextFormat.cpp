#include "platform/core/TextFormat.h"

#include <charconv>
#include <vector>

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
    std::vector<const std::string*> vals;
    for (const auto& v : values) vals.push_back(&v);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t idx = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
                    idx = idx * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && idx < vals.size()) {
                    out += *vals[idx];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace reef::text

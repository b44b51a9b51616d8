/*
 * Converts between typed text and numbers for the developer settings, using from_chars and
 * to_chars so the system's locale plays no part. Parsing trims the text and then demands that the
 * whole of it is a number.
 */
#include "ui/devconfig/DevNumbers.h"

#include <charconv>
#include <cmath>

namespace reef::devnumbers {

std::string Trim(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\n' || text[a] == '\r')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\n' || text[b - 1] == '\r')) --b;
    return std::string(text.substr(a, b - a));
}

std::optional<int32_t> ParseWhole(std::string_view text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.data();
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over.
    if (*begin == '+') ++begin;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), v);
    // "12.5" stops at the point and 2147483648 does not fit in 32 bits; both give none.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseDecimal(std::string_view text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.data();
    if (*begin == '+') ++begin;
    float v = 0;
    // Fixed format reads no exponent: "1e3" stops at the "e" and is refused. The finite check is
    // needed because from_chars accepts "inf" and "nan".
    auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Format(float value) {
    // The shortest fixed-point text that reads back as the same float ("750", "0.75").
    char buf[64];
    // Fixed notation can be long: the largest float takes 39 digits, which the buffer holds.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

}  // namespace reef::devnumbers

// Text helpers for log lines and labels: concatenation of mixed values and the
// indexed "{0}" placeholders the game's texts use. Numbers print the short way
// ("3", "0.5", "3.7"), never with trailing zeros.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace reef::text {

std::string ToText(float v);
std::string ToText(double v);
inline std::string ToText(int v) { return std::to_string(v); }
inline std::string ToText(long v) { return std::to_string(v); }
inline std::string ToText(long long v) { return std::to_string(v); }
inline std::string ToText(unsigned v) { return std::to_string(v); }
inline std::string ToText(unsigned long v) { return std::to_string(v); }
inline std::string ToText(unsigned long long v) { return std::to_string(v); }
inline std::string ToText(bool v) { return v ? "True" : "False"; }
inline std::string ToText(char c) { return std::string(1, c); }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? s : ""; }

template <typename... Args>
std::string Cat(const Args&... args) {
    std::string out;
    ((out += ToText(args)), ...);
    return out;
}

// Replaces "{0}", "{1}", ... with the given values (through {fmt}); other braces, and a
// placeholder past the last value, stay as they are. Never throws.
std::string FormatIndexed(std::string_view pattern, std::initializer_list<std::string> values);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatIndexed(pattern, {ToText(args)...});
}

}  // namespace reef::text

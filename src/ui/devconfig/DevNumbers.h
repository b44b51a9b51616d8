// Number fields of the developer screen: trimmed text to a whole number or a decimal,
// nothing when the text is not one (no partial parses, no exponents past float range).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reef::devnumbers {

std::string Trim(std::string_view text);
std::optional<int32_t> ParseWhole(std::string_view text);
std::optional<float> ParseDecimal(std::string_view text);
// Shortest text that reads back as the same value ("24", "0.75").
std::string Format(float value);

}  // namespace reef::devnumbers

// The unqualified name of a C++ type ("GameService" for reef::GameService), used for
// the names of auto-created service objects.
#pragma once

#include <string>
#include <string_view>

namespace reef {

template <typename T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = reef::GameService; ...]"
    size_t start = f.find("T = ");
    if (start == std::string_view::npos) return "Object";
    start += 4;
    size_t end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    if (size_t lt = full.find('<'); lt != std::string_view::npos) full = full.substr(0, lt);
    if (size_t colon = full.rfind("::"); colon != std::string_view::npos) full = full.substr(colon + 2);
    return std::string(full);
}

}  // namespace reef

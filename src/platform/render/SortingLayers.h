// Named sorting layers, drawn in the order listed: a renderer's sorting layer decides
// first, its order in layer second. The game uses the names; the draw list gets the index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reef {

class SortingLayers {
public:
    // The layers, back to front.
    static constexpr const char* kBackground = "Background";
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kForeground = "Foreground";
    static constexpr const char* kEffects = "Effects";
    static constexpr const char* kUI = "UI";

    // Index of a layer; an unknown name gives the index of "Default" (and a log line).
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
    static int count();
    // Inserts a layer in front of all others (for tools and tests); returns its index.
    static int Add(std::string_view name);
    static const std::vector<std::string>& names();
};

}  // namespace reef

// The object layers by name: the engine's built-in ones and the game's ("MapUI",
// "MapUITutorial", and the match's "Pickup", "Scan", "Body" and "Blade"). An object's
// layer is the index; names are for content and code.
#pragma once

#include <string>
#include <string_view>

namespace reef {

class Layers {
public:
    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer index, or "" when it has none.
    static std::string LayerToName(int layer);
    // Names (or renames) a layer index 0..31; false for an index out of range.
    static bool Define(int layer, std::string_view name);
};

}  // namespace reef

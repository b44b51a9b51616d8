/*
 * Keeps 32 layer names in one shared table, where the slot is the layer index and an empty string
 * marks an unnamed slot. Lookups scan it, and Define changes it for all later calls.
 */
#include "core/Layers.h"

#include <array>

namespace reef {

namespace {
std::array<std::string, 32>& Table() {
    // Filled on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        t[8] = "MapUI";
        t[9] = "MapUITutorial";
        t[10] = "Pickup";
        t[11] = "Scan";
        t[12] = "Body";
        t[13] = "Blade";
        return t;
    }();
    return table;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot, 3.
    if (name.empty()) return -1;
    auto& t = Table();
    // The lowest index wins if Define has given two layers the same name.
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return Table()[static_cast<size_t>(layer)];
}

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) return false;
    Table()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

}  // namespace reef

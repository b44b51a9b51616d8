// The environment template of every ocean: edge markers and paddings, a water
// background with its depth gradient, a tiled sea floor, two parallax foreground
// layers and drifting decorations. Each ocean has its own look (art keys
// "<ocean>_water", "<ocean>_floor", "<ocean>_fg1", "<ocean>_fg2", "<ocean>_deco1",
// "<ocean>_deco2" in content/art/arena).
#pragma once

#include <span>
#include <string_view>

#include "platform/core/Math.h"

namespace reef {

class TemplateRegistry;

struct ArenaLayout {
    std::string_view ocean;    // the map asset id; the template is "<ocean>Environment"
    Vector2 halfSize;          // edge markers at ±halfSize
    float padding;             // inner margin on every side
    float floorTile;           // length of one sea-floor tile
    float foregroundTile;      // length of one foreground tile
    Vector2 decoDirection;     // drift of the decorations
    float decoSpeed;
};

struct ArenaTemplates {
    static std::span<const ArenaLayout> Layouts();
    static void Register(TemplateRegistry& templates);
};

}  // namespace reef

// Country flags as small vector drawings, named by upper-case country code ("US").
// A flag is a field of equal stripes with a few shapes on top, in flag coordinates:
// x from 0 (hoist) to 1 (fly), y from 0 (top) to 1 (bottom); flags are drawn 3:2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reef {

struct FlagShape {
    // "rect" (x, y, w, h), "circle" (x, y = centre, r), "star" (five points: x, y, r),
    // "triangle" (x, y, x2, y2, x3, y3), "cross" (a centred Nordic-style cross at x, y
    // with bar width w).
    std::string Kind = "rect";
    std::string Color = "#FFFFFF";  // "#RRGGBB"
    float x = 0, y = 0, w = 0, h = 0, r = 0;
    float x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct FlagSprite {
    std::string name;  // the country code
    bool Vertical = false;            // stripes run top to bottom (side by side)
    std::vector<std::string> Stripes;  // equal stripes, "#RRGGBB", at least one
    std::vector<FlagShape> Shapes;
};

struct FlagAssetConfig {
    std::vector<FlagSprite> FlagSprites;

    // The first flag named countryCode; else the first named defaultCountry; else none.
    // Names compare exactly: "us" does not find "US".
    const FlagSprite* GetSpriteByCountryCode(std::string_view countryCode, std::string_view defaultCountry) const;
};

}  // namespace reef

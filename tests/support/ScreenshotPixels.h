// Reading a screenshot in the tests that run the game offscreen: a rectangle of the
// picture, and how many of its pixels a colour test accepts.
#pragma once

#include <algorithm>

#include "platform/render/PngFile.h"

namespace reef::test {

struct Region {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// Pixels of `r` (clipped to the picture) that `match` accepts.
inline int CountPixels(const PixelImage& img, Region r, bool (*match)(Color32)) {
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x) n += match(img.At(x, y));
    return n;
}

}  // namespace reef::test

// A font-free text renderer for headless runs without the font file: every character
// is 0.55 x the pixel size wide and a line is 1.2 x high; glyphs rasterise as filled
// boxes. Measuring is close enough for layout; nothing here is meant to be read.
#pragma once

#include "platform/text/TextRenderer.h"

namespace reef {

class FixedMetricsTextRenderer final : public TextRenderer {
public:
    Vector2 Measure(std::string_view utf8, const TextStyle& style) override;
    int LineHeight(const TextStyle& style) override;
    bool Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) override;
};

}  // namespace reef

// The font backend: measures and rasterises UTF-8 text in DejaVu Sans at a pixel size.
// Text comes out white with alpha coverage; labels tint it with their colour, so a
// colour change never re-rasterises. Use TextLabel (cached) rather than calling this
// every frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/PixelImage.h"
#include "platform/core/Math.h"

namespace reef {

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Regular, Bold };

struct TextStyle {
    int pixelSize = 24;
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;   // of the lines of wrapped / multi-line text
    int wrapWidth = 0;                    // pixels; 0 = no wrapping (only '\n' breaks)
    constexpr bool operator==(const TextStyle&) const = default;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // Size in pixels of the text as Rasterize would draw it.
    virtual Vector2 Measure(std::string_view utf8, const TextStyle& style) = 0;
    // Height of one line at the style's size.
    virtual int LineHeight(const TextStyle& style) = 0;
    // Draws the text white on transparent into `out` (resized to fit). An empty text
    // gives an empty image and true; false when the font is missing.
    virtual bool Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) = 0;

    // How often Rasterize has run (the label cache is judged by it).
    uint64_t rasterizeCount() const { return rasterizeCount_; }

    // The renderer the game uses (set once at start-up by the app; tests set their own).
    static TextRenderer* Current();
    static void SetCurrent(TextRenderer* renderer);

protected:
    uint64_t rasterizeCount_ = 0;
};

}  // namespace reef

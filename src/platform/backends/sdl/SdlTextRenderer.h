// Text through SDL_ttf with DejaVu Sans (fonts-dejavu-core). Fonts are opened once per
// size and weight.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/text/TextRenderer.h"

typedef struct _TTF_Font TTF_Font;

namespace reef {

class SdlTextRenderer final : public TextRenderer {
public:
    // Where the fonts are looked for; $REEF_FONT overrides the regular face.
    static std::string DefaultFontPath(FontWeight weight);

    SdlTextRenderer();
    ~SdlTextRenderer() override;
    // False when SDL_ttf or the font file is missing (text then draws nothing).
    bool ok() const { return ok_; }

    Vector2 Measure(std::string_view utf8, const TextStyle& style) override;
    int LineHeight(const TextStyle& style) override;
    bool Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) override;

private:
    TTF_Font* Font(const TextStyle& style);
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::string buffer_;
    bool ok_ = false;
    bool initialisedTtf_ = false;
    bool warned_ = false;
};

}  // namespace reef

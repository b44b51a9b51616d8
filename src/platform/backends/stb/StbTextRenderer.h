// Text on stb_truetype with the DejaVu Sans faces (DejaVuSans.ttf, DejaVuSans-Bold.ttf)
// read from a font folder: the text backend of builds without SDL_ttf (the browser).
// Sizes, line heights and widths follow the SDL_ttf renderer (pixel size = em size, the
// same ascent/descent rounding, advances unkerned, the same wrapping) so that a layout
// does not move between the two. Glyphs are rasterised once per size, weight and
// quarter-pixel offset and kept; once a screen's glyphs are cached, measuring and
// drawing its labels allocates nothing beyond the output image's own growth.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/TextRenderer.h"

namespace reef {

class StbTextRenderer final : public TextRenderer {
public:
    // The system's DejaVu folder (fonts-dejavu-core), for desktop runs and tests.
    static std::string SystemFontFolder();

    // Reads both faces from `fontFolder`. A missing bold face falls back to the regular
    // one; a missing regular face turns text off (logged, ok() false).
    explicit StbTextRenderer(const std::string& fontFolder);
    ~StbTextRenderer() override;
    StbTextRenderer(const StbTextRenderer&) = delete;
    StbTextRenderer& operator=(const StbTextRenderer&) = delete;

    bool ok() const { return ok_; }

    Vector2 Measure(std::string_view utf8, const TextStyle& style) override;
    int LineHeight(const TextStyle& style) override;
    bool Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) override;

    // Glyph images held (the cache is judged by it).
    size_t cachedGlyphCount() const { return bitmaps_.size(); }

private:
    struct Face;
    // Vertical metrics of one face at one size, in whole pixels as SDL_ttf rounds them.
    struct SizeMetrics {
        float scale = 0;
        int ascent = 0;    // baseline below the top of a line
        int descent = 0;   // below the baseline (negative)
        int height = 0;    // ascent - descent
        int lineSkip = 0;  // baseline to baseline
    };
    struct GlyphMetrics {
        int index = 0;
        float advance = 0;   // pixels
        int top = 0;         // ink box above / below the baseline (y down: top <= bottom)
        int bottom = 0;
        int left = 0;        // ink box's edges from the pen
        int right = 0;
    };
    struct GlyphBitmap {
        int x0 = 0, y0 = 0;  // offset of the image from the pen on the baseline
        int width = 0, height = 0;
        size_t offset = 0;   // into coverage_
    };
    // One laid-out line: bytes [begin, end) of the text and its width in pixels.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;
        int top = 0, bottom = 0, left = 0;
    };
    struct Layout {
        int width = 0, height = 0;
        int inkTop = 0;  // rows added above the first line for glyphs taller than the ascent
        int inkLeft = 0;  // columns added on the left for glyphs that reach back past the pen
        bool multi = false;
    };

    Face* FaceFor(FontWeight weight);
    const SizeMetrics& Metrics(Face& face, int size);
    const GlyphMetrics& Glyph(Face& face, int size, uint32_t codepoint);
    const GlyphBitmap& Bitmap(Face& face, int size, uint32_t codepoint, int quarter);
    float LineWidth(Face& face, int size, std::string_view utf8, size_t begin, size_t end, Line* ink);
    void BreakLines(Face& face, int size, std::string_view utf8, int wrapWidth);
    Layout LayOut(Face& face, int size, std::string_view utf8, const TextStyle& style);

    std::unique_ptr<Face> regular_, bold_;
    std::unordered_map<uint32_t, SizeMetrics> sizes_;
    std::unordered_map<uint64_t, GlyphMetrics> glyphs_;
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps_;
    std::vector<uint8_t> coverage_;
    std::vector<uint8_t> scratch_;
    std::vector<Line> lines_;
    bool ok_ = false;
};

}  // namespace reef

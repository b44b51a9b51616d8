/*
 * Lays out and draws text from the pixel size alone. Measure counts characters per line and turns
 * them into a box, wrapping by character count and not at words; Rasterize sizes its image with
 * Measure and then fills cells by position, without looking at the characters.
 */
#include "platform/backends/headless/FixedMetricsTextRenderer.h"

#include <algorithm>
#include <cmath>

namespace reef {

namespace {
// Code points per line (UTF-8 continuation bytes do not count).
template <typename F>
void ForEachLine(std::string_view s, F&& f) {
    size_t start = 0;
    // Running one step past the end reports the last line too: "a\n" gives counts 1 and 0.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\n') {
            int n = 0;
            for (size_t k = start; k < i; ++k) n += (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80;
            f(n);
            start = i + 1;
        }
}
int CharWidth(const TextStyle& s) { return std::max(1, static_cast<int>(std::lround(s.pixelSize * 0.55f))); }
}  // namespace

int FixedMetricsTextRenderer::LineHeight(const TextStyle& style) {
    return std::max(1, static_cast<int>(std::lround(style.pixelSize * 1.2f)));
}

Vector2 FixedMetricsTextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    int widest = 0, lines = 0;
    const int cw = CharWidth(style);
    ForEachLine(utf8, [&](int n) {
        int w = n * cw;
        if (style.wrapWidth > 0 && w > style.wrapWidth) {
            // At pixel size 20 a character is 11 wide, so a wrap width of 100 fits 9; 20
            // characters then take 3 rows, 99 wide. The minimum of 1 keeps a very narrow wrap from
            // dividing by zero.
            int perLine = std::max(1, style.wrapWidth / cw);
            lines += (n + perLine - 1) / perLine;
            w = perLine * cw;
        } else {
            ++lines;
        }
        widest = std::max(widest, w);
    });
    return {static_cast<float>(widest), static_cast<float>(lines * LineHeight(style))};
}

bool FixedMetricsTextRenderer::Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) {
    ++rasterizeCount_;
    Vector2 size = Measure(utf8, style);
    out.Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    // A box per character cell row, so the label is visibly "text-shaped".
    const int lh = LineHeight(style);
    for (int y = 0; y < out.height; ++y) {
        int inLine = y % lh;
        // Leaves gaps between rows: a line height of 24 draws rows 4 to 19.
        if (inLine < lh / 5 || inLine > lh * 4 / 5) continue;
        for (int x = 0; x < out.width; ++x)
            if (x % CharWidth(style) < CharWidth(style) * 4 / 5) out.At(x, y) = Color32(255, 255, 255, 255);
    }
    return true;
}

}  // namespace reef

/*
 * Turns UTF-8 text into sizes and into white images whose alpha is the glyph coverage. Measure and
 * Rasterize both go through LayOut, which has BreakLines fill lines_ and then sizes the image
 * around them, so a measured size matches the drawn one. lines_ holds only the latest layout.
 * Metrics, Glyph and Bitmap fill their caches on first use; glyph images sit back to back in
 * coverage_.
 */
#include "platform/backends/stb/StbTextRenderer.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

// `info` keeps pointers into `data`, so the bytes must stay in place as long as the face is used.
// `id` is 0 for regular and 1 for bold and is part of the cache keys.
struct StbTextRenderer::Face {
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    uint64_t id = 0;
};

namespace {

constexpr int kMinSize = 4, kMaxSize = 512;
// Past this much cached coverage (many sizes seen) the glyph images start over.
constexpr size_t kCoverageLimit = size_t{24} << 20;
constexpr uint32_t kReplacement = 0xFFFD;

int ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

// The next code point of `text` from byte `at` (moved past it). Malformed or overlong
// sequences and surrogates read as U+FFFD, one byte at a time.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Bytes that follow the lead: one for C2 to DF, two for E0 to EF, three for F0 to F4. The rest
    // give -1: stray continuation bytes, C0 and C1, which could only begin overlong forms, and F5
    // upwards, which lies past U+10FFFF.
    const int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? (lead <= 0xEF ? 2 : -1) : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return kReplacement;
    }
    // The mask leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    uint32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const uint8_t next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: E2 41
            // 42 gives U+FFFD, A, B.
            ++at;
            return kReplacement;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    // The smallest value that needs each length: E0 80 80 decodes to 0, below 0x800, so it is
    // overlong.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// Looks for the regular face only. When no folder has it the first candidate is returned, so a
// constructor given the result logs a real path.
std::string StbTextRenderer::SystemFontFolder() {
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts/dejavu"}) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(dir) / "DejaVuSans.ttf", ec)) return dir;
    }
    return "/usr/share/fonts/truetype/dejavu";
}

StbTextRenderer::StbTextRenderer(const std::string& fontFolder) {
    // Null when the face cannot be used. A missing or empty file is left to the messages below;
    // bytes that are not a font are logged here.
    const auto open = [&](const char* file, uint64_t id) -> std::unique_ptr<Face> {
        auto face = std::make_unique<Face>();
        face->id = id;
        const std::filesystem::path path = std::filesystem::path(fontFolder) / file;
        if (!ReadFile(path, face->data)) return nullptr;
        const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Error(text::Cat("The font could not be read: ", path.string()));
            return nullptr;
        }
        return face;
    };
    regular_ = open("DejaVuSans.ttf", 0);
    bold_ = open("DejaVuSans-Bold.ttf", 1);
    ok_ = regular_ != nullptr;
    if (!ok_) Log::Error(text::Cat("Text is off: font not found in ", fontFolder));
    else if (!bold_) Log::Warning(text::Cat("Bold text falls back to regular: DejaVuSans-Bold.ttf not found in ", fontFolder));
    lines_.reserve(32);
    glyphs_.reserve(512);
    bitmaps_.reserve(1024);
}

// Defined here because deleting the faces needs the complete Face.
StbTextRenderer::~StbTextRenderer() = default;

// Null when the regular face is missing, unless bold is asked for and was loaded; callers must
// check.
StbTextRenderer::Face* StbTextRenderer::FaceFor(FontWeight weight) {
    if (weight == FontWeight::Bold && bold_) return bold_.get();
    return regular_.get();
}

// `size` must already be clamped to fit the key. The returned reference survives later insertions,
// as unordered_map does not move its elements; Bitmap relies on this when it holds metrics while
// Glyph adds an entry.
const StbTextRenderer::SizeMetrics& StbTextRenderer::Metrics(Face& face, int size) {
    const uint32_t key = static_cast<uint32_t>(face.id << 16) | static_cast<uint32_t>(size);
    auto it = sizes_.find(key);
    if (it != sizes_.end()) return it->second;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    SizeMetrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(size));
    // Rounded up, as SDL_ttf rounds FreeType's metrics.
    m.ascent = static_cast<int>(std::ceil(ascent * m.scale));
    // The descent is negative, so rounding up moves it towards the baseline, and the height is
    // rounded on its own: 18.56 and -4.72 give ascent 19, descent -4 and height 24, not 23.
    m.descent = static_cast<int>(std::ceil(descent * m.scale));
    m.height = static_cast<int>(std::ceil((ascent - descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * m.scale));
    return sizes_.emplace(key, m).first->second;
}

const StbTextRenderer::GlyphMetrics& StbTextRenderer::Glyph(Face& face, int size, uint32_t codepoint) {
    // A code point needs 21 bits and so stays below the size at bit 24; a size of at most 512
    // stays below the face at bit 40. Bitmap puts its quarter above them at bit 60.
    const uint64_t key = face.id << 40 | static_cast<uint64_t>(size) << 24 | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    const SizeMetrics& m = Metrics(face, size);
    GlyphMetrics g;
    g.index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, g.index, &advance, &bearing);
    g.advance = advance * m.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, g.index, m.scale, m.scale, &x0, &y0, &x1, &y1);
    g.left = x0;
    g.right = x1;
    g.top = y0;
    g.bottom = y1;
    return glyphs_.emplace(key, g).first->second;
}

// `quarter` is 0 to 3. The entry holds an offset and not a pointer because coverage_ may move when
// it grows; a row's address must be taken after this call.
const StbTextRenderer::GlyphBitmap& StbTextRenderer::Bitmap(Face& face, int size, uint32_t codepoint, int quarter) {
    const uint64_t key = static_cast<uint64_t>(quarter) << 60 | face.id << 40 | static_cast<uint64_t>(size) << 24 | codepoint;
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second;
    const SizeMetrics& m = Metrics(face, size);
    const GlyphMetrics& g = Glyph(face, size, codepoint);
    const float shift = 0.25f * static_cast<float>(quarter);
    GlyphBitmap b;
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&face.info, g.index, m.scale, m.scale, shift, 0, &b.x0, &b.y0, &x1, &y1);
    b.width = std::max(0, x1 - b.x0);
    b.height = std::max(0, y1 - b.y0);
    b.offset = coverage_.size();
    coverage_.resize(coverage_.size() + static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
    // A space has an empty box: nothing is drawn, but its entry is still cached.
    if (b.width > 0 && b.height > 0) {
        stbtt_MakeGlyphBitmapSubpixel(&face.info, coverage_.data() + b.offset, b.width, b.height, b.width, m.scale,
                                      m.scale, shift, 0, g.index);
    }
    return bitmaps_.emplace(key, b).first->second;
}

// The width is the furthest whole pixel that the pen or any ink reaches, so an overhanging last
// glyph still counts. The extents start at 0: `top` and `left` are never positive and `bottom` is
// never negative.
float StbTextRenderer::LineWidth(Face& face, int size, std::string_view utf8, size_t begin, size_t end, Line* ink) {
    float pen = 0;
    int top = 0, bottom = 0, left = 0, right = 0;
    for (size_t at = begin; at < end;) {
        const uint32_t cp = NextCodepoint(utf8, at);
        if (cp == '\r') continue;
        const GlyphMetrics& g = Glyph(face, size, cp);
        const int x = static_cast<int>(std::floor(pen));
        if (cp != '\n') {
            top = std::min(top, g.top);
            bottom = std::max(bottom, g.bottom);
            left = std::min(left, x + g.left);
            right = std::max(right, x + g.right);
        }
        pen += g.advance;
        right = std::max(right, static_cast<int>(std::floor(pen)));
    }
    if (ink) {
        ink->top = top;
        ink->bottom = bottom;
        ink->left = left;
    }
    return static_cast<float>(right);
}

// Leaves at least one line in lines_, which LayOut needs for front() and back(). Text that is a,
// break, b, break gives two lines, the second holding b and its break.
void StbTextRenderer::BreakLines(Face& face, int size, std::string_view utf8, int wrapWidth) {
    lines_.clear();
    // A final line break ends the last line rather than starting an empty one; it stays
    // in that line as blank space as wide as its glyph, as SDL_ttf lays it out.
    const size_t finalBreak = utf8.ends_with('\n') ? utf8.size() - 1 : std::string_view::npos;
    const size_t textEnd = utf8.size();
    // When wrapping, trailing spaces are dropped, as they would otherwise count in the width used
    // for alignment.
    const auto push = [&](size_t begin, size_t end) {
        if (wrapWidth > 0)
            while (end > begin && utf8[end - 1] == ' ') --end;
        Line line;
        line.begin = begin;
        line.end = end;
        line.width = LineWidth(face, size, utf8, begin, end, &line);
        lines_.push_back(line);
    };
    size_t hardStart = 0;
    while (true) {
        size_t hardEnd = utf8.find('\n', hardStart);
        if (hardEnd == std::string_view::npos || hardEnd == finalBreak) hardEnd = textEnd;
        if (wrapWidth <= 0) {
            push(hardStart, hardEnd);
        } else {
            // Greedy: a line ends at its last space before the text outgrows the width (in
            // whole pixels, a line exactly as wide still fits), or within a word that is
            // wider than the whole width.
            size_t lineStart = hardStart, lastSpace = std::string_view::npos;
            float pen = 0;
            for (size_t at = hardStart; at < hardEnd;) {
                const size_t here = at;
                const uint32_t cp = NextCodepoint(utf8, at);
                if (cp == '\r') continue;
                const float advance = Glyph(face, size, cp).advance;
                if (cp == ' ') {
                    lastSpace = here;
                } else if (std::floor(pen + advance) > static_cast<float>(wrapWidth) && here > lineStart) {
                    // The line already has a character here, so even a glyph wider than the whole
                    // width gets a line and the loop moves on. A space at the line's start is no
                    // break point, since it would give an empty line. With width 50 and advances
                    // of 10, "aaa bbb" reaches 60 at the second b and breaks at byte 3.
                    if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                        push(lineStart, lastSpace);
                        lineStart = lastSpace;
                        while (lineStart < hardEnd && utf8[lineStart] == ' ') ++lineStart;
                    } else {
                        push(lineStart, here);
                        lineStart = here;
                    }
                    // Goes back to the new line's start, so the part of a word already passed is
                    // measured again from pen 0.
                    at = lineStart;
                    pen = 0;
                    lastSpace = std::string_view::npos;
                    continue;
                }
                pen += advance;
            }
            push(lineStart, hardEnd);
        }
        if (hardEnd >= textEnd) break;
        hardStart = hardEnd + 1;
    }
}

StbTextRenderer::Layout StbTextRenderer::LayOut(Face& face, int size, std::string_view utf8, const TextStyle& style) {
    const SizeMetrics& m = Metrics(face, size);
    Layout layout;
    layout.multi = style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
    BreakLines(face, size, utf8, layout.multi ? style.wrapWidth : 0);
    float widest = 0;
    int inkLeft = 0;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
        inkLeft = std::min(inkLeft, line.left);
    }
    const int lines = static_cast<int>(lines_.size());
    // Ink that reaches above the ascent of the first line or below the descent of the
    // last one, or left of the pen, grows the image as SDL_ttf grows its surface.
    layout.inkTop = std::max(0, -(m.ascent + lines_.front().top));
    layout.inkLeft = layout.multi ? 0 : -inkLeft;
    const int belowLast = std::max(0, m.ascent + lines_.back().bottom - m.height);
    // With ascent 19, height and line skip 24, ink 21 above the first baseline and 6 below the
    // last, three lines take 2 + 48 + 24 + 1 = 75 rows.
    layout.height = layout.inkTop + (lines - 1) * m.lineSkip + m.height + belowLast;
    const int inkWidth = static_cast<int>(widest) + layout.inkLeft;
    // With a wrap width, two or more lines take all of it, which gives alignment the full column;
    // a single line shrinks to its own width.
    layout.width = style.wrapWidth > 0 && lines > 1 ? style.wrapWidth : inkWidth;
    return layout;
}

int StbTextRenderer::LineHeight(const TextStyle& style) {
    Face* face = FaceFor(style.weight);
    return face ? Metrics(*face, ClampSize(style.pixelSize)).lineSkip : style.pixelSize;
}

Vector2 StbTextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    Face* face = FaceFor(style.weight);
    if (!face) return {};
    const Layout layout = LayOut(*face, ClampSize(style.pixelSize), utf8, style);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

// Fails only when there is no face, leaving `out` as it was; empty text succeeds with an empty
// image.
bool StbTextRenderer::Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) {
    ++rasterizeCount_;
    if (utf8.empty()) {
        out = PixelImage();
        return true;
    }
    Face* face = FaceFor(style.weight);
    if (!face) return false;
    // The entries of bitmaps_ point into coverage_, so both are emptied together, and only before
    // drawing, while no entry is in use. One call may therefore pass the limit. Glyph metrics stay
    // cached.
    if (coverage_.size() > kCoverageLimit) {
        bitmaps_.clear();
        coverage_.clear();
    }
    const int size = ClampSize(style.pixelSize);
    const SizeMetrics& m = Metrics(*face, size);
    const Layout layout = LayOut(*face, size, utf8, style);
    // White everywhere, the coverage in alpha: filtering at the edges stays white.
    out.Resize(layout.width, layout.height, Color32(255, 255, 255, 0));
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        float pen = static_cast<float>(layout.inkLeft);
        if (layout.multi) {
            // In an image 200 wide a line of 75 leaves 125: centred it starts at 62, right-aligned
            // at 125. The floor keeps the start on a whole pixel.
            const float room = static_cast<float>(layout.width) - line.width;
            if (style.align == TextAlign::Center) pen += std::floor(room / 2);
            else if (style.align == TextAlign::Right) pen += room;
        }
        const int baseline = layout.inkTop + static_cast<int>(k) * m.lineSkip + m.ascent;
        for (size_t at = line.begin; at < line.end;) {
            const uint32_t cp = NextCodepoint(utf8, at);
            if (cp == '\r') continue;
            if (cp == '\n') {
                pen += Glyph(*face, size, cp).advance;
                continue;
            }
            const float whole = std::floor(pen);
            // The pen keeps its fraction and only the image is snapped, so errors do not add up:
            // at 12.6 the glyph is placed from pixel 12 with quarter 2, a shift of 0.5.
            const int quarter = std::clamp(static_cast<int>((pen - whole) * 4.0f), 0, 3);
            const GlyphBitmap& b = Bitmap(*face, size, cp, quarter);
            const int gx = static_cast<int>(whole) + b.x0, gy = baseline + b.y0;
            for (int y = 0; y < b.height; ++y) {
                const int oy = gy + y;
                // Ink outside the image is clipped, such as a glyph reaching left of the pen in a
                // multi-line text, which gets no extra columns.
                if (oy < 0 || oy >= out.height) continue;
                const uint8_t* row = coverage_.data() + b.offset + static_cast<size_t>(y) * b.width;
                for (int x = 0; x < b.width; ++x) {
                    const int ox = gx + x;
                    if (ox < 0 || ox >= out.width || row[x] == 0) continue;
                    Color32& px = out.At(ox, oy);
                    // Where neighbouring glyphs overlap the larger coverage wins; a sum could
                    // overflow the byte.
                    px.a = std::max(px.a, row[x]);
                }
            }
            pen += Glyph(*face, size, cp).advance;
        }
    }
    return true;
}

}  // namespace reef

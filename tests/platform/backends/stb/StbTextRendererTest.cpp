// The stb_truetype text renderer beside the SDL_ttf one: the same sizes, line heights
// and (within a few percent) widths, the same wrapping, drawn labels that look alike,
// a glyph cache that stops growing, and UTF-8 the game shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/backends/stb/StbTextRenderer.h"
#include "platform/render/PngFile.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// Holds the stb_truetype renderer to the SDL_ttf one by measuring and drawing the same labels with
// both, then checks by itself ink colour, alignment, byte decoding, the glyph cache and the
// behaviour when fonts are missing. gtest builds the fixture anew for each test, so cached glyphs
// and the rasterize count never carry over from one test to the next. Tests that compare also make
// an SdlTextRenderer and skip when it has no fonts. The two tests on missing fonts stand outside
// the fixture because they build their renderer over a folder of their own.
class StbTextRendererTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so the bodies use stb without
    // asking ok() again.
    void SetUp() override {
        if (!stb.ok()) GTEST_SKIP() << "no DejaVu fonts in " << StbTextRenderer::SystemFontFolder();
    }
    // Constructed before SetUp runs, which is why SetUp can already ask it about its fonts.
    StbTextRenderer stb{StbTextRenderer::SystemFontFolder()};

    // Coverage is read from alpha alone. The comparison is strict: with the default, a pixel of
    // alpha 128 is not ink and one of 129 is.
    static int InkPixels(const PixelImage& image, uint8_t above = 128) {
        int n = 0;
        for (const Color32& c : image.pixels) n += c.a > above;
        return n;
    }
    // The leftmost and rightmost columns with ink.
    static std::pair<int, int> InkColumns(const PixelImage& image) {
        // The range starts reversed, so an image without ink gives {width, -1} and fails the side
        // checks instead of looking like ink at column 0.
        int first = image.width, last = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y).a > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};

// Labels the game draws: titles, buttons, counters, names with accents, the star.
constexpr const char* kLabels[] = {
    "PLAY", "Tap to play", "Revive?", "x2 Coins", "1,250", "00:59", "Rank #1 of 12", "Café Requin ★★★",
    "Élodie", "Ñandú", "Jürgen Ø", "Level 12 — Boss!", "Watch a video to revive", "★",
};
constexpr int kSizes[] = {14, 20, 28, 40, 64};

TEST_F(StbTextRendererTest, MeasuresLikeTheSdlRenderer) {
    SdlTextRenderer sdl;
    if (!sdl.ok()) GTEST_SKIP() << "SDL_ttf cannot open the fonts";
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        for (int size : kSizes) {
            TextStyle style;
            style.pixelSize = size;
            style.weight = weight;
            // Line height must match exactly, since an error of one pixel would add up over every
            // line of a wrapped text.
            EXPECT_EQ(stb.LineHeight(style), sdl.LineHeight(style)) << size;
            for (const char* label : kLabels) {
                const Vector2 mine = stb.Measure(label, style), theirs = sdl.Measure(label, style);
                const std::string what = std::string(label) + " at " + std::to_string(size) +
                                         (weight == FontWeight::Bold ? " bold" : " regular");
                // The slack grows with the label: a width of 200 may differ by 1 + 6 = 7 pixels,
                // while a very narrow label gets little more than one.
                EXPECT_NEAR(mine.x, theirs.x, 1.0f + 0.03f * theirs.x) << what;
                EXPECT_NEAR(mine.y, theirs.y, 1.0f) << what;
            }
        }
    }
}

TEST_F(StbTextRendererTest, WrapsIntoAsManyLinesAsTheSdlRenderer) {
    SdlTextRenderer sdl;
    if (!sdl.ok()) GTEST_SKIP() << "SDL_ttf cannot open the fonts";
    // A wrap of 0 sets no width limit, so only the line breaks in the text split it. The single
    // long word has no space to break at, so its four lines require breaks inside the word.
    struct Case {
        const char* text;
        int size;
        int wrap;
        int lines;  // what a reader sees; the SDL renderer must agree
    } cases[] = {
        {"Tap to play", 24, 120, 2},
        {"Hi there", 24, 120, 1},
        {"Watch a video to revive and keep your crown", 24, 200, 3},  // its last line exactly fills 200
        {"Supercalifragilisticexpialidocious", 24, 120, 4},
        {"First line\nSecond line", 20, 0, 2},
        // A final line break: no new line, but blank space as wide as its glyph.
        {"ends with a break\n", 20, 0, 1},
        {"ends with a break\n", 20, 400, 1},
        {"\nstarts with a break", 20, 0, 2},
        {"one\n\nthree", 20, 0, 3},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = c.size;
        style.wrapWidth = c.wrap;
        const Vector2 mine = stb.Measure(c.text, style), theirs = sdl.Measure(c.text, style);
        const int lineHeight = stb.LineHeight(style);
        // The division drops any remainder, so a height even one pixel short of two lines counts
        // as one. The stb line height serves for both renderers, which relies on the two agreeing
        // as the test above expects.
        EXPECT_EQ(static_cast<int>(mine.y) / lineHeight, c.lines) << c.text;
        EXPECT_EQ(static_cast<int>(theirs.y) / lineHeight, c.lines) << c.text << " (SDL)";
        EXPECT_NEAR(mine.x, theirs.x, 1.0f + 0.03f * theirs.x) << c.text;
        // Only a positive wrap is a limit; with 0 this check would reject every label that has a
        // width.
        if (c.wrap > 0) EXPECT_LE(mine.x, c.wrap) << c.text;
        // A drawn label is the size it measured.
        PixelImage image;
        ASSERT_TRUE(stb.Rasterize(c.text, style, image));
        EXPECT_EQ(image.width, static_cast<int>(mine.x)) << c.text;
        EXPECT_EQ(image.height, static_cast<int>(mine.y)) << c.text;
    }
}

TEST_F(StbTextRendererTest, DrawsWhiteInkOfTheMeasuredSize) {
    struct Case {
        const char* text;
        FontWeight weight;
        TextAlign align;
    } cases[] = {
        {"PLAY", FontWeight::Regular, TextAlign::Left},
        {"PLAY", FontWeight::Bold, TextAlign::Left},
        {"Café ★", FontWeight::Regular, TextAlign::Center},
        {"jump", FontWeight::Regular, TextAlign::Right},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = 32;
        style.weight = c.weight;
        style.align = c.align;
        PixelImage image;
        ASSERT_TRUE(stb.Rasterize(c.text, style, image)) << c.text;
        const Vector2 size = stb.Measure(c.text, style);
        EXPECT_EQ(image.width, static_cast<int>(size.x)) << c.text;
        EXPECT_EQ(image.height, static_cast<int>(size.y)) << c.text;
        // Asks for ink on more than a twentieth of the area: an 80 by 38 image needs over 152 such
        // pixels, so a blank or nearly blank drawing fails.
        EXPECT_GT(InkPixels(image), image.width * image.height / 20) << c.text;
        // Transparent pixels must be white too. Black ones would be invisible here but could
        // darken the edges of a label once it is filtered as a texture.
        for (const Color32& p : image.pixels) ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << c.text;
        // The ink sits inside the image with no more than a pixel or two spare at the sides.
        const auto [first, last] = InkColumns(image);
        // Up to three blank columns pass at either side: in an image 80 wide, ink must start by
        // column 3 and reach column 76 or beyond.
        EXPECT_LE(first, 3) << c.text;
        EXPECT_GE(last, image.width - 4) << c.text;
    }
    TextStyle regular, bold;
    regular.pixelSize = bold.pixelSize = 32;
    bold.weight = FontWeight::Bold;
    PixelImage thin, thick;
    ASSERT_TRUE(stb.Rasterize("PLAY", regular, thin));
    ASSERT_TRUE(stb.Rasterize("PLAY", bold, thick));
    // Bold needs over a quarter more ink: 400 pixels in regular ask for more than 500. Had both
    // weights used the same face, the counts would be equal and this would fail.
    EXPECT_GT(InkPixels(thick), InkPixels(thin) * 5 / 4) << "bold is drawn from the bold face";

    // Starts with a size so that the check shows Rasterize clearing old contents. Empty text is a
    // success with an empty image, unlike missing fonts, where Rasterize returns false.
    PixelImage empty(3, 3);
    EXPECT_TRUE(stb.Rasterize("", regular, empty));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(stb.Measure("", regular), Vector2{});
}

TEST_F(StbTextRendererTest, AlignsTheLinesOfWrappedText) {
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 300;
    const char* text = "A long first line here\nshort";
    int shortLineStart[3] = {};
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        PixelImage image;
        ASSERT_TRUE(stb.Rasterize(text, style, image));
        // The image must take the full wrap width here, because the offsets checked below are
        // measured against 300 columns.
        ASSERT_EQ(image.width, 300);
        // The second line's ink, found in its own band of rows.
        PixelImage band(image.width, stb.LineHeight(style));
        // Copies the rows from one line height up to two, so the image must hold two full lines.
        // Without the band, the long first line would decide the leftmost ink column.
        for (int y = 0; y < band.height; ++y)
            for (int x = 0; x < band.width; ++x) band.At(x, y) = image.At(x, y + stb.LineHeight(style));
        shortLineStart[static_cast<int>(align)] = InkColumns(band).first;
    }
    // The slots were filled by the numeric value of TextAlign, so this reading depends on Left,
    // Center and Right being 0, 1 and 2.
    const int left = shortLineStart[0], center = shortLineStart[1], right = shortLineStart[2];
    EXPECT_LE(left, 3);
    // Centring leaves half the free space on the left: with left at 1 and right at 241, the
    // centred line should start near 121, give or take 2.
    EXPECT_NEAR(center - left, (right - left) / 2, 2);
    EXPECT_GT(right, 200);
}

TEST_F(StbTextRendererTest, ReadsUtf8AndSurvivesMalformedBytes) {
    TextStyle style;
    style.pixelSize = 28;
    struct Case {
        const char* text;
        const char* lookalike;  // same width when the code point was read as one character
    } cases[] = {
        {"\xc3\xa9", "e"},           // é
        {"\xc3\x89", "E"},           // É
        {"\xc3\xb1", "n"},           // ñ
        {"\xe2\x98\x85", "\xe2\x98\x85"},  // ★ against itself: ink, one glyph wide
    };
    for (const Case& c : cases) {
        PixelImage image;
        ASSERT_TRUE(stb.Rasterize(c.text, style, image)) << c.text;
        EXPECT_GT(InkPixels(image), 10) << c.text;
        // If the two bytes of an accented letter were read as two characters, the label would be
        // wider than its plain letter by a whole glyph and miss the one-pixel slack.
        EXPECT_NEAR(stb.Measure(c.text, style).x, stb.Measure(c.lookalike, style).x, 1.0f) << c.text;
    }
    // The accent is drawn above the letter: an é has ink higher up than an e.
    PixelImage plain, accented;
    ASSERT_TRUE(stb.Rasterize("e", style, plain));
    ASSERT_TRUE(stb.Rasterize("\xc3\xa9", style, accented));
    // The accent is counted, not located: é carries the ink of an e plus that of its mark, so its
    // total must be larger.
    EXPECT_GT(InkPixels(accented), InkPixels(plain));

    // Cut sequences, stray continuation bytes, overlong forms and surrogates: each bad
    // byte reads as one replacement character (U+FFFD).
    struct Bad {
        const char* bytes;
        const char* readAs;
    } bad[] = {
        {"\xc3", "\xef\xbf\xbd"},
        {"\x80", "\xef\xbf\xbd"},
        {"\xe2\x98", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xf8\x88\x80\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"a\xc3", "a\xef\xbf\xbd"},
        {"\xc3\xa9\xa9", "\xc3\xa9\xef\xbf\xbd"},
    };
    for (const Bad& b : bad) {
        // The number of replacements is checked through the size: one too many or too few changes
        // the width.
        EXPECT_EQ(stb.Measure(b.bytes, style), stb.Measure(b.readAs, style)) << b.readAs;
        PixelImage image;
        EXPECT_TRUE(stb.Rasterize(b.bytes, style, image));
        EXPECT_GT(InkPixels(image), 0);
    }
}

TEST_F(StbTextRendererTest, CachesGlyphsSoARedrawAddsNone) {
    TextStyle style;
    style.pixelSize = 30;
    PixelImage first, again;
    ASSERT_TRUE(stb.Rasterize("Score 1,250 ★", style, first));
    const size_t cached = stb.cachedGlyphCount();
    // The label has twelve different characters, counting the space, so more than five is a loose
    // floor that only shows the cache is being filled.
    EXPECT_GT(cached, 5u);
    const size_t capacity = first.pixels.capacity();
    // Draws into the same image each time, so the checks below cover both the glyph cache and the
    // reuse of the pixel storage.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(stb.Rasterize("Score 1,250 ★", style, first));
    EXPECT_EQ(stb.cachedGlyphCount(), cached);
    EXPECT_EQ(first.pixels.capacity(), capacity) << "redrawn into the same storage";
    ASSERT_TRUE(stb.Rasterize("Score 1,250 ★", style, again));
    EXPECT_EQ(first.pixels.size(), again.pixels.size());
    EXPECT_TRUE(std::equal(first.pixels.begin(), first.pixels.end(), again.pixels.begin(),
                           [](Color32 a, Color32 b) { return a.a == b.a; }));
    // One first drawing, five redraws and one into the second image make seven; a cached glyph
    // does not stop a call from being counted.
    EXPECT_EQ(stb.rasterizeCount(), 7u);
    // Measuring is no rasterisation.
    (void)stb.Measure("Score", style);
    EXPECT_EQ(stb.rasterizeCount(), 7u);
}

TEST(StbTextRendererFontsTest, AMissingFontFolderTurnsTextOff) {
    // Must exist before the renderer, whose constructor logs the error.
    test::LogCapture log;
    StbTextRenderer stb("/nonexistent/fonts");
    EXPECT_FALSE(stb.ok());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Text is off: font not found in /nonexistent/fonts"));
    TextStyle style;
    PixelImage image;
    EXPECT_FALSE(stb.Rasterize("PLAY", style, image));
    EXPECT_EQ(stb.Measure("PLAY", style), Vector2{});
    // Without fonts the line height falls back to the pixel size, so a caller stacking lines still
    // gets a usable step.
    EXPECT_EQ(stb.LineHeight(style), style.pixelSize);
}

TEST(StbTextRendererFontsTest, AMissingBoldFaceFallsBackToRegular) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reef-stb-regular-only";
    std::filesystem::create_directories(folder);
    // Passing an error code makes a failed copy report through ec instead of throwing, so a
    // machine without the font skips. Overwriting copes with a folder left behind by an earlier
    // run.
    std::error_code ec;
    std::filesystem::copy_file(std::filesystem::path(StbTextRenderer::SystemFontFolder()) / "DejaVuSans.ttf",
                               folder / "DejaVuSans.ttf", std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) GTEST_SKIP() << "no DejaVu fonts";
    test::LogCapture log;
    StbTextRenderer stb(folder.string());
    ASSERT_TRUE(stb.ok());
    EXPECT_TRUE(log.ContainsPart("Bold text falls back to regular"));
    TextStyle regular, bold;
    bold.weight = FontWeight::Bold;
    // Equal sizes show that bold text is laid out with the regular face rather than turned off.
    EXPECT_EQ(stb.Measure("PLAY", bold), stb.Measure("PLAY", regular));
    std::filesystem::remove_all(folder);
}

// One label drawn by both renderers (SDL_ttf above, stb_truetype below) on one card,
// written beside the build for a look (text-compare/*.png); their ink must mostly overlap.
TEST_F(StbTextRendererTest, ALabelLooksLikeTheSdlOne) {
    SdlTextRenderer sdl;
    if (!sdl.ok()) GTEST_SKIP() << "SDL_ttf cannot open the fonts";
    const std::filesystem::path folder = std::filesystem::path(REEF_BIN_DIR) / ".." / "text-compare";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* text;
        int size;
        FontWeight weight;
    } cases[] = {
        {"title", "Reef Clash ★", 48, FontWeight::Bold},
        {"button", "Tap to play", 28, FontWeight::Regular},
        {"names", "Élodie · Jürgen · Ñandú", 22, FontWeight::Regular},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = c.size;
        style.weight = c.weight;
        PixelImage mine, theirs;
        ASSERT_TRUE(stb.Rasterize(c.text, style, mine));
        ASSERT_TRUE(sdl.Rasterize(c.text, style, theirs));
        // Both on a sea-blue card, one above the other.
        const int w = std::max(mine.width, theirs.width) + 16, h = mine.height + theirs.height + 24;
        PixelImage card(w, h, Color32(18, 64, 110));
        int both = 0, either = 0;
        for (int y = 0; y < std::max(mine.height, theirs.height); ++y) {
            for (int x = 0; x < w - 16; ++x) {
                // The loops cover the larger width and height of the two images, so a pixel
                // outside the smaller one reads as no ink instead of being fetched out of range.
                const auto alpha = [x, y](const PixelImage& img) {
                    return x < img.width && y < img.height ? img.At(x, y).a : uint8_t{0};
                };
                const uint8_t a = alpha(mine), b = alpha(theirs);
                both += a > 128 && b > 128;
                either += a > 128 || b > 128;
                // Mixes white over the card by coverage: 0 leaves the pixel alone and 255 makes it
                // white. With 128, a red of 18 becomes 18 + 237 * 128 / 255 = 136.
                const auto blend = [&](int cx, int cy, uint8_t cov) {
                    Color32& px = card.At(cx, cy);
                    px.r = static_cast<uint8_t>(px.r + (255 - px.r) * cov / 255);
                    px.g = static_cast<uint8_t>(px.g + (255 - px.g) * cov / 255);
                    px.b = static_cast<uint8_t>(px.b + (255 - px.b) * cov / 255);
                };
                // The height checks keep each label in its own band. Without the second, a much
                // taller SDL image would push writes past the bottom of the card.
                if (y < theirs.height) blend(8 + x, 8 + y, b);
                if (y < mine.height) blend(8 + x, 16 + theirs.height + y, a);
            }
        }
        EXPECT_TRUE(PngFile::Write((folder / (std::string(c.name) + ".png")).string(), card)) << c.name;
        // Stops the test before the division below when neither image has ink.
        ASSERT_GT(either, 0) << c.name;
        // Shared ink over all ink: 600 shared of 900 gives 0.67 and passes, 500 of 900 gives 0.56
        // and fails, so a shifted label shows up even if its size is right.
        EXPECT_GT(static_cast<double>(both) / either, 0.6) << c.name << ": the ink of the two overlaps";
    }
}

}  // namespace
}  // namespace reef

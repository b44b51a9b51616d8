// Label text through the stb_truetype renderer (platform/backends/stb): any bytes, as
// UTF-8, measured and drawn at a few sizes, weights, alignments and wrap widths taken
// from the first byte. A drawn label is the size it measured and at least a line high,
// and drawing the same text again gives the same pixels from the glyph cache.
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/backends/stb/StbTextRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    static StbTextRenderer* text = new StbTextRenderer(StbTextRenderer::SystemFontFolder());
    if (!text->ok() || size == 0) return 0;
    const uint8_t knobs = data[0];
    // Long inputs are cut: a label is a line or a paragraph, not a book.
    const std::string_view utf8 = fuzz::Text(data + 1, std::min<size_t>(size - 1, 600));

    static constexpr int kSizes[] = {4, 11, 24, 60};
    static constexpr int kWraps[] = {0, 1, 90, 300};
    TextStyle style;
    style.pixelSize = kSizes[knobs & 3];
    style.wrapWidth = kWraps[(knobs >> 2) & 3];
    style.weight = knobs & 16 ? FontWeight::Bold : FontWeight::Regular;
    style.align = static_cast<TextAlign>(((knobs >> 5) & 3) % 3);

    const Vector2 measured = text->Measure(utf8, style);
    PixelImage image, again;
    FUZZ_CHECK(text->Rasterize(utf8, style, image));
    FUZZ_CHECK(image.width == static_cast<int>(measured.x) && image.height == static_cast<int>(measured.y));
    FUZZ_CHECK(utf8.empty() || image.height >= text->LineHeight(style));
    FUZZ_CHECK(text->Rasterize(utf8, style, again));
    FUZZ_CHECK(again.width == image.width && again.height == image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) FUZZ_CHECK(image.pixels[i].a == again.pixels[i].a);
    return 0;
}

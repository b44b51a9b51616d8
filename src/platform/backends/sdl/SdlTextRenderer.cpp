/*
 * Turns UTF-8 text into pixel images with SDL_ttf. Measure and Rasterize both get their font from
 * Font, which opens one handle per size and weight on first use and keeps it until the destructor.
 * Both also choose between single-line and wrapped layout by the same test, so a measured size
 * matches the image drawn later; change the two together. If the regular font file is not found at
 * the start, ok_ stays false and Font returns null from then on.
 */
#include "platform/backends/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

// REEF_FONT replaces the regular weight only, and only if not empty; bold still comes from the
// fixed folders. When no folder has the file, the first path is returned anyway, so callers have a
// name to try or to log.
std::string SdlTextRenderer::DefaultFontPath(FontWeight weight) {
    if (weight == FontWeight::Regular)
        if (const char* env = std::getenv("REEF_FONT"); env && *env) return env;
    const char* file = weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/local/share/fonts/dejavu/"}) {
        std::string p = std::string(dir) + file;
        // With an error code, exists() reports an unreadable folder as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

SdlTextRenderer::SdlTextRenderer() {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(text::Cat("Text is off: SDL_ttf did not start: ", TTF_GetError()));
            return;
        }
        initialisedTtf_ = true;
    }
    std::error_code ec;
    ok_ = std::filesystem::exists(DefaultFontPath(FontWeight::Regular), ec);
    if (!ok_) Log::Error(text::Cat("Text is off: font not found: ", DefaultFontPath(FontWeight::Regular)));
    buffer_.reserve(256);
}

SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialisedTtf_) TTF_Quit();
}

TTF_Font* SdlTextRenderer::Font(const TextStyle& style) {
    if (!ok_) return nullptr;
    // The cache key uses the clamped size, so requests for 600 and 512 share one font.
    int size = std::clamp(style.pixelSize, 4, 512);
    auto key = std::make_pair(size, static_cast<int>(style.weight));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(DefaultFontPath(style.weight).c_str(), size);
    // A missing bold file falls back to the regular one, opened again as its own handle, so the
    // destructor closes each cached handle once.
    if (!font && style.weight != FontWeight::Regular) font = TTF_OpenFont(DefaultFontPath(FontWeight::Regular).c_str(), size);
    if (!font && !warned_) {
        warned_ = true;
        Log::Error(text::Cat("Could not open the font: ", TTF_GetError()));
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the file is not tried again for every label.
    fonts_[key] = font;
    return font;
}

int SdlTextRenderer::LineHeight(const TextStyle& style) {
    TTF_Font* f = Font(style);
    return f ? TTF_FontLineSkip(f) : style.pixelSize;
}

Vector2 SdlTextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* f = Font(style);
    if (!f) return {};
    bool multi = style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
    // A string_view need not end in a zero byte, which SDL_ttf expects, so the text is copied into
    // a buffer whose memory is reused.
    buffer_.assign(utf8.data(), utf8.size());
    if (!multi) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, buffer_.c_str(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Wrapped text is measured by drawing it in full and taking the image's size, so it costs as
    // much as a real label.
    PixelImage tmp;
    uint64_t count = rasterizeCount_;
    Rasterize(utf8, style, tmp);
    rasterizeCount_ = count;  // measuring is not a label rasterisation
    return {static_cast<float>(tmp.width), static_cast<float>(tmp.height)};
}

// Empty text succeeds with an empty image. On failure it returns false before `out` is changed.
bool SdlTextRenderer::Rasterize(std::string_view utf8, const TextStyle& style, PixelImage& out) {
    ++rasterizeCount_;
    if (utf8.empty()) {
        out = PixelImage();
        return true;
    }
    TTF_Font* f = Font(style);
    if (!f) return false;
    buffer_.assign(utf8.data(), utf8.size());
    // White leaves the glyph shapes in the alpha channel, so a tint at draw time can give any
    // colour.
    SDL_Color white{255, 255, 255, 255};
    bool multi = style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
    SDL_Surface* s = nullptr;
    if (multi) {
        // Alignment is stored in the font, which styles of the same size and weight share, so it
        // is set before each wrapped drawing.
        TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                   : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
        // Width 0 breaks at newlines only. The max matters because a negative width would turn
        // into a huge unsigned one: -1 becomes 4294967295.
        s = TTF_RenderUTF8_Blended_Wrapped(f, buffer_.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidth)));
    } else {
        s = TTF_RenderUTF8_Blended(f, buffer_.c_str(), white);
    }
    if (!s) return false;
    // RGBA32 puts the bytes in memory as R, G, B, A on any machine, the order the graphics device
    // uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Goes row by row because a surface's pitch may be longer than width * 4, while the rows of
    // `out` are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * rgba->w], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace reef

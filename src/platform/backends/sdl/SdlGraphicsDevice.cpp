/*
 * Textures live in a map from id to SDL texture and size, and Render turns each draw command into
 * one SDL_RenderGeometry call. At full scale the screen is drawn directly. Below it, the lists of
 * a frame gather in the scaled_ texture, and ShowScaledScreen stretches that over the window once,
 * when Present or a screen ReadPixels asks for it. Render leaves the window as the target, which
 * Present relies on.
 */
#include "platform/backends/sdl/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

// Render casts the vertex array instead of copying it, so a change to Vertex must keep
// SDL_Vertex's layout, not just its size.
static_assert(sizeof(SDL_Vertex) == sizeof(Vertex), "draw-list vertices are handed to SDL as they are");

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.name) name_ = info.name;
        // The smaller side is the limit for any shape of texture. If one side is reported as 0 the
        // other is used: 16384 and 0 give 16384; two zeros stay 0.
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
        if (maxTextureSize_ <= 0) maxTextureSize_ = std::max(info.max_texture_width, info.max_texture_height);
    }
    textures_.reserve(256);
}

// Must run before the renderer is destroyed, because SDL destroys a renderer's textures along with
// it.
SdlGraphicsDevice::~SdlGraphicsDevice() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SdlGraphicsDevice::Find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.texture;
}

TextureId SdlGraphicsDevice::CreateTexture(const PixelImage& image, TextureFilter filter) {
    if (image.empty()) return kNoTexture;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) {
        Log::Error(text::Cat("Could not create a texture: ", SDL_GetError()));
        return kNoTexture;
    }
    // The pitch is the bytes in a row, four per pixel with no padding.
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    // Opaque images (backdrops) are copied, not blended: much cheaper on the software
    // renderer, the same picture everywhere.
    bool opaque = true;
    for (const Color32& p : image.pixels)
        if (p.a != 255) {
            opaque = false;
            break;
        }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Ids count up and DestroyTexture does not give them back, so a stale id finds nothing instead
    // of a newer texture.
    TextureId id = next_++;
    textures_[id] = {t, image.width, image.height};
    return id;
}

// Replaces the pixels in place, keeping the id. A size that differs in either direction is refused
// with false, and the old picture stays.
bool SdlGraphicsDevice::UpdateTexture(TextureId texture, const PixelImage& image) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.width != image.width || it->second.height != image.height) return false;
    return SDL_UpdateTexture(it->second.texture, nullptr, image.pixels.data(), image.width * 4) == 0;
}

TextureId SdlGraphicsDevice::CreateRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) return kNoTexture;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(text::Cat("Could not create a render texture: ", SDL_GetError()));
        return kNoTexture;
    }
    // Blending lets what was drawn into the texture be laid over other content with its own alpha.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = next_++;
    textures_[id] = {t, width, height};
    return id;
}

void SdlGraphicsDevice::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

Vector2Int SdlGraphicsDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? Vector2Int{} : Vector2Int{it->second.width, it->second.height};
}

// Gives the window's size even while a texture is the target: SDL would report the texture's size,
// so the target is set aside for the query and then put back.
Vector2Int SdlGraphicsDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderTarget(renderer_, target);
    return {w, h};
}

void SdlGraphicsDevice::BeginFrame() {
    stats_ = {};
    stats_.textures = static_cast<uint32_t>(textures_.size());
}

void SdlGraphicsDevice::SetRenderScale(float scale) {
    // The base class stores renderScale_, so it must run before the test below.
    GraphicsDevice::SetRenderScale(scale);
    if (renderScale_ >= 1 && scaled_) {
        SDL_DestroyTexture(scaled_);
        scaled_ = nullptr;
        scaledW_ = scaledH_ = 0;
    }
}

// Returns the texture to draw the screen into, or null for drawing straight to the window. It is
// made on first use and again when the window or the scale changes its size.
SDL_Texture* SdlGraphicsDevice::ScaledScreen() {
    if (renderScale_ >= 1) return nullptr;
    Vector2Int out = OutputSize();
    // Rounds to whole pixels, at least 1: 1366 x 768 at 0.75 gives 1024.5 x 576, so 1025 x 576.
    int w = std::max(1, static_cast<int>(std::lround(out.x * renderScale_)));
    int h = std::max(1, static_cast<int>(std::lround(out.y * renderScale_)));
    if (scaled_ && (w != scaledW_ || h != scaledH_)) {
        SDL_DestroyTexture(scaled_);
        scaled_ = nullptr;
    }
    if (!scaled_) {
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scaled_) {
            Log::Error(text::Cat("Could not make the scaled screen; drawing at full size: ", SDL_GetError()));
            // Going back to full scale stops the next frames from trying, and logging, the same
            // failure again.
            renderScale_ = 1;
            return nullptr;
        }
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaledW_ = w;
        scaledH_ = h;
    }
    return scaled_;
}

void SdlGraphicsDevice::ShowScaledScreen() {
    // The flag allows one copy per batch of drawing, so a Present after a screen ReadPixels does
    // not copy again.
    if (!scaledDirty_ || !scaled_) return;
    scaledDirty_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scaled_, nullptr, nullptr);
}

void SdlGraphicsDevice::Render(const DrawList& list, TextureId target, bool clear, Color clearColor) {
    SDL_Texture* targetTexture = target == kNoTexture ? nullptr : Find(target);
    // An unknown target drops the whole list, so that it does not land on the screen.
    if (target != kNoTexture && !targetTexture) return;
    // The screen below full scale: draw into the small texture with the geometry (and
    // clip rectangles) scaled by SDL, then show it stretched.
    SDL_Texture* scaled = target == kNoTexture ? ScaledScreen() : nullptr;
    if (scaled) {
        targetTexture = scaled;
        scaledDirty_ = true;
    }
    SDL_SetRenderTarget(renderer_, targetTexture);
    if (scaled) {
        // OutputSize switches the target and back, so it is asked before the scale is set. The
        // scale is the ratio of real sizes, not renderScale_: 1025 / 1366 is about 0.7504, which
        // makes the list fill the rounded texture exactly.
        const Vector2Int out = OutputSize();
        SDL_RenderSetScale(renderer_, static_cast<float>(scaledW_) / std::max(1, out.x),
                           static_cast<float>(scaledH_) / std::max(1, out.y));
    }
    if (clear) {
        Color32 c = Color32::From(clearColor);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    ++stats_.lists;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    RectInt currentClip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCommand& c : list.commands()) {
        if (c.indexCount == 0) continue;
        // Neighbouring commands often share a clip, so SDL is told only when it changes.
        if (!(c.clip == currentClip)) {
            currentClip = c.clip;
            if (c.clip.valid()) {
                SDL_Rect r{c.clip.x, c.clip.y, c.clip.width, c.clip.height};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
        }
        // An empty clip can show nothing; the command is skipped and left out of the stats.
        if (c.clip.valid() && (c.clip.width == 0 || c.clip.height == 0)) continue;
        SDL_Texture* tex = c.texture == kNoTexture ? nullptr : Find(c.texture);
        // The vertex pointer already starts at firstVertex, so a command's indices count from its
        // own first vertex, not from the start of the list.
        SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(verts.data() + c.firstVertex),
                           static_cast<int>(c.vertexCount), idx.data() + c.firstIndex, static_cast<int>(c.indexCount));
        ++stats_.commands;
        stats_.triangles += c.indexCount / 3;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The scale is undone while the small texture is still the target, before the switch back to
    // the window.
    if (scaled) SDL_RenderSetScale(renderer_, 1, 1);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlGraphicsDevice::Present() {
    ShowScaledScreen();
    SDL_RenderPresent(renderer_);
}

// Reads a render texture, or the window for kNoTexture. An unknown id returns false with `out`
// untouched; after that `out` is replaced even when the read fails.
bool SdlGraphicsDevice::ReadPixels(TextureId target, PixelImage& out) {
    // At reduced scale the drawing is still in scaled_, so it has to reach the window before the
    // window is read.
    if (target == kNoTexture) ShowScaledScreen();
    SDL_Texture* targetTexture = target == kNoTexture ? nullptr : Find(target);
    if (target != kNoTexture && !targetTexture) return false;
    SDL_SetRenderTarget(renderer_, targetTexture);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (targetTexture) SDL_QueryTexture(targetTexture, nullptr, nullptr, &w, &h);
    out = PixelImage(w, h);
    bool ok = w > 0 && h > 0 &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) Log::Error(text::Cat("Could not read the frame back: ", SDL_GetError()));
    // The screen has no meaningful alpha: make it opaque.
    if (ok && !targetTexture)
        for (Color32& p : out.pixels) p.a = 255;
    return ok;
}

}  // namespace reef

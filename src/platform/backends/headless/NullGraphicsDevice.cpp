/*
 * Stands in for a graphics device by keeping texture sizes and drawing statistics, without storing
 * pixels. BeginFrame clears the frame's counts and screen commands, and each Render then adds to
 * them, so it must come first in a frame.
 */
#include "platform/backends/headless/NullGraphicsDevice.h"

namespace reef {

NullGraphicsDevice::NullGraphicsDevice(Vector2Int screen) : screen_(screen) {
    screenCommands_.reserve(1024);
    textures_.reserve(256);
}

TextureId NullGraphicsDevice::CreateTexture(const PixelImage& image, TextureFilter) {
    if (image.empty()) return kNoTexture;
    // Ids only count up, so destroying a texture does not free its id for the next one.
    TextureId id = next_++;
    textures_[id] = {image.width, image.height};
    return id;
}

bool NullGraphicsDevice::UpdateTexture(TextureId texture, const PixelImage& image) {
    auto it = textures_.find(texture);
    // An update succeeds only for a known texture of exactly the same size.
    return it != textures_.end() && it->second == Vector2Int{image.width, image.height};
}

TextureId NullGraphicsDevice::CreateRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) return kNoTexture;
    TextureId id = next_++;
    textures_[id] = {width, height};
    return id;
}

void NullGraphicsDevice::DestroyTexture(TextureId texture) { textures_.erase(texture); }

Vector2Int NullGraphicsDevice::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? Vector2Int{} : it->second;
}

void NullGraphicsDevice::BeginFrame() {
    stats_ = {};
    // Taken at the start of the frame, so textures created later in it are not counted.
    stats_.textures = static_cast<uint32_t>(textures_.size());
    screenCommands_.clear();
}

void NullGraphicsDevice::Render(const DrawList& list, TextureId target, bool clear, Color clearColor) {
    ++stats_.lists;
    stats_.commands += static_cast<uint32_t>(list.commands().size());
    stats_.triangles += static_cast<uint32_t>(list.triangleCount());
    // Lists drawn into a render texture count in the statistics, but only screen lists have their
    // commands kept.
    if (target == kNoTexture) {
        if (clear) clearColor_ = clearColor;
        screenCommands_.insert(screenCommands_.end(), list.commands().begin(), list.commands().end());
    }
}

}  // namespace reef

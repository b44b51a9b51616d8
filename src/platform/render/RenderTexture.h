// A texture a camera draws into (fish previews in menus) and that a UI image can show.
// Owns its device texture.
#pragma once

#include "platform/render/GraphicsDevice.h"

namespace reef {

class RenderTexture {
public:
    // Made on the current graphics device; without one (or on failure) id() is kNoTexture
    // and the texture simply stays empty.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    TextureId id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uint64_t deviceSerial_ = 0;
    TextureId id_ = kNoTexture;
    int width_, height_;
};

}  // namespace reef

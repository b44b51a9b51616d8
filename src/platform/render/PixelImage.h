// A CPU-side RGBA image: what the text renderer and the vector-art baker produce, what
// textures are made from and what screenshots read back.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"

namespace reef {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // rows top to bottom, width * height entries

    PixelImage() = default;
    PixelImage(int w, int h, Color32 fill = Color32(0, 0, 0, 0))
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * height, fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // Makes it w x h of `fill`, keeping the pixel storage when it is big enough (labels
    // re-rasterised into the same image allocate nothing once it has grown).
    void Resize(int w, int h, Color32 fill = Color32(0, 0, 0, 0)) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(static_cast<size_t>(width) * height, fill);
    }
    Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace reef

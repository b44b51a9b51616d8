// Writes images as PNG files (8-bit RGB or RGBA, stored without compression: simple,
// dependency-free and exact), and reads back the PNGs this writer makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace reef {

class PngFile {
public:
    // withAlpha false writes RGB (screenshots); true keeps the alpha channel.
    static std::vector<uint8_t> Encode(const PixelImage& image, bool withAlpha = false);
    static bool Write(const std::string& path, const PixelImage& image, bool withAlpha = false);
    // Decodes PNGs whose image data uses stored deflate blocks and no row filters (what
    // Encode writes); false for anything else.
    static bool Decode(const std::vector<uint8_t>& bytes, PixelImage& out);
    static bool Read(const std::string& path, PixelImage& out);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

}  // namespace reef

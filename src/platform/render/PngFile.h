// Writes images as compressed PNG files (8-bit RGB or RGBA) and reads PNG files back,
// on stb_image_write and stb_image (Debian's libstb). No stb header leaks out of the
// .cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace reef {

class PngFile {
public:
    // withAlpha false writes RGB (screenshots); true keeps the alpha channel. Empty for
    // an empty image (or should the encoder fail).
    static std::vector<uint8_t> Encode(const PixelImage& image, bool withAlpha = false);
    // False (with a log line) for an empty image or a file that cannot be written.
    static bool Write(const std::string& path, const PixelImage& image, bool withAlpha = false);
    // Decodes any 8- or 16-bit PNG of at most 16384 x 16384 pixels into RGBA (alpha 255
    // where the file has none). False for anything that is not a whole, intact PNG:
    // every chunk's checksum is checked first, so a flipped bit or a cut file fails.
    static bool Decode(const std::vector<uint8_t>& bytes, PixelImage& out);
    static bool Read(const std::string& path, PixelImage& out);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

}  // namespace reef

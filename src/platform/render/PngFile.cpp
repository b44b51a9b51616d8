/*
 * Converts images to PNG bytes and back through stb, with file wrappers on top. Writing encodes
 * fully in memory before the file is opened; reading loads the whole file, checks its chunk
 * structure and checksums, then its dimensions, and only then decodes pixels. Failures come back
 * as false or an empty vector, and only Write logs them.
 */
#include "platform/render/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Longest side Decode accepts, in pixels.
constexpr int kMaxSide = 16384;

static_assert(sizeof(Color32) == 4, "PixelImage rows are handed to stb as packed RGBA");

// PNG stores its integers most significant byte first.
uint32_t Get32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The file's structure before stb sees it (stb_image skips the chunk checksums): the
// signature, an IHDR first, every chunk whole and with its checksum, and an IEND.
bool IntactPng(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    size_t p = 8;
    bool first = true;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each. An IHDR with
    // 13 data bytes thus moves p on by 25.
    while (p + 12 <= bytes.size()) {
        const uint32_t len = Get32(&bytes[p]);
        // The loop condition keeps this subtraction from wrapping, whereas adding len to p first
        // could overflow where size_t is 32 bits.
        if (len > bytes.size() - p - 12) return false;
        const uint8_t* type = &bytes[p + 4];
        // The checksum covers the type and the data but not the length field.
        if (PngFile::Crc32(type, len + 4) != Get32(type + 4 + len)) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        // Bytes after IEND are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        p += 12 + len;
    }
    return false;
}

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// Matches stb's write callback; context is the vector that Encode passes in.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Table-driven, one byte at a time. Passing an earlier result as crc continues it over further
// data, because the inversion at the end is undone at the start.
uint32_t PngFile::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::vector<uint8_t> PngFile::Encode(const PixelImage& image, bool withAlpha) {
    std::vector<uint8_t> out;
    // The width limit keeps the row stride, up to four bytes per pixel, within an int.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height ||
        image.width > std::numeric_limits<int>::max() / 4)
        return out;
    const void* data = image.pixels.data();
    // Declared outside the branch because data may point into it until the encoder returns.
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        rgb.reserve(image.pixels.size() * 3);
        for (const Color32& p : image.pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
        data = rgb.data();
    }
    const int channels = withAlpha ? 4 : 3;
    if (!stbi_write_png_to_func(&Append, &out, image.width, image.height, channels, data, image.width * channels))
        out.clear();
    return out;
}

bool PngFile::Write(const std::string& path, const PixelImage& image, bool withAlpha) {
    if (image.empty()) {
        Log::Error(text::Cat("Nothing to write to ", path));
        return false;
    }
    // Encoding before opening means a failed encode leaves an existing file untouched.
    std::vector<uint8_t> bytes = Encode(image, withAlpha);
    if (bytes.empty()) {
        Log::Error(text::Cat("Could not encode ", path));
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        Log::Error(text::Cat("Could not write ", path));
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late failure such as a full disk shows in the test that
    // follows.
    f.close();
    if (!f) {
        Log::Error(text::Cat("Could not write ", path));
        return false;
    }
    return true;
}

bool PngFile::Decode(const std::vector<uint8_t>& bytes, PixelImage& out) {
    // stb takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()) || !IntactPng(bytes)) return false;
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first, so a huge image is refused before anything is allocated for it.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > kMaxSide || height > kMaxSide)
        return false;
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count.
    std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4));
    if (!rgba) return false;
    // out is first touched here, so every failure above leaves the caller's image as it was.
    out = PixelImage(width, height);
    std::memcpy(out.pixels.data(), rgba.get(), out.pixels.size() * sizeof(Color32));
    return true;
}

bool PngFile::Read(const std::string& path, PixelImage& out) {
    std::ifstream f(path, std::ios::binary);
    // Unlike Write, a file that cannot be opened gives false without a log line.
    if (!f) return false;
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Decode(bytes, out);
}

}  // namespace reef

#include "platform/render/PngFile.h"

#include <array>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 24));
    b.push_back(static_cast<uint8_t>(v >> 16));
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

uint32_t Get32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngFile::Crc32(out.data() + start, out.size() - start));
}
}  // namespace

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
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(image.width));
    Put32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});
    Chunk(out, "IHDR", ihdr);

    // Raw scanlines, each with filter byte 0.
    const size_t channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(image.height) * (1 + image.width * channels));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            Color32 p = image.At(x, y);
            raw.push_back(p.r);
            raw.push_back(p.g);
            raw.push_back(p.b);
            if (withAlpha) raw.push_back(p.a);
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool PngFile::Write(const std::string& path, const PixelImage& image, bool withAlpha) {
    if (image.empty()) {
        Log::Error(text::Cat("Nothing to write to ", path));
        return false;
    }
    std::vector<uint8_t> bytes = Encode(image, withAlpha);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        Log::Error(text::Cat("Could not write ", path));
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool PngFile::Decode(const std::vector<uint8_t>& bytes, PixelImage& out) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    size_t p = 8;
    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::vector<uint8_t> z;
    while (p + 12 <= bytes.size()) {
        uint32_t len = Get32(&bytes[p]);
        if (p + 12 + len > bytes.size()) return false;
        const uint8_t* type = &bytes[p + 4];
        const uint8_t* data = &bytes[p + 8];
        if (Crc32(type, len + 4) != Get32(data + len)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0 && len == 13) {
            width = Get32(data);
            height = Get32(data + 4);
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return false;
            colorType = data[9];
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            z.insert(z.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        p += 12 + len;
    }
    if (colorType < 0 || width == 0 || height == 0 || width > 16384 || height > 16384 || z.size() < 6) return false;
    std::vector<uint8_t> raw;
    size_t q = 2;
    for (;;) {
        if (q + 5 > z.size()) return false;
        uint8_t header = z[q];
        if ((header & 6) != 0) return false;  // only stored blocks
        uint16_t n = static_cast<uint16_t>(z[q + 1] | (z[q + 2] << 8));
        uint16_t nn = static_cast<uint16_t>(z[q + 3] | (z[q + 4] << 8));
        if (static_cast<uint16_t>(~n) != nn || q + 5 + n > z.size()) return false;
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(q + 5), z.begin() + static_cast<std::ptrdiff_t>(q + 5 + n));
        q += 5 + n;
        if (header & 1) break;
    }
    const size_t channels = colorType == 6 ? 4 : 3;
    const size_t stride = 1 + width * channels;
    if (raw.size() != stride * height) return false;
    out = PixelImage(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = &raw[y * stride];
        if (row[0] != 0) return false;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + 1 + x * channels;
            out.At(static_cast<int>(x), static_cast<int>(y)) = Color32(px[0], px[1], px[2], channels == 4 ? px[3] : 255);
        }
    }
    return true;
}

bool PngFile::Read(const std::string& path, PixelImage& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Decode(bytes, out);
}

}  // namespace reef

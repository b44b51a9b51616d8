/*
 * Checks PngFile from both ends: pictures made in memory are encoded and decoded back, a fixed
 * byte array from another encoder is decoded, and damaged or foreign input has to be refused with
 * false. Gradient supplies most of the pictures, and Get32 reads header numbers straight from the
 * encoded bytes, so the header is checked without relying on Decode. The file tests work in the
 * temp folder under separate names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/render/PngFile.h"

namespace reef {
namespace {

// PNG numbers have their most significant byte first, so shifting gives the same result on any
// machine: 00 00 01 2c is 256 + 44 = 300. The casts come before the shifts because a uint8_t is
// promoted to signed int, which a top byte of 0x80 or more would overflow.
uint32_t Get32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The four channels follow different patterns, so swapped channels or axes show up. Red wraps at
// 256 columns (x = 299 gives 43), and alpha runs from 255 down to 56, so no pixel is fully
// transparent.
PixelImage Gradient(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(x ^ y),
                                   static_cast<uint8_t>(255 - x % 200));
    return img;
}

// 3 x 2 RGBA made by another encoder (Python's zlib at level 9, the first row with the
// Sub filter, the second with Up), so the reader is not only checked against our writer.
const std::vector<uint8_t> kForeignPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00, 0x22, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xfc, 0xcf, 0xc0, 0xf0, 0x9f, 0xf1, 0x3f, 0x43, 0x23, 0x03, 0xe3, 0xff, 0x06,
    0x26, 0x6e, 0x11, 0x39, 0x4d, 0x23, 0x5b, 0xb7, 0x0b, 0x51, 0x29, 0xf9, 0x15, 0x00, 0x73, 0x09, 0x08, 0x93, 0xcc,
    0x91, 0xdd, 0x81, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(PngFile, Crc32MatchesTheStandardCheckValue) {
    const char* check = "123456789";
    // strlen leaves out the terminating zero, which would change the checksum.
    EXPECT_EQ(PngFile::Crc32(reinterpret_cast<const uint8_t*>(check), std::strlen(check)), 0xCBF43926u);
}

TEST(PngFile, RoundTripsRgbAndRgbaExactly) {
    const PixelImage img = Gradient(300, 120);
    for (bool alpha : {false, true}) {
        std::vector<uint8_t> bytes = PngFile::Encode(img, alpha);
        const uint8_t sig[] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
        // 33 bytes are the signature (8) plus the header chunk: length 4, type 4, data 13,
        // checksum 4. The assertion keeps the fixed offsets below inside the vector; the width
        // starts at 8 + 4 + 4 = 16.
        ASSERT_GT(bytes.size(), 33u);
        ASSERT_EQ(std::memcmp(bytes.data(), sig, 8), 0);
        // The header any viewer reads: 300 x 120, 8 bits, RGB (2) or RGBA (6), no interlace.
        ASSERT_EQ(std::memcmp(bytes.data() + 12, "IHDR", 4), 0);
        EXPECT_EQ(Get32(bytes.data() + 16), 300u);
        EXPECT_EQ(Get32(bytes.data() + 20), 120u);
        EXPECT_EQ(bytes[24], 8);
        EXPECT_EQ(bytes[25], alpha ? 6 : 2);
        EXPECT_EQ(bytes[28], 0);
        PixelImage back;
        ASSERT_TRUE(PngFile::Decode(bytes, back));
        ASSERT_EQ(back.width, img.width);
        ASSERT_EQ(back.height, img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Color32 want = img.At(x, y);
                // An RGB file carries no alpha, so the decoder has to fill in opaque.
                if (!alpha) want.a = 255;
                ASSERT_EQ(back.At(x, y), want) << x << "," << y << (alpha ? " RGBA" : " RGB");
            }
    }
}

TEST(PngFile, AMostlyFlatScreenIsCompressed) {
    // A 1280 x 720 screenshot: flat water with a few shapes. Stored raw it is 2.7 MB.
    PixelImage img(1280, 720, Color32(20, 90, 160));
    for (int y = 500; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) img.At(x, y) = Color32(230, 210, 150);
    for (int y = 300; y < 380; ++y)
        for (int x = 600; x < 700; ++x) img.At(x, y) = Color32(255, 140, 0);
    // 1280 * 720 * 3 = 2,764,800 bytes, so the limit below is 69,120.
    const size_t raw = 1280u * 720u * 3u;
    std::vector<uint8_t> bytes = PngFile::Encode(img);
    EXPECT_LT(bytes.size(), raw / 40) << bytes.size() << " bytes";  // stb: about 28 kB
    PixelImage back;
    ASSERT_TRUE(PngFile::Decode(bytes, back));
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST(PngFile, ReadsAPngFromAnotherEncoder) {
    PixelImage img;
    ASSERT_TRUE(PngFile::Decode(kForeignPng, img));
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 2);
    // Colours come back as stored, not multiplied by alpha: the blue pixel keeps its 255 at alpha
    // 0.
    EXPECT_EQ(img.At(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.At(1, 0), Color32(0, 255, 0, 128));
    EXPECT_EQ(img.At(2, 0), Color32(0, 0, 255, 0));
    // Undoing a filter adds modulo 256. With Up, this red is stored as 11, and 11 + 255 from the
    // pixel above is 266, which wraps to 10.
    EXPECT_EQ(img.At(0, 1), Color32(10, 20, 30, 40));
    EXPECT_EQ(img.At(1, 1), Color32(50, 60, 70, 80));
    EXPECT_EQ(img.At(2, 1), Color32(90, 100, 110, 120));
}

TEST(PngFile, WritesAndReadsFiles) {
    const PixelImage img = Gradient(64, 48);
    auto path = std::filesystem::temp_directory_path() / "reef_png_roundtrip.png";
    ASSERT_TRUE(PngFile::Write(path.string(), img, true));
    EXPECT_EQ(std::filesystem::file_size(path), PngFile::Encode(img, true).size());
    PixelImage back;
    ASSERT_TRUE(PngFile::Read(path.string(), back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.pixels, img.pixels);
    std::filesystem::remove(path);
}

TEST(PngFile, BadInputFailsCleanly) {
    const std::vector<uint8_t> good = PngFile::Encode(Gradient(40, 30), true);
    PixelImage out;
    // The undamaged bytes must decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(PngFile::Decode(good, out));
    // Cut anywhere: inside the signature, the header, the image data, or just the end.
    for (size_t keep : {size_t{0}, size_t{5}, size_t{8}, size_t{20}, size_t{33}, size_t{40}, good.size() / 2,
                        good.size() - 13, good.size() - 1}) {
        // Keeping 8 leaves the bare signature and 33 ends exactly after the header chunk. The
        // closing IEND chunk is 12 bytes, so size - 13 also cuts into the chunk before it, while
        // size - 1 loses just the last checksum byte.
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(PngFile::Decode(cut, out)) << "cut to " << keep;
    }
    // A flipped bit anywhere after the signature is caught by the chunk checksum.
    for (size_t at : {size_t{10}, size_t{17}, size_t{40}, good.size() / 2, good.size() - 5}) {
        std::vector<uint8_t> flipped = good;
        // Byte 10 belongs to the header chunk's length, 17 to the width, and size - 5 is the last
        // letter of IEND.
        flipped[at] ^= 0x10;
        EXPECT_FALSE(PngFile::Decode(flipped, out)) << "bit flipped at " << at;
    }
    // Not a PNG.
    EXPECT_FALSE(PngFile::Decode({1, 2, 3}, out));
    EXPECT_FALSE(PngFile::Decode({}, out));
    const std::string text = "this is not a picture at all, just some text of a reasonable length";
    EXPECT_FALSE(PngFile::Decode(std::vector<uint8_t>(text.begin(), text.end()), out));
    const std::vector<uint8_t> bmp = {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0, 1, 0, 0, 0,
                                      1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};
    EXPECT_FALSE(PngFile::Decode(bmp, out)) << "another format is no PNG";
    // Signature and header of a 100000 x 1 image: refused before anything is decoded.
    std::vector<uint8_t> huge = good;
    // Only the width bytes change: 0x000186a0 is 65536 + 34304 + 160 = 100000.
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is computed anew because a stale one would already get the file refused,
    // whatever its width. It goes back most significant byte first at 12 + 17 = 29.
    const uint32_t crc = PngFile::Crc32(huge.data() + 12, 17);
    huge[29] = static_cast<uint8_t>(crc >> 24), huge[30] = static_cast<uint8_t>(crc >> 16);
    huge[31] = static_cast<uint8_t>(crc >> 8), huge[32] = static_cast<uint8_t>(crc);
    EXPECT_FALSE(PngFile::Decode(huge, out));
}

TEST(PngFile, WritingAndReadingFilesFailsCleanly) {
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", PixelImage(2, 2)));
    EXPECT_FALSE(PngFile::Write(std::filesystem::temp_directory_path().string(), PixelImage(2, 2)))
        << "a folder is no file";
    auto path = std::filesystem::temp_directory_path() / "reef_png_empty.png";
    EXPECT_FALSE(PngFile::Write(path.string(), PixelImage()));
    EXPECT_TRUE(PngFile::Encode(PixelImage()).empty());
    PixelImage out;
    EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png", out));
    auto notPng = std::filesystem::temp_directory_path() / "reef_png_not_a_png.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(notPng) << "plain text";
    EXPECT_FALSE(PngFile::Read(notPng.string(), out));
    std::filesystem::remove(notPng);
}

}  // namespace
}  // namespace reef

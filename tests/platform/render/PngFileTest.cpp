#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/render/PngFile.h"

namespace reef {
namespace {

TEST(PngFile, Crc32MatchesTheStandardCheckValue) {
    const char* check = "123456789";
    EXPECT_EQ(PngFile::Crc32(reinterpret_cast<const uint8_t*>(check), std::strlen(check)), 0xCBF43926u);
}

TEST(PngFile, RoundTripsRgbAndRgba) {
    // Large enough to need several stored blocks.
    PixelImage img(300, 120);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(x ^ y),
                                   static_cast<uint8_t>(255 - x % 200));
    for (bool alpha : {false, true}) {
        std::vector<uint8_t> bytes = PngFile::Encode(img, alpha);
        const uint8_t sig[] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
        ASSERT_EQ(std::memcmp(bytes.data(), sig, 8), 0);
        PixelImage back;
        ASSERT_TRUE(PngFile::Decode(bytes, back));
        ASSERT_EQ(back.width, img.width);
        ASSERT_EQ(back.height, img.height);
        for (int y = 0; y < img.height; y += 7)
            for (int x = 0; x < img.width; x += 11) {
                Color32 want = img.At(x, y);
                if (!alpha) want.a = 255;
                EXPECT_EQ(back.At(x, y), want) << x << "," << y;
            }
        // A flipped bit is caught by the chunk checksum.
        bytes[bytes.size() / 2] ^= 0x10;
        EXPECT_FALSE(PngFile::Decode(bytes, back));
    }
}

TEST(PngFile, WritingFailsCleanly) {
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", PixelImage(2, 2)));
    auto path = std::filesystem::temp_directory_path() / "reef_png_empty.png";
    EXPECT_FALSE(PngFile::Write(path.string(), PixelImage()));
    PixelImage out;
    EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png", out));
    EXPECT_FALSE(PngFile::Decode({1, 2, 3}, out));
}

}  // namespace
}  // namespace reef

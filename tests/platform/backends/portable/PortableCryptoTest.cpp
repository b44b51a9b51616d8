// The portable crypto on the published test vectors (FIPS-197, NIST SP 800-38A, RFC 1321),
// and on the same inputs as the OpenSSL backend over a few thousand seeded random cases:
// the two must accept and refuse alike and give the same bytes and error texts. (The
// OpenSSL backend's own tests also run against it: tests_portable_crypto.)
#include <gtest/gtest.h>

#include <random>

#include "platform/backends/portable/PortableCryptoCore.h"
#include "platform/system/Crypto.h"
#include "support/HexText.h"

namespace reef {
namespace {

using test::FromHex;
using test::Hex;

Crypto::Block BlockFromHex(std::string_view hex) {
    Crypto::Block block{};
    const std::vector<uint8_t> bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

TEST(PortableCryptoTest, AesMatchesThePublishedVectors) {
    struct Case {
        const char* what;
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipher;  // the blocks before the one the padding adds
    } cases[] = {
        {"FIPS-197 C.1 (one block, zero IV)", "000102030405060708090a0b0c0d0e0f", "00000000000000000000000000000000",
         "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"SP 800-38A F.2.1 (CBC, four blocks)", "2b7e151628aed2a6abf7158809cf4f3c", "000102030405060708090a0b0c0d0e0f",
         "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
         "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    };
    for (const Case& c : cases) {
        const Crypto::Block key = BlockFromHex(c.key), iv = BlockFromHex(c.iv);
        const std::vector<uint8_t> plain = FromHex(c.plain);
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(portable::Aes128CbcEncrypt(key, iv, plain, cipher)) << c.what;
        ASSERT_EQ(cipher.size(), plain.size() + 16) << c.what << ": a whole block of padding";
        EXPECT_EQ(Hex(std::span(cipher).first(plain.size())), c.cipher) << c.what;
        std::vector<uint8_t> back;
        ASSERT_TRUE(portable::Aes128CbcDecrypt(key, iv, cipher, back)) << c.what;
        EXPECT_EQ(back, plain) << c.what;
    }
}

TEST(PortableCryptoTest, Md5MatchesTheRfc1321Suite) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(portable::Md5(Crypto::Bytes(c.text))), c.digest) << c.text;
}

// The cases compared with OpenSSL: seeded, so a failure names a case that comes back.
class PortableAgainstOpenSslTest : public ::testing::Test {
protected:
    std::vector<uint8_t> RandomBytes(size_t n) {
        std::vector<uint8_t> out(n);
        for (uint8_t& b : out) b = static_cast<uint8_t>(random_() & 0xff);
        return out;
    }
    Crypto::Block RandomBlock() {
        Crypto::Block block{};
        for (uint8_t& b : block) b = static_cast<uint8_t>(random_() & 0xff);
        return block;
    }
    // Lengths around every block and Base64 group edge, then random ones.
    size_t LengthFor(int i) {
        static constexpr size_t kEdges[] = {0, 1, 2, 3, 4, 15, 16, 17, 31, 32, 33, 55, 56, 57, 63, 64, 65, 127, 128, 129};
        if (i < static_cast<int>(std::size(kEdges))) return kEdges[i];
        return random_() % 700;
    }

    std::mt19937 random_{20261225};
};

TEST_F(PortableAgainstOpenSslTest, EncipheringAndDigestsGiveTheSameBytes) {
    for (int i = 0; i < 2000; ++i) {
        const size_t n = LengthFor(i);
        const std::vector<uint8_t> plain = RandomBytes(n);
        const Crypto::Block key = RandomBlock(), iv = RandomBlock();
        std::vector<uint8_t> mine, theirs;
        ASSERT_TRUE(portable::Aes128CbcEncrypt(key, iv, plain, mine));
        ASSERT_TRUE(Crypto::Aes128CbcEncrypt(key, iv, plain, theirs));
        ASSERT_EQ(mine, theirs) << "case " << i << ", " << n << " bytes";
        std::vector<uint8_t> back;
        ASSERT_TRUE(portable::Aes128CbcDecrypt(key, iv, theirs, back)) << "case " << i;
        ASSERT_EQ(back, plain) << "case " << i;
        ASSERT_EQ(portable::Md5(plain), Crypto::Md5(plain)) << "case " << i << ", " << n << " bytes";
        ASSERT_EQ(portable::Base64Encode(plain), Crypto::Base64Encode(plain)) << "case " << i;
    }
}

TEST_F(PortableAgainstOpenSslTest, DecipheringRefusesTheSameInputs) {
    // Random blocks (mostly bad padding), a good cipher text with one byte changed, and
    // lengths that are no whole number of blocks.
    int refused = 0, accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const Crypto::Block key = RandomBlock(), iv = RandomBlock();
        std::vector<uint8_t> cipher;
        switch (i % 3) {
            case 0: cipher = RandomBytes(16 * (1 + random_() % 4)); break;
            case 1: {
                ASSERT_TRUE(Crypto::Aes128CbcEncrypt(key, iv, RandomBytes(LengthFor(i / 3)), cipher));
                cipher[random_() % cipher.size()] ^= static_cast<uint8_t>(1 + random_() % 255);
                break;
            }
            default: cipher = RandomBytes(LengthFor(i / 3)); break;
        }
        std::vector<uint8_t> mine{5}, theirs{5};
        std::string myError, theirError;
        const bool mineOk = portable::Aes128CbcDecrypt(key, iv, cipher, mine, &myError);
        ASSERT_EQ(mineOk, Crypto::Aes128CbcDecrypt(key, iv, cipher, theirs, &theirError))
            << "case " << i << ", " << cipher.size() << " bytes";
        ASSERT_EQ(mine, theirs) << "case " << i;
        ASSERT_EQ(myError, theirError) << "case " << i;
        (mineOk ? accepted : refused)++;
    }
    // Both outcomes were met, so the comparison covered each.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(accepted, 100);
}

TEST_F(PortableAgainstOpenSslTest, Base64DecodingAcceptsAndRefusesTheSameTexts) {
    // Digits only, or (a quarter of the texts) with "=", white space, URL-safe digits, NUL
    // and non-ASCII mixed in; at lengths both fitting groups of four and not.
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::string_view kOthers{"= \n\r\t-_.\0\xc3\xa9\x80\xff", 14};
    int refused = 0, accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const size_t n = i % 5 == 4 ? LengthFor(i / 5) : 4 * (LengthFor(i / 5) / 4);
        std::string text;
        for (size_t k = 0; k < n; ++k) {
            const bool odd = i % 4 == 1 && random_() % 20 == 0;
            text += odd ? kOthers[random_() % kOthers.size()] : kDigits[random_() % kDigits.size()];
        }
        // A padded ending often, with the unused low bits of its last digit set or not.
        if (n >= 4 && i % 3 == 0) text[n - 1] = '=';
        if (n >= 4 && i % 6 == 0) text[n - 2] = '=';
        std::vector<uint8_t> mine{5}, theirs{5};
        std::string myError, theirError;
        const bool mineOk = portable::Base64Decode(text, mine, &myError);
        ASSERT_EQ(mineOk, Crypto::Base64Decode(text, theirs, &theirError)) << "case " << i << ": " << text;
        ASSERT_EQ(mine, theirs) << "case " << i << ": " << text;
        ASSERT_EQ(myError, theirError) << "case " << i << ": " << text;
        (mineOk ? accepted : refused)++;
    }
    EXPECT_GT(refused, 500);
    EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace reef

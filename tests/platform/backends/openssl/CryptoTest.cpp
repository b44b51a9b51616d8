/*
 * Compares digest, Base64 and AES-128-CBC results with known values, then checks how the decoders
 * treat bad input. Encoding and decoding are also run back to back, so an error in either
 * direction shows. Output vectors are often filled beforehand, to prove that a call replaces or
 * clears what was there.
 */
#include <gtest/gtest.h>

#include "platform/system/Crypto.h"
#include "support/HexText.h"

namespace reef {
namespace {

using test::Hex;

// Copies at most 16 bytes; a shorter text leaves the rest of the block zero and a longer one is
// cut. "Qp7Lmz" gives 51 70 37 4c 6d 7a and ten zero bytes.
Crypto::Block KeyOf(std::string_view text) {
    Crypto::Block key{};
    for (size_t i = 0; i < text.size() && i < 16; ++i) key[i] = static_cast<uint8_t>(text[i]);
    return key;
}

TEST(CryptoTest, Md5MatchesTheReferenceDigests) {
    struct Case { const char* text; const char* digest; };
    for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                          Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                          Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}}) {
        // The expected digests are in lower case, so Hex has to write lower-case digits.
        EXPECT_EQ(Hex(Crypto::Md5(Crypto::Bytes(c.text))), c.digest) << c.text;
    }
}

TEST(CryptoTest, Base64MatchesTheRfc4648Vectors) {
    // RFC 4648, section 10.
    struct Case {
        const char* text;
        const char* base64;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},           {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes(c.text)), c.base64) << c.text;
        // Starts with a stray byte, which would show up in the comparison if decoding appended
        // instead of replacing.
        std::vector<uint8_t> back{42};
        std::string error;
        ASSERT_TRUE(Crypto::Base64Decode(c.base64, back, &error)) << c.base64 << ": " << error;
        EXPECT_EQ(std::string(back.begin(), back.end()), c.text) << "exact length, padding not counted: " << c.base64;
    }
}

TEST(CryptoTest, Base64UsesTheStandardAlphabetWithoutLineBreaks) {
    // Every byte value once (checked against Python's base64); the last two digits of the
    // alphabet are "+" and "/".
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    const std::string encoded = Crypto::Base64Encode(all);
    // 256 bytes make 86 groups of three, the last one incomplete, and each group gives four
    // characters: 86 * 4 = 344.
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(encoded.substr(encoded.size() - 8), "/P3+/w==");
    // Neither line breaks nor the "-" and "_" of the URL-safe alphabet may appear.
    EXPECT_EQ(encoded.find_first_of("\r\n-_"), std::string::npos);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Crypto::Base64Decode(encoded, back));
    EXPECT_EQ(back, all);
    const std::vector<uint8_t> high = {0xfb, 0xff};
    // The 16 bits split into 62, 63 and 60, the last filled up with two zero bits, which are the
    // digits "+", "/" and "8"; one "=" completes the group.
    EXPECT_EQ(Crypto::Base64Encode(high), "+/8=");

    // 200 bytes encode to 268 characters, well past the 64 or 76 at which some encoders break
    // lines.
    std::string longText(200, 'x');
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes(longText)).find('\n'), std::string::npos);
    for (size_t n = 0; n < 40; ++n) {
        const std::string text(n, static_cast<char>('a' + n % 26));
        const std::string b64 = Crypto::Base64Encode(Crypto::Bytes(text));
        // Groups are rounded up: for n = 4 this is 4 * (6 / 3) = 8. The loop meets each remainder
        // of division by three many times.
        EXPECT_EQ(b64.size(), 4 * ((n + 2) / 3));
        ASSERT_TRUE(Crypto::Base64Decode(b64, back)) << n;
        EXPECT_EQ(std::string(back.begin(), back.end()), text);
    }
}

TEST(CryptoTest, Base64DecodingRefusesMalformedText) {
    const char* bad[] = {
        "Zg=", "Z", "Zm", "Zm9", "Zm9vY",              // not a multiple of 4
        "Zm9v!A==", "Zm 9", "Zm9v\nZm9v", "Zm-_",      // outside the alphabet (URL-safe too)
        " Zm9v   ", "Zm9v    ", "\tZm9", "Zm9v\r\n\r\n", // white space and line breaks, even at the ends
        "Z===", "Zg==Zg==", "=Zm9", "Zg=a", "====",     // "=" other than as the last one or two
        "Zm9\xc3\xa9v==",                               // not ASCII
    };
    for (const char* b : bad) {
        // Old content has to be gone after a refusal, so that a caller who misses the result does
        // not read stale bytes.
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(Crypto::Base64Decode(b, out, &error)) << b;
        EXPECT_TRUE(out.empty()) << b;
        EXPECT_FALSE(error.empty()) << b;
    }
    std::vector<uint8_t> out;
    // The length is given explicitly, since a view made from the plain literal would end at the
    // NUL.
    EXPECT_FALSE(Crypto::Base64Decode(std::string_view("Zm\0v", 4), out)) << "a NUL is no digit";
    EXPECT_TRUE(Crypto::Base64Decode("Zm9v", out)) << "without an error text to fill";
    EXPECT_FALSE(Crypto::Base64Decode("Zm9", out));
}

TEST(CryptoTest, AesCbcMatchesAnIndependentEncryption) {
    // openssl enc -aes-128-cbc -K 5170374c6d7a00000000000000000000 -iv (same) of "hello".
    Crypto::Block key = KeyOf("Qp7Lmz");
    std::vector<uint8_t> cipher;
    // The same block serves as key and as initialisation vector, matching the command above.
    ASSERT_TRUE(Crypto::Aes128CbcEncrypt(key, key, Crypto::Bytes("hello"), cipher));
    EXPECT_EQ(Crypto::Base64Encode(cipher), "L2HWkvHCB0E1RSxk27DNVw==");
    std::vector<uint8_t> plain;
    ASSERT_TRUE(Crypto::Aes128CbcDecrypt(key, key, cipher, plain));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "hello");
}

TEST(CryptoTest, AesPadsEveryLengthToWholeBlocks) {
    Crypto::Block key = KeyOf("k");
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        std::vector<uint8_t> cipher;
        ASSERT_TRUE(Crypto::Aes128CbcEncrypt(key, key, Crypto::Bytes(std::string(n, 'a')), cipher));
        // Padding is always added, so a text that already fills its blocks grows by one more: 15
        // bytes give 16, but 16 give 32.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    }
}

TEST(CryptoTest, AesDecryptionFailsOnBadLengthOrPadding) {
    Crypto::Block key = KeyOf("Qp7Lmz"), other = KeyOf("otherkey");
    std::vector<uint8_t> foreign;
    ASSERT_TRUE(Crypto::Aes128CbcEncrypt(other, other, Crypto::Bytes("hello world"), foreign));
    // The first three fail on length: empty, one short of a block and one over. The last is a
    // whole block, 11 bytes padded to 16, so the length is right and the failure has to come from
    // the padding found under the wrong key.
    std::vector<std::vector<uint8_t>> bad = {{}, std::vector<uint8_t>(15, 1), std::vector<uint8_t>(17, 1), foreign};
    for (const auto& b : bad) {
        // As with Base64, a failed call must clear the output and give a reason.
        std::vector<uint8_t> out{9};
        std::string error;
        EXPECT_FALSE(Crypto::Aes128CbcDecrypt(key, key, b, out, &error)) << b.size();
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace reef

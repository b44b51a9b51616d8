#include <gtest/gtest.h>

#include "platform/system/Crypto.h"

namespace reef {
namespace {

std::string Hex(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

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
        EXPECT_EQ(Hex(Crypto::Md5(Crypto::Bytes(c.text))), c.digest) << c.text;
    }
}

TEST(CryptoTest, Base64EncodesWithPaddingAndNoLineBreaks) {
    struct Case { const char* text; const char* base64; };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes(c.text)), c.base64);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Crypto::Base64Decode(c.base64, back));
        EXPECT_EQ(std::string(back.begin(), back.end()), c.text);
    }
    std::string longText(200, 'x');
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes(longText)).find('\n'), std::string::npos);
}

TEST(CryptoTest, Base64DecodingRefusesMalformedText) {
    for (const char* bad : {"Zg=", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm 9", "=Zm9"}) {
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(Crypto::Base64Decode(bad, out, &error)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(CryptoTest, AesCbcMatchesAnIndependentEncryption) {
    // openssl enc -aes-128-cbc -K 5170374c6d7a00000000000000000000 -iv (same) of "hello".
    Crypto::Block key = KeyOf("Qp7Lmz");
    std::vector<uint8_t> cipher;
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
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    }
}

TEST(CryptoTest, AesDecryptionFailsOnBadLengthOrPadding) {
    Crypto::Block key = KeyOf("Qp7Lmz"), other = KeyOf("otherkey");
    std::vector<uint8_t> foreign;
    ASSERT_TRUE(Crypto::Aes128CbcEncrypt(other, other, Crypto::Bytes("hello world"), foreign));
    std::vector<std::vector<uint8_t>> bad = {{}, std::vector<uint8_t>(15, 1), std::vector<uint8_t>(17, 1), foreign};
    for (const auto& b : bad) {
        std::vector<uint8_t> out{9};
        std::string error;
        EXPECT_FALSE(Crypto::Aes128CbcDecrypt(key, key, b, out, &error)) << b.size();
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace reef

/*
 * Pins the stored text format of Encryption against answers computed outside it, so that data
 * already written stays readable. The first tests fix the cipher text, how a passphrase becomes a
 * key, and the MD5 form. The later ones go through the failures: a text that cannot be deciphered
 * gives an empty result and a log line, and a checksummed text is accepted only if its hash fits.
 * The last test checks that these failure messages do not quote the passphrase.
 */
#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "persistence/Encryption.h"

namespace reef {
namespace {

using test::LogCapture;

// Cipher texts computed independently with
//   printf '%s' TEXT | openssl enc -aes-128-cbc -K 5170374c6d7a00000000000000000000 -iv <same> | base64 -w0
// i.e. key = IV = "Qp7Lmz" followed by ten zero bytes.
struct KnownAnswer {
    const char* plain;
    const char* cipher;
};
// The last text is 18 bytes of UTF-8 and so fills two blocks, 32 bytes or 44 Base64 characters.
// Its literal is split before the "e" because a hex escape would otherwise take that letter as one
// more digit.
constexpr KnownAnswer kKnown[] = {
    {"", "2D/aXMaIzCROlcNLrIXSkg=="},
    {"hello", "L2HWkvHCB0E1RSxk27DNVw=="},
    {"{\"Level\":1}", "0ocYAl11C05G5LyijWCkUQ=="},
    {"Fisch Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x90\x9F", "hEV0WDU4pTA+VOpl0EHpUc4r6dCdo1VzIQiRQyRImcg="},
};

TEST(EncryptionTest, EnciphersToTheKnownStoredTexts) {
    for (const auto& k : kKnown) {
        EXPECT_EQ(Encryption::Encrypt(std::string_view(k.plain), "Qp7Lmz"), k.cipher) << k.plain;
        EXPECT_EQ(Encryption::Decrypt(k.cipher, "Qp7Lmz"), k.plain) << k.plain;
        EXPECT_EQ(Encryption::EncryptNetworkMessage(k.plain, "Qp7Lmz"), k.cipher);
        EXPECT_EQ(Encryption::DecryptNetworkMessage(k.cipher, "Qp7Lmz"), k.plain);
    }
    // The empty text is one padded block: 16 bytes, 24 Base64 characters.
    EXPECT_EQ(Encryption::Encrypt(std::string_view(""), "Qp7Lmz").size(), 24u);
    const std::vector<uint8_t> bytes = {'h', 'e', 'l', 'l', 'o'};
    // The byte overload must give the same text as the string overload does for the same five
    // bytes.
    EXPECT_EQ(Encryption::Encrypt(std::span<const uint8_t>(bytes), "Qp7Lmz"), "L2HWkvHCB0E1RSxk27DNVw==");
}

TEST(EncryptionTest, KeyIsThePassphrasesFirstSixteenBytesPaddedWithZeros) {
    auto shortKey = Encryption::GetRijndaelManaged("Qp7Lmz");
    Crypto::Block expected{'Q', 'p', '7', 'L', 'm', 'z'};
    EXPECT_EQ(shortKey.key, expected);
    // openssl enc with -K 6162636465666768696a6b6c6d6e6f70 of "x".
    EXPECT_EQ(Encryption::Encrypt(std::string_view("x"), "abcdefghijklmnopQRS"), "wq9xd3BAmVRAv4Tn2dGrNQ==");
    // The 19-character passphrase above and its first 16 characters give the same cipher text, so
    // whatever follows the sixteenth byte has no effect.
    EXPECT_EQ(Encryption::Encrypt(std::string_view("x"), "abcdefghijklmnop"), "wq9xd3BAmVRAv4Tn2dGrNQ==");
}

TEST(EncryptionTest, Md5IsUpperCaseHex) {
    // The case of the digits matters: the checksum comparison further down rejects the same hash
    // in lower case.
    EXPECT_EQ(Encryption::GetMD5Hash(std::string_view("")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Encryption::GetMD5Hash(std::string_view("hello")), "5D41402ABC4B2A76B9719D911017C592");
    const std::vector<uint8_t> bytes = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(Encryption::GetMD5Hash(std::span<const uint8_t>(bytes)), "5D41402ABC4B2A76B9719D911017C592");
}

// Each failure comes back as the empty text with a warning; the callback hears true as
// soon as the Base64 decodes, then false.
TEST(EncryptionTest, DecryptionFailuresAreReportedNotThrown) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<bool> calls;
    };
    // "AAAA" is valid Base64 but decodes to 3 bytes, not a multiple of 16, so the callback hears
    // true before false. An empty cipher text is a failure too, since even an empty plain text is
    // stored as one block.
    const Case cases[] = {
        {"bad Base64", "not base64!", {false}},
        {"not whole blocks", "AAAA", {true, false}},
        {"empty cipher", "", {true, false}},
        {"bad padding", "2emK07d0a0m5Dj9i1eZUSL==", {true, false}},  // "hello world" under another key
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<bool> calls;
        EXPECT_EQ(Encryption::Decrypt(c.text, "Qp7Lmz", [&](bool ok) { calls.push_back(ok); }), "") << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Decode Exception: ")) << c.name;
        // Decrypt returns an empty text both for a failure and for a stored empty text; TryDecrypt
        // is the call that tells them apart.
        EXPECT_FALSE(Encryption::TryDecrypt(c.text, "Qp7Lmz").has_value()) << c.name;

        // A fresh capture, so that the one line expected comes from the network call alone.
        LogCapture networkLog;
        EXPECT_EQ(Encryption::DecryptNetworkMessage(c.text, "Qp7Lmz"), "") << c.name;
        ASSERT_EQ(networkLog.lines.size(), 1u);
        EXPECT_EQ(networkLog.lines[0].level, LogLevel::Error);
        EXPECT_TRUE(networkLog.lines[0].text.starts_with("Decode Exception:")) << c.name;
        // The prefix is 17 characters long, so this looks at the character right after the colon.
        // The network message has no space there, unlike the warning from Decrypt, and is logged
        // as an error.
        EXPECT_NE(networkLog.lines[0].text.substr(17, 1), " ") << c.name;
    }
}

TEST(EncryptionTest, ChecksummedTextsRoundTripAndMatchTheFormat) {
    // MD5("a,b") = B345E1DC09F20FDEFDEA469F09167892; the payload "B345...,a,b" enciphered.
    EXPECT_EQ(Encryption::EncryptWithChecksum("a,b", "Qp7Lmz"), "T8TH/BaVC8ivjOLKSVc6f1CdmuyorxmMjjQxdTrR4AJ4b8sP3oSgYA7/nowCW7lm");
    // Texts with commas of their own must survive, so the hash ends at the first comma of the
    // payload and the rest belongs to the text. An empty text comes back as a present but empty
    // result.
    for (std::string text : {"a,b", "", "no commas", "{\"x\":[1,2,3]}", "\xC3\xA9t\xC3\xA9"}) {
        std::optional<std::string> result;
        EXPECT_TRUE(Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum(text, "Qp7Lmz"), "Qp7Lmz", result)) << text;
        EXPECT_EQ(result, text);
    }
}

TEST(EncryptionTest, ChecksumMismatchesAreDetected) {
    const std::string right = Encryption::GetMD5Hash(std::string_view("abc"));
    std::string lower = right;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    struct Case {
        const char* name;
        std::string payload;
    };
    const Case cases[] = {
        {"no comma", "abc"},
        {"comma first", ",abc"},
        {"wrong hash", Encryption::GetMD5Hash(std::string_view("abd")) + ",abc"},
        {"lower-case hash", lower + ",abc"},
        {"text changed", right + ",abcd"},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so the check below proves that a failure clears the caller's old
        // value.
        std::optional<std::string> result = "stale";
        EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(std::string_view(c.payload), "Qp7Lmz"), "Qp7Lmz", result))
            << c.name;
        EXPECT_FALSE(result.has_value()) << c.name;
    }
    std::optional<std::string> result;
    EXPECT_FALSE(Encryption::DecryptWithChecksum("garbage", "Qp7Lmz", result));
    // The text is sound but opened with another passphrase, which must fail just as a damaged one
    // does.
    EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum("abc", "Qp7Lmz"), "other", result));
    EXPECT_FALSE(result.has_value());
}

TEST(EncryptionTest, ThePassphraseNeverReachesTheLog) {
    const std::string secret = "S3cretPassphrase";
    LogCapture log;
    std::optional<std::string> result;
    Encryption::Decrypt("bad!", secret);
    Encryption::Decrypt("AAAA", secret);
    Encryption::DecryptNetworkMessage("2emK07d0a0m5Dj9i1eZUSL==", secret);
    Encryption::DecryptWithChecksum("AAAAAAAAAAAAAAAAAAAAAA==", secret, result);
    // Without this the two checks below would also pass if nothing had been logged.
    EXPECT_FALSE(log.lines.empty());
    EXPECT_FALSE(log.ContainsPart(secret));
    // A shortened passphrase must not appear either.
    EXPECT_FALSE(log.ContainsPart("S3cret"));
}

}  // namespace
}  // namespace reef

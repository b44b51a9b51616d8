/*
 * Turns text or bytes into Base64 cipher text and back, with the passphrase reduced to one 16-byte
 * block that serves as both key and IV. The text overloads wrap the byte-level Encrypt and
 * Decrypt, and TryDecrypt is the path that Decrypt and DecryptWithChecksum rest on. The
 * checksummed form puts an MD5 hash before the text, so that a changed or wrongly deciphered
 * payload can be told from a good one.
 */
#include "persistence/Encryption.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace reef {

Encryption::RijndaelManaged Encryption::GetRijndaelManaged(std::string_view secretKey) {
    RijndaelManaged cipher;
    // The block starts zeroed, so a 5-byte passphrase leaves 11 zero bytes, and a 20-byte one
    // contributes only its first 16.
    std::copy_n(secretKey.begin(), std::min<size_t>(16, secretKey.size()), cipher.key.begin());
    return cipher;
}

std::vector<uint8_t> Encryption::Encrypt(std::span<const uint8_t> plainBytes, const RijndaelManaged& cipher) {
    std::vector<uint8_t> out;
    std::string error;
    if (!Crypto::Aes128CbcEncrypt(cipher.key, cipher.key, plainBytes, out, &error)) Log::Error("Encode Exception: " + error);
    return out;
}

std::optional<std::vector<uint8_t>> Encryption::Decrypt(std::span<const uint8_t> encryptedData,
                                                        const RijndaelManaged& cipher, std::string* error) {
    std::vector<uint8_t> out;
    if (!Crypto::Aes128CbcDecrypt(cipher.key, cipher.key, encryptedData, out, error)) return std::nullopt;
    return out;
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view key, const Result&) {
    return Crypto::Base64Encode(Encrypt(Crypto::Bytes(plainText), GetRijndaelManaged(key)));
}

std::string Encryption::Encrypt(std::span<const uint8_t> plainBytes, std::string_view key, const Result&) {
    return Crypto::Base64Encode(Encrypt(plainBytes, GetRijndaelManaged(key)));
}

std::optional<std::string> Encryption::TryDecrypt(std::string_view encryptedText, std::string_view key,
                                                  const Result& result) {
    std::vector<uint8_t> bytes;
    std::string error;
    // Bad Base64 and a failed decipher both fall through to the shared tail, with error holding
    // the message of the step that failed.
    if (Crypto::Base64Decode(encryptedText, bytes, &error)) {
        if (result) result(true);
        if (auto plain = Decrypt(bytes, GetRijndaelManaged(key), &error))
            return std::string(plain->begin(), plain->end());
    }
    Log::Warning("Decode Exception: " + error);
    if (result) result(false);
    return std::nullopt;
}

std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view key, const Result& result) {
    // Failure and an empty plain text both come out as "" here; call TryDecrypt where the
    // difference matters.
    return TryDecrypt(encryptedText, key, result).value_or(std::string());
}

std::string Encryption::EncryptNetworkMessage(std::string_view plainText, std::string_view key) {
    return Encrypt(plainText, key);
}

// Repeats the decoding steps instead of calling Decrypt, so a failure is logged as an error rather
// than a warning.
std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText, std::string_view key) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (Crypto::Base64Decode(encryptedText, bytes, &error))
        if (auto plain = Decrypt(bytes, GetRijndaelManaged(key), &error)) return std::string(plain->begin(), plain->end());
    Log::Error("Decode Exception:" + error);
    return {};
}

std::string Encryption::GetMD5Hash(std::span<const uint8_t> plainBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Crypto::Block digest = Crypto::Md5(plainBytes);
    std::string hex;
    hex.reserve(32);
    for (uint8_t b : digest) {
        // High half first: byte 0x3F becomes "3F", and the 16 digest bytes make 32 characters.
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

std::string Encryption::GetMD5Hash(std::string_view plainText) { return GetMD5Hash(Crypto::Bytes(plainText)); }

std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    std::string payload = GetMD5Hash(plainText);
    payload += ',';
    payload += plainText;
    return Encrypt(std::string_view(payload), key);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    // Cleared first, so a false return never leaves an earlier text in result.
    result.reset();
    std::string payload = Decrypt(encryptedText, key);
    // The hash is pure hex, so the first comma is the separator even when the text has commas of
    // its own. A failed Decrypt gives "", which has no comma and is refused below.
    size_t comma = payload.find(',');
    if (comma == std::string::npos || comma == 0) return false;
    std::string_view hash(payload.data(), comma);
    std::string_view text = std::string_view(payload).substr(comma + 1);
    if (hash != GetMD5Hash(text)) return false;
    result = std::string(text);
    return true;
}

}  // namespace reef

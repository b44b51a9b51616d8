// The stored-text cipher: AES-128-CBC with PKCS#7 padding, key = IV = the passphrase's
// first 16 UTF-8 bytes padded with zeros, written as standard Base64; an MD5 hash in
// upper-case hex; and a checksummed form "<MD5 of text>,<text>" under the same cipher.
// Every failure is reported by the return value and a log line, never thrown. The
// passphrase is never written to a log.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Crypto.h"

namespace reef {

class Encryption {
public:
    // The cipher set-up of a passphrase: key and IV are the same 16 bytes.
    struct RijndaelManaged {
        Crypto::Block key{};
    };
    using Result = std::function<void(bool)>;

    static RijndaelManaged GetRijndaelManaged(std::string_view secretKey);

    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plainBytes, const RijndaelManaged& cipher);
    // Empty with `error` set on bad padding or a length that is not a multiple of 16.
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> encryptedData,
                                                       const RijndaelManaged& cipher, std::string* error = nullptr);

    // UTF-8 text -> Base64 cipher text. `result` is accepted and not called.
    static std::string Encrypt(std::string_view plainText, std::string_view key, const Result& result = {});
    static std::string Encrypt(std::span<const uint8_t> plainBytes, std::string_view key, const Result& result = {});
    // Base64 cipher text -> text; "" on any failure. `result` hears true once the Base64
    // decodes, then false if anything fails (so possibly true, then false).
    static std::string Decrypt(std::string_view encryptedText, std::string_view key, const Result& result = {});
    // Like Decrypt, and it tells failure apart from an empty text.
    static std::optional<std::string> TryDecrypt(std::string_view encryptedText, std::string_view key,
                                                 const Result& result = {});

    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(std::span<const uint8_t> plainBytes);

    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    // True with `result` = the text when the payload deciphers and its hash matches.
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);
};

}  // namespace reef

// Cryptographic primitives for the stored-text cipher: AES-128 in CBC mode with PKCS#7
// padding, MD5, and standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
// Two backends provide the definitions: OpenSSL's EVP interfaces on the desktop
// (platform/backends/openssl) and plain C++ in the web build (platform/backends/portable),
// with the same answers and error texts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

class Crypto {
public:
    using Block = std::array<uint8_t, 16>;

    // Enciphers `plain` in one pass (PKCS#7 padded, so the result is 16..n+16 bytes).
    // False (with `error`) only when the cipher library fails.
    static bool Aes128CbcEncrypt(const Block& key, const Block& iv, std::span<const uint8_t> plain,
                                 std::vector<uint8_t>& out, std::string* error = nullptr);
    // Deciphers; false (with `error`) on a length that is not a multiple of 16, an empty
    // input or bad padding. `out` is left empty on failure.
    static bool Aes128CbcDecrypt(const Block& key, const Block& iv, std::span<const uint8_t> cipher,
                                 std::vector<uint8_t>& out, std::string* error = nullptr);

    static Block Md5(std::span<const uint8_t> data);

    static std::string Base64Encode(std::span<const uint8_t> data);
    // Strict decoding: the length must be a multiple of 4, only the standard alphabet,
    // "=" only as the last one or two characters. False (with `error`) otherwise.
    static bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error = nullptr);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

}  // namespace reef

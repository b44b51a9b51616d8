// Crypto's statics on the portable implementation (no OpenSSL): the web build links this
// library instead of the OpenSSL backend.
#include "platform/backends/portable/PortableCryptoCore.h"
#include "platform/system/Crypto.h"

namespace reef {

bool Crypto::Aes128CbcEncrypt(const Block& key, const Block& iv, std::span<const uint8_t> plain,
                              std::vector<uint8_t>& out, std::string* error) {
    return portable::Aes128CbcEncrypt(key, iv, plain, out, error);
}

bool Crypto::Aes128CbcDecrypt(const Block& key, const Block& iv, std::span<const uint8_t> cipher,
                              std::vector<uint8_t>& out, std::string* error) {
    return portable::Aes128CbcDecrypt(key, iv, cipher, out, error);
}

Crypto::Block Crypto::Md5(std::span<const uint8_t> data) { return portable::Md5(data); }

std::string Crypto::Base64Encode(std::span<const uint8_t> data) { return portable::Base64Encode(data); }

bool Crypto::Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
    return portable::Base64Decode(text, out, error);
}

}  // namespace reef

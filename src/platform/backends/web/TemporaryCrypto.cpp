// Until the portable cipher is in: the browser build has no cipher and no MD5 (they
// fail, logged by their callers); nothing the page keeps goes through them.
#include "platform/system/Crypto.h"

namespace reef {

bool Crypto::Aes128CbcEncrypt(const Block&, const Block&, std::span<const uint8_t>, std::vector<uint8_t>& out,
                              std::string* error) {
    out.clear();
    if (error) *error = "no cipher in this build";
    return false;
}

bool Crypto::Aes128CbcDecrypt(const Block&, const Block&, std::span<const uint8_t>, std::vector<uint8_t>& out,
                              std::string* error) {
    out.clear();
    if (error) *error = "no cipher in this build";
    return false;
}

Crypto::Block Crypto::Md5(std::span<const uint8_t>) { return {}; }

std::string Crypto::Base64Encode(std::span<const uint8_t>) { return {}; }

bool Crypto::Base64Decode(std::string_view, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (error) *error = "no Base64 in this build";
    return false;
}

}  // namespace reef

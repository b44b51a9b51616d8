// AES-128-CBC with PKCS#7 padding, MD5 and strict Base64 in plain C++, for builds without
// OpenSSL (the browser). The same contract as the statics of platform/system/Crypto.h,
// error cases and texts included; PortableCrypto.cpp makes them those statics. Kept in
// their own namespace so that a test can link them beside the OpenSSL backend and
// compare the two.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Crypto.h"

namespace reef::portable {

using Block = Crypto::Block;

bool Aes128CbcEncrypt(const Block& key, const Block& iv, std::span<const uint8_t> plain, std::vector<uint8_t>& out,
                      std::string* error = nullptr);
bool Aes128CbcDecrypt(const Block& key, const Block& iv, std::span<const uint8_t> cipher, std::vector<uint8_t>& out,
                      std::string* error = nullptr);

Block Md5(std::span<const uint8_t> data);

std::string Base64Encode(std::span<const uint8_t> data);
bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace reef::portable

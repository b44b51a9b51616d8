// Crypto on OpenSSL 3 libcrypto, through the EVP interfaces only.
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "platform/system/Crypto.h"

namespace reef {

namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// The RFC 4648 alphabet (no "=", no line breaks, no white space).
bool InBase64Alphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_EncodeBlock and EVP_DecodeBlock count in int: longer inputs go through in pieces
// of whole groups (3 bytes in, 4 characters out).
constexpr size_t kGroupsPerPiece = size_t{1} << 28;

}  // namespace

bool Crypto::Aes128CbcEncrypt(const Block& key, const Block& iv, std::span<const uint8_t> plain,
                              std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1) {
        SetError(error, "The cipher could not be set up.");
        return false;
    }
    out.resize(plain.size() + 16);
    int written = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        out.clear();
        SetError(error, "The data could not be enciphered.");
        return false;
    }
    out.resize(static_cast<size_t>(written + tail));
    return true;
}

bool Crypto::Aes128CbcDecrypt(const Block& key, const Block& iv, std::span<const uint8_t> cipher,
                              std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (cipher.empty() || cipher.size() % 16 != 0) {
        SetError(error, "The length of the data to decrypt is not a whole number of blocks.");
        return false;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1) {
        SetError(error, "The cipher could not be set up.");
        return false;
    }
    out.resize(cipher.size() + 16);
    int written = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        out.clear();
        SetError(error, "Padding is invalid and cannot be removed.");
        return false;
    }
    out.resize(static_cast<size_t>(written + tail));
    return true;
}

Crypto::Block Crypto::Md5(std::span<const uint8_t> data) {
    Block digest{};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

std::string Crypto::Base64Encode(std::span<const uint8_t> data) {
    // EVP_EncodeBlock: standard alphabet, "=" padding, no line breaks (unlike the
    // EVP_EncodeUpdate stream, which breaks lines every 64 characters).
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    size_t written = 0;
    for (size_t at = 0; at < data.size(); at += 3 * kGroupsPerPiece) {
        const size_t n = std::min(data.size() - at, 3 * kGroupsPerPiece);
        written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                       data.data() + at, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

bool Crypto::Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (text.size() % 4 != 0) {
        SetError(error, "The input is not a valid Base-64 string: its length is not a multiple of 4.");
        return false;
    }
    // EVP_DecodeBlock is lenient where the contract is strict: it skips white space and
    // line breaks at either end and reads "=" anywhere as a zero digit. So the text is
    // checked here first: the alphabet only, "=" only as the last one or two characters.
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!InBase64Alphabet(text[i])) {
            SetError(error, "The input is not a valid Base-64 string: it contains a character outside the alphabet.");
            return false;
        }
    }
    out.resize(text.size() / 4 * 3);
    size_t written = 0;
    for (size_t at = 0; at < text.size(); at += 4 * kGroupsPerPiece) {
        const size_t n = std::min(text.size() - at, 4 * kGroupsPerPiece);
        const int got = EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(text.data() + at),
                                        static_cast<int>(n));
        if (got < 0) {
            out.clear();
            SetError(error, "The input is not a valid Base-64 string.");
            return false;
        }
        written += static_cast<size_t>(got);
    }
    // EVP_DecodeBlock always gives 3 bytes per 4 characters, counting the padding as
    // zero bytes: they are not part of the data.
    out.resize(written - padding);
    return true;
}

}  // namespace reef

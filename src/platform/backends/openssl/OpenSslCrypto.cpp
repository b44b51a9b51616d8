// Crypto on OpenSSL 3 libcrypto, through the EVP interfaces only.
#include <openssl/evp.h>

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

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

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
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    if (data.empty()) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Crypto::Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (text.size() % 4 != 0) {
        SetError(error, "The input is not a valid Base-64 string: its length is not a multiple of 4.");
        return false;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (Base64Value(text[i]) < 0) {
            SetError(error, "The input is not a valid Base-64 string: it contains a character outside the alphabet.");
            return false;
        }
    }
    if (text.empty()) return true;
    out.resize(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) {
        out.clear();
        SetError(error, "The input is not a valid Base-64 string.");
        return false;
    }
    out.resize(static_cast<size_t>(n) - padding);
    return true;
}

}  // namespace reef

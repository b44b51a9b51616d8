// The portable crypto (platform/backends/portable) against OpenSSL on the same input: the
// input as Base64 text, and as cipher blocks under a fixed key and under a key and IV
// taken from its first 32 bytes. Both must accept and refuse alike and give the same
// bytes; what the portable cipher enciphers must come back through both.
#include <algorithm>

#include "FuzzSupport.h"
#include "platform/backends/portable/PortableCryptoCore.h"
#include "platform/system/Crypto.h"

namespace {

void CheckDecrypt(const reef::Crypto::Block& key, const reef::Crypto::Block& iv, std::span<const uint8_t> cipher) {
    using namespace reef;
    std::vector<uint8_t> mine{7}, theirs{7};
    std::string myError, theirError;
    const bool mineOk = portable::Aes128CbcDecrypt(key, iv, cipher, mine, &myError);
    const bool theirsOk = Crypto::Aes128CbcDecrypt(key, iv, cipher, theirs, &theirError);
    FUZZ_CHECK(mineOk == theirsOk);
    FUZZ_CHECK(mine == theirs);
    FUZZ_CHECK(myError == theirError);
    FUZZ_CHECK(mineOk || mine.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    const std::span<const uint8_t> bytes(data, size);

    std::vector<uint8_t> mine{1}, theirs{1};
    std::string myError, theirError;
    const bool mineOk = portable::Base64Decode(text, mine, &myError);
    FUZZ_CHECK(mineOk == Crypto::Base64Decode(text, theirs, &theirError));
    FUZZ_CHECK(mine == theirs);
    FUZZ_CHECK(myError == theirError);
    FUZZ_CHECK(mineOk || mine.empty());
    if (mineOk) {
        // Canonical text comes back as itself; other text (unused low bits set) as its
        // canonical form, which decodes to the same bytes.
        const std::string again = portable::Base64Encode(mine);
        FUZZ_CHECK(again.size() == size);
        std::vector<uint8_t> twice;
        FUZZ_CHECK(portable::Base64Decode(again, twice) && twice == mine);
    }
    FUZZ_CHECK(portable::Base64Encode(bytes) == Crypto::Base64Encode(bytes));

    Crypto::Block key{}, iv{};
    for (size_t i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(i * 17 + 3);
    CheckDecrypt(key, iv, bytes);
    if (size >= 32) {
        std::copy_n(data, 16, key.begin());
        std::copy_n(data + 16, 16, iv.begin());
        CheckDecrypt(key, iv, bytes.subspan(32));
    }

    std::vector<uint8_t> cipher, back;
    FUZZ_CHECK(portable::Aes128CbcEncrypt(key, iv, bytes, cipher));
    FUZZ_CHECK(cipher.size() == (size / 16 + 1) * 16);
    FUZZ_CHECK(Crypto::Aes128CbcDecrypt(key, iv, cipher, back) && back.size() == size &&
               std::equal(back.begin(), back.end(), data));
    FUZZ_CHECK(portable::Aes128CbcDecrypt(key, iv, cipher, back) && back.size() == size &&
               std::equal(back.begin(), back.end(), data));
    FUZZ_CHECK(portable::Md5(bytes) == Crypto::Md5(bytes));
    return 0;
}

// Cipher text (persistence/Encryption): the input as stored Base64 cipher text through
// every decode path (plain, checksummed, network message, the data-file decoder), each
// with the default passphrase; and the input as plain bytes, which must come back from
// a round trip through the cipher and through Base64.
#include "FuzzSupport.h"
#include "persistence/Encryption.h"
#include "persistence/FileUtilities.h"
#include "platform/system/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    const std::string_view key = FileUtilities::kDefaultGameKey;

    int heard = 0;
    std::optional<std::string> plain = Encryption::TryDecrypt(text, key, [&heard](bool) { ++heard; });
    FUZZ_CHECK(heard >= 1 && heard <= 2);
    FUZZ_CHECK(Encryption::Decrypt(text, key) == plain.value_or(""));
    (void)Encryption::DecryptNetworkMessage(text, key);
    std::optional<std::string> checked;
    if (Encryption::DecryptWithChecksum(text, key, checked)) {
        FUZZ_CHECK(checked.has_value());
        FUZZ_CHECK(Encryption::GetMD5Hash(*checked) == plain->substr(0, plain->find(',')));
    }
    FileUtilities::SetGameKey(std::string(key));
    (void)FileUtilities::DecodeData(text);

    // A text that deciphers enciphers back to itself only through the same bytes.
    if (plain) FUZZ_CHECK(Encryption::Decrypt(Encryption::Encrypt(*plain, key), key) == *plain);

    // The input as plain bytes.
    std::span<const uint8_t> bytes(data, size);
    std::string encrypted = Encryption::Encrypt(bytes, key);
    std::optional<std::string> back = Encryption::TryDecrypt(encrypted, key);
    FUZZ_CHECK(back && *back == text);
    std::optional<std::string> checksummed;
    FUZZ_CHECK(Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum(text, key), key, checksummed));
    FUZZ_CHECK(checksummed && *checksummed == text);
    std::vector<uint8_t> decoded;
    FUZZ_CHECK(Crypto::Base64Decode(Crypto::Base64Encode(bytes), decoded));
    FUZZ_CHECK(decoded.size() == size && std::equal(decoded.begin(), decoded.end(), data));
    // Another passphrase (the first bytes of the input) for the same round trip.
    std::string otherKey(text.substr(0, std::min<size_t>(size, 20)));
    FUZZ_CHECK(Encryption::Decrypt(Encryption::Encrypt(text, otherKey), otherKey) == text);
    return 0;
}

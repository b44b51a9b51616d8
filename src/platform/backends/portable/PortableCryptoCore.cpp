// AES-128 (FIPS-197) in CBC mode, MD5 (RFC 1321) and Base64 (RFC 4648) in plain C++.
// The cipher works a byte at a time from the S-box: the stored texts it handles are a
// few kilobytes, and a table-free round keeps the code short and easy to check.
#include "platform/backends/portable/PortableCryptoCore.h"

#include <array>
#include <cstring>

namespace reef::portable {

namespace {

void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// ---- AES-128 ----

constexpr std::array<uint8_t, 256> kSbox = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// Writes each index at the place its value names, so inverse[box[i]] == i: kSbox[0] is 0x63, hence
// kInverseSbox[0x63] is 0. This relies on the box holding each byte value exactly once; a repeated
// value would overwrite an earlier index and leave another entry at zero.
constexpr std::array<uint8_t, 256> InverseOf(const std::array<uint8_t, 256>& box) {
    std::array<uint8_t, 256> inverse{};
    for (size_t i = 0; i < box.size(); ++i) inverse[box[i]] = static_cast<uint8_t>(i);
    return inverse;
}
constexpr std::array<uint8_t, 256> kInverseSbox = InverseOf(kSbox);

// Doubling in the field of Multiply below: when the top bit is shifted out, the polynomial's low
// terms (0x1b) are folded back in. 0x57 becomes 0xae, while 0x80 becomes 0x1b.
constexpr uint8_t Times2(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Multiply(uint8_t x, uint8_t y) {
    uint8_t product = 0;
    // Shift and add: x doubles on each pass and is xored in where y has a set bit. For y = 9
    // (binary 1001) the product is x ^ 8x, with both doublings and sums taken in the field.
    while (y) {
        if (y & 1) product ^= x;
        x = Times2(x);
        y >>= 1;
    }
    return product;
}

// Products by the inverse mix's constants, one table each.
constexpr std::array<uint8_t, 256> TimesTable(uint8_t factor) {
    std::array<uint8_t, 256> table{};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = Multiply(static_cast<uint8_t>(i), factor);
    return table;
}
constexpr std::array<uint8_t, 256> kTimes9 = TimesTable(9), kTimes11 = TimesTable(11), kTimes13 = TimesTable(13),
                                   kTimes14 = TimesTable(14);

// The state is the block as FIPS-197 lays it out: byte 4c + r is row r of column c.
using State = Block;
// One key is mixed in before the first round and one in each round, which is why RoundKeys holds
// kRounds + 1 blocks.
constexpr int kRounds = 10;
using RoundKeys = std::array<Block, kRounds + 1>;

// Derives every round key from the one before it, starting with the cipher key itself. Both
// directions share this schedule; DecryptBlock reads it from the end.
RoundKeys ExpandKey(const Block& key) {
    RoundKeys keys{};
    keys[0] = key;
    uint8_t rcon = 1;
    for (int round = 1; round <= kRounds; ++round) {
        const Block& prev = keys[round - 1];
        Block& next = keys[round];
        // The last word of the previous key, rotated, substituted and offset.
        uint8_t word[4] = {kSbox[prev[13]], kSbox[prev[14]], kSbox[prev[15]], kSbox[prev[12]]};
        // Only the first byte takes the round constant. It runs 1, 2, 4 up to 0x80 in round 8,
        // then 0x1b and 0x36, so the doubling has to be the field's and not a plain shift.
        word[0] ^= rcon;
        rcon = Times2(rcon);
        for (int i = 0; i < 16; ++i) {
            // Bytes 4 to 15 use the word just written four places earlier in the same key, so i
            // must ascend.
            next[i] = static_cast<uint8_t>(prev[i] ^ (i < 4 ? word[i] : next[i - 4]));
        }
    }
    return keys;
}

// Xor undoes itself, so enciphering and deciphering use the same step.
void AddRoundKey(State& s, const Block& k) {
    for (int i = 0; i < 16; ++i) s[i] ^= k[i];
}

// Does the substitution and the row shift in one pass, which works because the substitution treats
// each byte alone. Enciphering, t[13] (row 1, column 3) comes from s[1]; deciphering, t[1] comes
// from s[13]. The box and the flag must belong to the same direction. The result is built in t
// because the sources in s are still needed by later columns.
void SubBytesShiftRows(State& s, const std::array<uint8_t, 256>& box, bool inverse) {
    State t;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Row r moves r columns left when enciphering, right when deciphering.
            const int from = inverse ? (c - r + 4) % 4 : (c + r) % 4;
            t[4 * c + r] = box[s[4 * from + r]];
        }
    }
    s = t;
}

// Each output byte is 2a0 ^ 3a1 ^ a2 ^ a3, rotated by one for each row. Since a0 ^ all leaves a1 ^
// a2 ^ a3, xoring in 2(a0 ^ a1) gives just that with a single doubling.
void MixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        // The four inputs are copied first because the column is overwritten in place.
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        const uint8_t all = a0 ^ a1 ^ a2 ^ a3;
        col[0] = static_cast<uint8_t>(a0 ^ all ^ Times2(a0 ^ a1));
        col[1] = static_cast<uint8_t>(a1 ^ all ^ Times2(a1 ^ a2));
        col[2] = static_cast<uint8_t>(a2 ^ all ^ Times2(a2 ^ a3));
        col[3] = static_cast<uint8_t>(a3 ^ all ^ Times2(a3 ^ a0));
    }
}

// Undoes MixColumns with the factors 14, 11, 13 and 9, moved one place to the right on each row.
// The tables replace a Multiply loop for each of the 16 products in a column.
void InverseMixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = kTimes14[a0] ^ kTimes11[a1] ^ kTimes13[a2] ^ kTimes9[a3];
        col[1] = kTimes9[a0] ^ kTimes14[a1] ^ kTimes11[a2] ^ kTimes13[a3];
        col[2] = kTimes13[a0] ^ kTimes9[a1] ^ kTimes14[a2] ^ kTimes11[a3];
        col[3] = kTimes11[a0] ^ kTimes13[a1] ^ kTimes9[a2] ^ kTimes14[a3];
    }
}

// Enciphers s in place. The last round has no MixColumns, so it stands outside the loop.
void EncryptBlock(const RoundKeys& keys, State& s) {
    AddRoundKey(s, keys[0]);
    for (int round = 1; round < kRounds; ++round) {
        SubBytesShiftRows(s, kSbox, false);
        MixColumns(s);
        AddRoundKey(s, keys[round]);
    }
    SubBytesShiftRows(s, kSbox, false);
    AddRoundKey(s, keys[kRounds]);
}

// Runs the steps of EncryptBlock backwards. Enciphering mixes and then adds the key, so here the
// key comes off before InverseMixColumns; swapping the two would need round keys that had been put
// through the inverse mix.
void DecryptBlock(const RoundKeys& keys, State& s) {
    AddRoundKey(s, keys[kRounds]);
    for (int round = kRounds - 1; round > 0; --round) {
        SubBytesShiftRows(s, kInverseSbox, true);
        AddRoundKey(s, keys[round]);
        InverseMixColumns(s);
    }
    SubBytesShiftRows(s, kInverseSbox, true);
    AddRoundKey(s, keys[0]);
}

// ---- MD5 ----

constexpr std::array<uint32_t, 64> kMd5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// Four rotations for each group of 16 steps, repeated within the group: step 17 uses entry 1 * 4 +
// 1 = 5, a rotation by 9.
constexpr std::array<int, 16> kMd5Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// n must be 1 to 31, since a shift by 32 is undefined; the shifts in the table run from 4 to 23.
constexpr uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Folds one 64-byte chunk into the running state h. The caller must provide all 64 bytes.
void Md5Chunk(std::array<uint32_t, 4>& h, const uint8_t* chunk) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Words are put together byte by byte, low byte first, so the digest does not depend on
        // the machine's byte order.
        m[i] = uint32_t{chunk[4 * i]} | uint32_t{chunk[4 * i + 1]} << 8 | uint32_t{chunk[4 * i + 2]} << 16 |
               uint32_t{chunk[4 * i + 3]} << 24;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Each group of 16 steps has its own mixing function and visits all 16 words once in its
        // own order: steps 16, 17 and 18 read words 1, 6 and 11.
        switch (i / 16) {
            case 0: f = (b & c) | (~b & d); g = i; break;
            case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
            case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
            default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        // The unsigned sums wrap modulo 2^32, as the algorithm requires.
        const uint32_t rotated = RotateLeft(a + f + kMd5Sines[i] + m[g], kMd5Shifts[(i / 16) * 4 + i % 4]);
        // The assignments go from a to b so that each reads a value not yet replaced; b is last
        // and adds to its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // The chunk's result is added to the state it started from, which links each chunk to those
    // before it.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

// ---- Base64 ----

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Digit values stop at 63, so this marker cannot be mistaken for one.
constexpr uint8_t kNotADigit = 0xff;

// The reverse of kBase64Digits. "=" keeps the marker too, so a misplaced one fails the same test
// in Base64Decode as a foreign character.
constexpr std::array<uint8_t, 256> DigitValues() {
    std::array<uint8_t, 256> values{};
    values.fill(kNotADigit);
    for (uint8_t i = 0; i < 64; ++i) values[static_cast<uint8_t>(kBase64Digits[i])] = i;
    return values;
}
constexpr std::array<uint8_t, 256> kDigitValues = DigitValues();

}  // namespace

// Has no failing path, so `error` goes unused and the result is true. `plain` must not be a view
// into `out`, which is rewritten before the cipher runs.
bool Aes128CbcEncrypt(const Block& key, const Block& iv, std::span<const uint8_t> plain, std::vector<uint8_t>& out,
                      std::string* /*error*/) {
    const RoundKeys keys = ExpandKey(key);
    // Always 1 to 16, never 0: 5 bytes gain eleven bytes of value 11, and 16 bytes gain a whole
    // block of sixteens. Decryption can therefore always read a padding length from the last byte.
    const size_t padding = 16 - plain.size() % 16;
    out.assign(plain.begin(), plain.end());
    out.resize(plain.size() + padding, static_cast<uint8_t>(padding));
    Block chain = iv;
    for (size_t at = 0; at < out.size(); at += 16) {
        // The chain is the IV at first and the previous cipher block afterwards. Enciphering it in
        // place yields both this block's output and the next block's chain.
        for (int i = 0; i < 16; ++i) chain[i] ^= out[at + i];
        EncryptBlock(keys, chain);
        std::memcpy(out.data() + at, chain.data(), 16);
    }
    return true;
}

bool Aes128CbcDecrypt(const Block& key, const Block& iv, std::span<const uint8_t> cipher, std::vector<uint8_t>& out,
                      std::string* error) {
    // Emptied before the checks, so a failed call leaves no old data behind. `cipher` must not be
    // a view into `out`.
    out.clear();
    if (cipher.empty() || cipher.size() % 16 != 0) {
        SetError(error, "The length of the data to decrypt is not a whole number of blocks.");
        return false;
    }
    const RoundKeys keys = ExpandKey(key);
    out.resize(cipher.size());
    Block chain = iv;
    for (size_t at = 0; at < cipher.size(); at += 16) {
        State s;
        std::memcpy(s.data(), cipher.data() + at, 16);
        DecryptBlock(keys, s);
        // The deciphered block is still xored with the previous cipher block, or with the IV for
        // the first one.
        for (int i = 0; i < 16; ++i) out[at + i] = s[i] ^ chain[i];
        // The next chain is the cipher block as it came in, not the plain text just written.
        std::memcpy(chain.data(), cipher.data() + at, 16);
    }
    // PKCS#7: the last byte n (1..16) and n bytes of value n. Every one of the last 16
    // bytes is looked at whatever the answer, so the time taken does not tell where the
    // padding went wrong.
    const uint8_t n = out.back();
    // The bitwise | evaluates both tests, where || could stop after the first.
    uint8_t bad = static_cast<uint8_t>((n == 0) | (n > 16));
    for (size_t i = 1; i <= 16; ++i) {
        const uint8_t inside = static_cast<uint8_t>(i <= n);
        // With n = 3 only the last three bytes can set `bad`; for the others `inside` is 0 and
        // masks the comparison. The length check above guarantees at least 16 bytes to index.
        bad |= static_cast<uint8_t>(inside & (out[out.size() - i] != n));
    }
    if (bad) {
        out.clear();
        SetError(error, "Padding is invalid and cannot be removed.");
        return false;
    }
    // When n is 16 a whole block goes, so a single block of padding decrypts to an empty result
    // and still succeeds.
    out.resize(out.size() - n);
    return true;
}

Block Md5(std::span<const uint8_t> data) {
    std::array<uint32_t, 4> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    size_t at = 0;
    for (; at + 64 <= data.size(); at += 64) Md5Chunk(h, data.data() + at);
    // The tail, a 1 bit, zeros, and the length in bits (little-endian) end the message.
    uint8_t tail[128] = {};
    const size_t rest = data.size() - at;
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (rest) std::memcpy(tail, data.data() + at, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8 length bytes need 9 places: a rest of 55 just fits one chunk, and 56
    // spills into a second.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t t = 0; t < tailSize; t += 64) Md5Chunk(h, tail + t);

    Block digest{};
    // Each state word is written low byte first, matching the way Md5Chunk reads its input.
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    std::string out;
    out.reserve(4 * ((data.size() + 2) / 3));
    size_t at = 0;
    for (; at + 3 <= data.size(); at += 3) {
        // Three bytes form 24 bits, cut into four 6-bit digits: "Man" is 0x4d616e and gives
        // "TWFu". The top digit needs no mask because nothing lies above bit 23.
        const uint32_t group = uint32_t{data[at]} << 16 | uint32_t{data[at + 1]} << 8 | data[at + 2];
        out += kBase64Digits[group >> 18];
        out += kBase64Digits[(group >> 12) & 63];
        out += kBase64Digits[(group >> 6) & 63];
        out += kBase64Digits[group & 63];
    }
    const size_t rest = data.size() - at;
    if (rest) {
        // The absent bytes count as zero bits, and "=" stands for the digits that carry no data:
        // "M" becomes "TQ==" and "Ma" becomes "TWE=".
        const uint32_t group = uint32_t{data[at]} << 16 | (rest == 2 ? uint32_t{data[at + 1]} << 8 : 0);
        out += kBase64Digits[group >> 18];
        out += kBase64Digits[(group >> 12) & 63];
        out += rest == 2 ? kBase64Digits[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (text.size() % 4 != 0) {
        SetError(error, "The input is not a valid Base-64 string: its length is not a multiple of 4.");
        return false;
    }
    // "=" only as the last one or two characters; every other character a digit. The
    // unused low bits of a padded group are not checked (other decoders ignore them too).
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const size_t digits = text.size() - padding;
    // The whole text is checked before anything is decoded, so `out` stays empty on failure. Text
    // such as "A===" fails here, because only its last two characters count as padding.
    for (size_t i = 0; i < digits; ++i) {
        if (kDigitValues[static_cast<uint8_t>(text[i])] == kNotADigit) {
            SetError(error, "The input is not a valid Base-64 string: it contains a character outside the alphabet.");
            return false;
        }
    }
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int held = 0;
    for (size_t i = 0; i < digits; ++i) {
        // Six bits enter at the low end, and four digits make three whole bytes. An empty text
        // skips both loops and succeeds with no output.
        group = group << 6 | kDigitValues[static_cast<uint8_t>(text[i])];
        if (++held == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            held = 0;
        }
    }
    // A padded last group: two digits give one byte, three give two.
    if (held >= 2) out.push_back(static_cast<uint8_t>(group >> (6 * held - 8)));
    // Three digits hold 18 bits, two of them spare: for "TWE=" the shifts by 10 and 2 give "M" and
    // "a". A single held digit cannot occur, as the length is a multiple of 4 and at most two
    // characters are padding.
    if (held == 3) out.push_back(static_cast<uint8_t>(group >> 2));
    return true;
}

}  // namespace reef::portable

/*
 * Advances a 64-bit state by a multiply and an add, and scrambles the previous state into 32
 * output bits. The other draws build on NextU32, so their order and number decide the sequence.
 */
#include "platform/core/Random.h"

namespace reef {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::RangeInt(int min, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift; the tiny bias is irrelevant at game ranges.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32u;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    return static_cast<float>(NextU32() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::RangeFloat(float min, float max) { return min + (max - min) * Value(); }

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace reef

// The game's one seeded random source (PCG32). Ranges are explicit: RangeInt excludes
// its maximum, RangeFloat includes both ends. The same seed replays the same match.
#pragma once

#include <cstdint>

namespace reef {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eedu) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int RangeInt(int min, int maxExclusive);
    // Uniform float in [min, max], both ends reachable.
    float RangeFloat(float min, float max);
    // Uniform float in [0, 1].
    float Value();
    bool Chance(float probability) { return Value() < probability; }

    // The engine's shared source (seeded by the engine at start-up).
    static Random& Shared();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace reef

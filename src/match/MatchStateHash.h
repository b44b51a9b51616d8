// A fingerprint of a match's state (fish, pick-ups, clock, ranking), so two runs with
// the same seed can be compared bit for bit.
#pragma once

#include <cstdint>

namespace reef {

class GamePlayManager;

struct MatchStateHash {
    static uint64_t Compute(const GamePlayManager& match);
};

}  // namespace reef

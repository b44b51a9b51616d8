// A sound held in memory: mono 16-bit samples at a sample rate, with the name the game
// plays it by. The synthesiser makes them; the audio player plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {

struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
    bool empty() const { return samples.empty(); }
};

}  // namespace reef

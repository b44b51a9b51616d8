// A small sfxr-style synthesiser: one voice with a wave shape, an attack / sustain /
// punch / decay envelope, frequency slide, vibrato, arpeggio, duty sweep, repeat,
// phaser and low / high-pass filters. Every sound effect of the game is a set of these
// parameters (data in content/audio), so no sound file ships with the game.
//
// Parameters follow the classic sfxr ranges: most are 0..1, slides are -1..1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace reef {

enum class SynthWave { Square, Sawtooth, Sine, Noise, Triangle };

struct SynthParams {
    SynthWave wave = SynthWave::Square;
    float baseFreq = 0.3f;       // 0..1, (x^2 * 8 + 0.001) scaled to Hz as sfxr does
    float freqLimit = 0;         // lowest frequency a downward slide reaches (stops there)
    float freqRamp = 0;          // slide, -1..1
    float freqDeltaRamp = 0;     // slide of the slide, -1..1
    float vibratoStrength = 0;
    float vibratoSpeed = 0;
    float arpMod = 0;            // -1..1: frequency jump
    float arpSpeed = 0;          // when the jump happens
    float duty = 0;              // square wave duty
    float dutyRamp = 0;
    float repeatSpeed = 0;       // restarts the slide and arpeggio
    float phaserOffset = 0;      // -1..1
    float phaserRamp = 0;
    float lpfFreq = 1;           // low-pass cut-off (1 = open)
    float lpfRamp = 0;
    float lpfResonance = 0;
    float hpfFreq = 0;           // high-pass cut-off (0 = open)
    float hpfRamp = 0;
    float attack = 0;            // envelope times, 0..1 (squared to samples like sfxr)
    float sustain = 0.3f;
    float punch = 0;
    float decay = 0.4f;
    float volume = 0.5f;         // output gain, 0..1
    uint32_t seed = 1;           // noise and nothing else is random
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Renders the sound into samples (length decided by the envelope).
    static std::vector<int16_t> Render(const SynthParams& params);
    static SoundClip MakeClip(const std::string& name, const SynthParams& params);
    // The plain frequency in Hz a baseFreq value plays at.
    static double FrequencyOf(float baseFreq);
    // The baseFreq value that plays `hz`.
    static float BaseFreqFor(double hz);
};

}  // namespace reef

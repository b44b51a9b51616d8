/*
 * Turns songs written as text steps into one mixed clip. Render takes the length from the longest
 * track, has SoundSynth make each note, and adds the notes into a float buffer that is squeezed to
 * 16 bits at the end. NoteFrequency and EnvelopeParam translate note names and seconds into the
 * scales the synth expects.
 */
#include "platform/audio/MusicSequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
// Octave numbers above this are bad note names (C10 is already past 16 kHz).
constexpr int kHighestOctave = 99;

std::vector<std::string> Steps(const std::string& notes) {
    std::vector<std::string> steps;
    std::istringstream in(notes);
    std::string s;
    while (in >> s) steps.push_back(s);
    return steps;
}

// Inverts the synth's envelope formula: 1000 samples give sqrt(0.01) = 0.1, which the synth turns
// back into 0.1 * 0.1 * 100000 = 1000.
float EnvelopeParam(double seconds) {
    // sfxr envelope stages last x^2 * 100000 samples.
    double samples = std::max(0.0, seconds) * SoundSynth::kSampleRate;
    return static_cast<float>(std::sqrt(samples / 100000.0));
}
}  // namespace

double MusicSequencer::NoteFrequency(std::string_view note) {
    if (note.size() < 2) return -1;
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Only a lower-case b is a flat, while the note letter may be in either case: "bb5" is B flat,
    // "BB5" is a bad name.
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    if (i >= note.size()) return -1;
    int octave = 0;
    bool negative = false;
    if (note[i] == '-') { negative = true; ++i; }
    if (i >= note.size()) return -1;
    for (; i < note.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(note[i]))) return -1;
        octave = octave * 10 + (note[i] - '0');
        if (octave > kHighestOctave) return -1;  // far past hearing, and before the int overflows
    }
    if (negative) octave = -octave;
    // MIDI numbering, where A4 is 69. C4 gives (4 + 1) * 12 + 0 = 60, or about 261.6 Hz; Cb4 gives
    // 59, falling into the octave below as it should.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int MusicSequencer::StepCount(const MusicSong& song) {
    size_t n = 0;
    for (const MusicTrack& t : song.tracks) n = std::max(n, Steps(t.notes).size());
    return static_cast<int>(n);
}

SoundClip MusicSequencer::Render(const MusicSong& song) {
    SoundClip clip;
    clip.name = song.name;
    clip.sampleRate = SoundSynth::kSampleRate;
    const int steps = StepCount(song);
    // At 120 bpm and 2 steps per beat a step lasts 60 / 120 / 2 = 0.25 seconds. The lower bounds
    // of 1 keep both divisors positive.
    const double stepSeconds = 60.0 / std::max(1.0f, song.bpm) / std::max(1, song.stepsPerBeat);
    // Cut to whole samples once, so every track starts its steps at the same multiples and they
    // stay aligned.
    const size_t stepSamples = static_cast<size_t>(stepSeconds * clip.sampleRate);
    const size_t total = stepSamples * static_cast<size_t>(steps);
    // Returning here for a song without steps also keeps the modulo in the mixing loop from
    // dividing by zero.
    if (total == 0) return clip;
    std::vector<float> mix(total, 0.0f);

    for (const MusicTrack& track : song.tracks) {
        std::vector<std::string> s = Steps(track.notes);
        // The same note of the same length sounds the same: render it once.
        std::map<std::pair<std::string, int>, std::vector<int16_t>> cache;
        for (size_t i = 0; i < s.size(); ++i) {
            // Holds that follow a note are counted in its length below; a "-" after a rest or at
            // the start is silent.
            if (s[i] == "." || s[i] == "-") continue;
            double hz = NoteFrequency(s[i]);
            if (hz <= 0) {
                Log::Warning(text::Cat("Music ", song.name, ": bad note ", s[i]));
                continue;
            }
            int length = 1;
            while (i + static_cast<size_t>(length) < s.size() && s[i + static_cast<size_t>(length)] == "-") ++length;
            // The key leaves out the instrument, which is why the cache lives inside the track
            // loop.
            auto key = std::make_pair(s[i], length);
            auto it = cache.find(key);
            if (it == cache.end()) {
                SynthParams p = track.instrument;
                p.baseFreq = SoundSynth::BaseFreqFor(hz);
                // Zero turns off the synth's pitch floor, which could otherwise end the note
                // early.
                p.freqLimit = 0;
                double noteSeconds = stepSeconds * length;
                p.attack = EnvelopeParam(track.attackSeconds);
                // Attack and sustain together fill the written length, and the release rings on
                // into the following steps.
                p.sustain = EnvelopeParam(std::max(0.0, noteSeconds - track.attackSeconds));
                p.decay = EnvelopeParam(track.releaseSeconds);
                it = cache.emplace(key, SoundSynth::Render(p)).first;
            }
            const std::vector<int16_t>& note = it->second;
            size_t start = i * stepSamples;
            for (size_t k = 0; k < note.size(); ++k)
                mix[(start + k) % total] += note[k] / 32768.0f * track.gain;
        }
    }
    // Soft clip the mix into 16 bits.
    clip.samples.resize(total);
    // tanh stays within -1..1, so however many notes pile up the result fits in 16 bits.
    for (size_t i = 0; i < total; ++i)
        clip.samples[i] = static_cast<int16_t>(std::tanh(mix[i]) * 30000.0f);
    return clip;
}

}  // namespace reef

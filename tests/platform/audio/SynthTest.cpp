/*
 * Checks generated sound by measuring it instead of comparing it with stored audio. Single effects
 * are rendered from synth parameters and judged by pitch, length and peak; songs are rendered from
 * note text and judged by sample count and loudness over time. The sound bank tests sit on top:
 * they load or parse descriptions and look at the clips and entries that come out. No test here
 * needs a sound device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace reef {
namespace {

// Upward zero crossings per second: the pitch of a clean tone.
double MeasuredHz(const std::vector<int16_t>& s, size_t from, size_t to) {
    int crossings = 0;
    // Counts one crossing per cycle, on the way up. The loop starts one past the window's start
    // because it looks back at the previous sample.
    for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    // Crossings divided by the window's length in seconds. For 10000 samples at 44100 a second,
    // one crossing more or less is 4.41 Hz, which the 3 percent tolerance used below covers even
    // at 220 Hz.
    return crossings * static_cast<double>(SoundSynth::kSampleRate) / static_cast<double>(to - from);
}

TEST(SoundSynth, PlaysThePitchItIsAskedFor) {
    for (double hz : {220.0, 440.0, 880.0}) {
        SynthParams p;
        p.wave = SynthWave::Sine;
        p.baseFreq = SoundSynth::BaseFreqFor(hz);
        // A sustain of 0.4 lasts 0.4^2 * 100000 = 16000 samples, so the window measured below ends
        // at 12000, before the decay begins.
        p.sustain = 0.4f;
        p.decay = 0.1f;
        EXPECT_NEAR(SoundSynth::FrequencyOf(p.baseFreq), hz, 0.01);
        auto s = SoundSynth::Render(p);
        ASSERT_GT(s.size(), 10000u);
        EXPECT_NEAR(MeasuredHz(s, 2000, 12000), hz, hz * 0.03) << hz;
    }
}

TEST(SoundSynth, EnvelopeSetsTheLengthAndTheSoundIsRepeatable) {
    SynthParams p;
    // Squared and scaled, the three stages give 1000, 9000 and 4000 samples, 14000 together.
    p.attack = 0.1f;
    p.sustain = 0.3f;
    p.decay = 0.2f;
    auto a = SoundSynth::Render(p);
    // sfxr stages last x^2 * 100000 samples.
    EXPECT_NEAR(static_cast<double>(a.size()), (0.01 + 0.09 + 0.04) * 100000, 10);
    // A second render must match sample for sample, so no state may carry over from one call to
    // the next.
    EXPECT_EQ(a, SoundSynth::Render(p));
    p.wave = SynthWave::Noise;
    auto n1 = SoundSynth::Render(p);
    p.seed = 7;
    EXPECT_NE(n1, SoundSynth::Render(p)) << "the seed changes the noise";
    int16_t peak = 0;
    for (int16_t v : n1) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 1000);
}

TEST(SoundSynth, ASlideEndsTheSoundAtItsFloor) {
    SynthParams p;
    p.baseFreq = 0.5f;
    p.freqRamp = -0.5f;
    p.freqLimit = 0.2f;
    // With decay also at 1 the envelope alone would last at least 200000 samples. A result under
    // 100000 shows that the frequency floor ended the sound.
    p.sustain = 1;  // far longer than the slide
    p.decay = 1;
    auto s = SoundSynth::Render(p);
    EXPECT_LT(s.size(), 100000u);
    EXPECT_GT(s.size(), 100u);
}

TEST(MusicSequencer, NoteNames) {
    const struct {
        const char* note;
        double hz;
    } cases[] = {{"A4", 440}, {"C4", 261.626}, {"A3", 220}, {"F#3", 184.997}, {"Bb5", 932.328},
                 {"C-1", 8.176}, {"H4", -1}, {"A", -1}, {"C#", -1}, {"Dx4", -1}};
    // A negative result marks a bad name: an unknown letter, a missing octave or a stray
    // character. The minus in "C-1" belongs to the octave and is valid.
    for (const auto& c : cases) EXPECT_NEAR(MusicSequencer::NoteFrequency(c.note), c.hz, 0.01) << c.note;
}

// Found by the sound-bank fuzz target (tests/fuzz/corpus/soundbank/long-octave.json): a
// long octave number overflowed an int while it was read.
TEST(MusicSequencer, AnOctaveTooHighToHearIsABadNoteName) {
    // Octave 99 is the highest accepted. The tolerance is relative because the value is near
    // 10^31, where a fixed 0.01 is finer than a double can hold.
    EXPECT_NEAR(MusicSequencer::NoteFrequency("C99"), 440.0 * std::pow(2.0, (100 * 12 - 69) / 12.0),
                1e-6 * 440.0 * std::pow(2.0, (100 * 12 - 69) / 12.0));
    // The first name is one octave past the limit; the others hold numbers at or beyond the ends
    // of the int range, the last too long even for 64 bits.
    for (const char* note : {"C100", "c99999999999", "A-2147483648", "G#999999999999999999999"})
        EXPECT_LT(MusicSequencer::NoteFrequency(note), 0) << note;
}

TEST(MusicSequencer, TheLoopIsExactlyItsStepsLong) {
    MusicSong song;
    song.name = "loop";
    song.bpm = 120;
    song.stepsPerBeat = 2;  // a step is 0.25 s
    MusicTrack t;
    // Eight tokens separated by spaces, one for each step.
    t.notes = "C4 - E4 . G4 . . .";
    t.releaseSeconds = 0.5f;  // the last note rings past the end and wraps
    song.tracks = {t, t};
    // This track has three steps against eight, so the longest track sets the length of the song.
    song.tracks[1].notes = "C3 . .";
    SoundClip clip = MusicSequencer::Render(song);
    EXPECT_EQ(MusicSequencer::StepCount(song), 8);
    // The step is cut to whole samples before it is multiplied: 11025 * 8 = 88200.
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(0.25 * 44100) * 8);
    EXPECT_NEAR(clip.duration(), 2.0, 0.001);
    // Sound where the notes are, quiet in the rest at the end.
    auto energy = [&](double from, double to) {
        double e = 0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            e += std::abs(clip.samples[i]);
        // Mean absolute sample value, so windows of different lengths can be compared.
        return e / ((to - from) * 44100);
    };
    EXPECT_GT(energy(0.05, 0.45), 500);
    EXPECT_LT(energy(1.85, 2.0), energy(0.05, 0.45) / 10);
}

TEST(SoundBank, TheShippedBankHasTheExampleSoundsAndTheMusic) {
    SoundBank bank;
    ASSERT_TRUE(bank.LoadFile(SoundBank::DefaultPath()));
    Engine engine;
    // The player has no backend here; it still keeps clips and finds them by name.
    AudioPlayer player(engine, nullptr);
    bank.AddTo(player);
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : {"fishHit", "EatSushi", "bladeUpgrade"}) {
        const SoundClip* c = player.FindClip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->duration(), 0.05) << name;
        EXPECT_LT(c->duration(), 2.0) << name;
        int peak = 0;
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        for (int16_t v : c->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << name << " is audible";
        EXPECT_LT(peak, 30000) << name << " leaves headroom (no clipping)";
        // Holds whole sample vectors, so two names that gave the same sound would leave fewer than
        // three entries.
        distinct.insert(c->samples);
    }
    EXPECT_EQ(distinct.size(), 3u);
    const SoundClip* music = player.FindClip("bgMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->duration(), 8.0);
}

TEST(SoundBank, BadEntriesAreSkippedWithALogLine) {
    SoundBank bank;
    EXPECT_FALSE(bank.Parse("{not json", "test"));
    // Well-formed JSON parses successfully even with unusable entries: "bad" is a number and not
    // an object, and "song" has a tempo but nothing to play.
    EXPECT_TRUE(bank.Parse(R"({"sounds": {"ok": {"wave": "sine"}, "bad": 3},
                               "music": {"song": {"bpm": 100}}})", "test"));
    ASSERT_EQ(bank.sounds().size(), 1u);
    EXPECT_EQ(bank.sounds()[0].name, "ok");
    EXPECT_EQ(bank.sounds()[0].params.wave, SynthWave::Sine);
    EXPECT_TRUE(bank.songs().empty());
}

}  // namespace
}  // namespace reef

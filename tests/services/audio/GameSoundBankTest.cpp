// The game's own sound bank, judged by numbers: every clip the game asks for is there,
// none clips, they are about as loud as each other, no two are alike, one-shots start
// and end without a click, the loops close without one, and the kill-streak series
// climbs in pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/system/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundBank.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"

namespace reef {
namespace {

// A sound device that only counts.
struct NullBackend : AudioBackend {
    bool available() const override { return true; }
    // The first clip gets id 0 and the second 1, so loaded also ends up as the number of clips
    // handed over.
    int LoadClip(const SoundClip&) override { return loaded++; }
    void PlayMusic(int, bool) override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    // The count goes up before it is returned, so the first voice is 1, and effects equals the
    // number of effects started.
    int PlayEffect(int, float, bool) override { return ++effects; }
    void StopVoice(int) override {}
    void StopAllVoices() override {}
    int loaded = 0, effects = 0;
};

// The starting values are what a clip without samples keeps: silent, far below any real loudness,
// with no crossings.
struct Measure {
    double seconds = 0;
    double peak = 0;        // 0..1 of full scale
    double rmsDb = -200;    // dB of full scale
    double crossingsPerSecond = 0;
};

// Takes peak, loudness and crossings in one pass, so the tests can compare clips by a few figures
// instead of by their samples.
Measure MeasureClip(const SoundClip& c) {
    Measure m;
    m.seconds = c.duration();
    double sum = 0;
    int crossings = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        // Dividing by 32768 puts the lowest 16-bit sample at exactly -1 and the highest just under
        // 1.
        double v = c.samples[i] / 32768.0;
        m.peak = std::max(m.peak, std::abs(v));
        sum += v * v;
        // A crossing is a change of sign between neighbours, with zero counted as positive: -5, 0,
        // 5 gives one crossing, not two. The first sample has no neighbour before it and is
        // skipped.
        if (i > 0 && (c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
    }
    // Ten times the log of the mean square equals twenty times the log of the RMS: a steady 0.5
    // gives 0.25, about -6 dB. The tiny addend keeps the log finite, so pure silence reads -120
    // dB.
    if (!c.samples.empty()) m.rmsDb = 10 * std::log10(sum / static_cast<double>(c.samples.size()) + 1e-12);
    if (m.seconds > 0) m.crossingsPerSecond = crossings / m.seconds;
    return m;
}

// Loudness of one stretch of a clip, by the same formula as MeasureClip. The stretch must lie
// inside the clip and hold at least one sample, because neither is checked here.
double RmsDb(const SoundClip& c, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += (c.samples[i] / 32768.0) * (c.samples[i] / 32768.0);
    return 10 * std::log10(sum / static_cast<double>(count) + 1e-12);
}

// The largest step between neighbouring samples that is still ordinary for the clip.
int OrdinaryStep(const SoundClip& c) {
    std::vector<int> steps;
    steps.reserve(c.samples.size());
    // The samples widen to int before the subtraction, so even a jump from -32768 to 32767 does
    // not overflow. The clip needs at least two samples, or there is no step to pick below.
    for (size_t i = 1; i < c.samples.size(); ++i) steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    // Takes the step at 99.9 % of the sorted list, so a few rare jumps cannot raise the limit.
    // With 44100 steps this is index 44055, which leaves 44 steps above it.
    return steps[steps.size() * 999 / 1000];
}

// Loads and renders the bank once for the whole suite, since the tests here only read it. Find and
// Song look up by name in that shared data, and GameClipNames gives the list most checks walk
// through.
class GameSoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank_ = new SoundBank;
        // The assertion leaves this function when it fails, so nothing is rendered from a bank
        // that did not load.
        ASSERT_TRUE(bank_->LoadFile(ContentPath(AudioController::kSoundBankFile)));
        clips_ = new std::vector<SoundClip>(bank_->RenderAll());
    }
    static void TearDownTestSuite() {
        delete clips_;
        delete bank_;
        // Nulling the pointers leaves none aimed at freed data once the suite is over.
        clips_ = nullptr;
        bank_ = nullptr;
    }

    // The pointer leads into clips_ and is good until the suite is torn down. An unknown name
    // gives null, so callers assert on it before they read the clip.
    static const SoundClip* Find(const std::string& name) {
        for (const SoundClip& c : *clips_)
            if (c.name == name) return &c;
        return nullptr;
    }
    static const MusicSong* Song(const std::string& name) {
        for (const MusicSong& s : bank_->songs())
            if (s.name == name) return &s;
        return nullptr;
    }
    // Every clip the game plays by name.
    static std::vector<std::string> GameClipNames() {
        std::vector<std::string> names(SoundName::All.begin(), SoundName::All.end());
        // The last streak number is included, so a first of 2 and a last of 4 would add three
        // names.
        for (int n = SoundName::FirstKillStreak; n <= SoundName::LastKillStreak; ++n)
            names.push_back(SoundName::KillStreakClip(n));
        return names;
    }
    // Loops run on without a gap, so the limits on length and on soft ends leave them out;
    // LoopsCloseWithoutASeam checks their join instead.
    static bool IsLoop(const std::string& name) { return name == SoundName::BgMusic || name == SoundName::FishRush; }

    static inline SoundBank* bank_ = nullptr;
    static inline std::vector<SoundClip>* clips_ = nullptr;
};

TEST_F(GameSoundBankTest, EveryClipTheGamePlaysIsThereAndSounds) {
    for (const std::string& name : GameClipNames()) {
        SCOPED_TRACE(name);
        const SoundClip* c = Find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->empty());
        EXPECT_EQ(c->sampleRate, 44100);
        Measure m = MeasureClip(*c);
        EXPECT_GT(m.seconds, 0.08);
        if (!IsLoop(name)) EXPECT_LT(m.seconds, 3.0) << "effects are short";
        EXPECT_GT(m.rmsDb, -30) << "audible";
    }
    // Nothing in the bank the game has no name for.
    std::vector<std::string> names = GameClipNames();
    // The loop above finds a clip for each name, and this one finds a name for each clip, so
    // together they show that the two sets match.
    for (const SoundClip& c : *clips_)
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << c.name;
}

TEST_F(GameSoundBankTest, NoClipClipsAndAllAreAboutAsLoud) {
    // The extremes start at the wrong ends of the scale, so the first clip measured replaces both.
    double loudest = -200, quietest = 0;
    for (const std::string& name : GameClipNames()) {
        SCOPED_TRACE(name);
        const SoundClip* c = Find(name);
        ASSERT_NE(c, nullptr);
        // The synthesiser clamps at 32000 and the sequencer's soft clip stays below
        // 30000: any sample near those is a clipped one.
        int clamped = 0;
        // Adds one for each sample past the limit, on either side of zero.
        for (int16_t s : c->samples) clamped += std::abs(static_cast<int>(s)) >= 30500;
        EXPECT_EQ(clamped, 0);
        Measure m = MeasureClip(*c);
        // 0.93 of full scale is about 30474, so this limit is slightly tighter than the 30500 used
        // in the count above.
        EXPECT_LT(m.peak, 0.93);  // at least 0.6 dB of headroom
        EXPECT_GT(m.peak, 0.3) << "not needlessly quiet";
        loudest = std::max(loudest, m.rmsDb);
        quietest = std::min(quietest, m.rmsDb);
    }
    // 6 dB is about a factor of two in amplitude. Clips at -14 and -19 dB pass together, while -14
    // and -21 dB do not.
    EXPECT_LT(loudest - quietest, 6.0) << "loudness spread in dB";
}

TEST_F(GameSoundBankTest, NoTwoClipsAreAlike) {
    std::vector<std::string> names = GameClipNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Starting past i visits each pair once and never compares a clip with itself.
        for (size_t j = i + 1; j < names.size(); ++j) {
            const SoundClip* a = Find(names[i]);
            const SoundClip* b = Find(names[j]);
            ASSERT_TRUE(a && b);
            SCOPED_TRACE(names[i] + " / " + names[j]);
            // This catches exact copies only; the measures below also catch a copy that was barely
            // altered.
            EXPECT_NE(a->samples, b->samples);
            // Apart in length, or in pitch and colour (how often the wave crosses zero).
            Measure ma = MeasureClip(*a), mb = MeasureClip(*b);
            // The difference is taken relative to the longer clip: 1.00 s against 0.98 s is 0.02
            // apart, too little by itself. That pair could still pass on pitch, as 400 against 440
            // crossings is about 0.09 apart.
            double length = std::abs(ma.seconds - mb.seconds) / std::max(ma.seconds, mb.seconds);
            double pitch = std::abs(ma.crossingsPerSecond - mb.crossingsPerSecond) /
                           std::max(ma.crossingsPerSecond, mb.crossingsPerSecond);
            EXPECT_TRUE(length > 0.03 || pitch > 0.05) << "length apart " << length << ", pitch apart " << pitch;
        }
    }
}

TEST_F(GameSoundBankTest, KillStreakClipsClimbInPitch) {
    double previous = 0;
    for (int n = SoundName::FirstKillStreak; n <= SoundName::LastKillStreak; ++n) {
        SCOPED_TRACE(n);
        const SoundClip* c = Find(SoundName::KillStreakClip(n));
        ASSERT_NE(c, nullptr);
        // Pitched square tones: half the zero crossings per second is the pitch heard.
        double pitch = MeasureClip(*c).crossingsPerSecond / 2;
        // A semitone is a rise of about 5.9 %, so one semitone per kill is enough: after 440 Hz
        // the next clip must lie above 462 Hz. The first clip is compared with 0 and only has to
        // have a pitch.
        EXPECT_GT(pitch, previous * 1.05);
        previous = pitch;
    }
}

TEST_F(GameSoundBankTest, EffectsStartAndEndSoftly) {
    for (const std::string& name : GameClipNames()) {
        if (IsLoop(name)) continue;
        SCOPED_TRACE(name);
        const SoundClip* c = Find(name);
        ASSERT_NE(c, nullptr);
        // An effect starts from silence and falls back to it, so its outer samples are themselves
        // the size of the jump. 1000 is about 3 % of full scale.
        EXPECT_LT(std::abs(c->samples.front()), 1000) << "no click at the start";
        EXPECT_LT(std::abs(c->samples.back()), 1000) << "no click at the end";
    }
}

TEST_F(GameSoundBankTest, LoopsCloseWithoutASeam) {
    for (const char* name : {SoundName::BgMusic, SoundName::FishRush}) {
        SCOPED_TRACE(name);
        const SoundClip* c = Find(name);
        ASSERT_NE(c, nullptr);
        // When the clip repeats, its last sample is followed by its first, so their difference is
        // the step heard at the join.
        int seam = std::abs(c->samples.front() - c->samples.back());
        EXPECT_LE(seam, OrdinaryStep(*c)) << "the jump from the end back to the start is an ordinary one";
    }
    // The rush is a steady whoosh: as loud just before the seam as just after it.
    const SoundClip* rush = Find(SoundName::FishRush);
    ASSERT_NE(rush, nullptr);
    // A twentieth of a second, which is 2205 samples at 44100 Hz. The clip must be at least this
    // long, or the start of the end window would wrap below zero.
    size_t window = static_cast<size_t>(rush->sampleRate / 20);
    EXPECT_NEAR(RmsDb(*rush, 0, window), RmsDb(*rush, rush->samples.size() - window, window), 3.0);
}

TEST_F(GameSoundBankTest, TheMusicIsACheerfulLoopOfEightToSixteenBars) {
    const MusicSong* song = Song(SoundName::BgMusic);
    ASSERT_NE(song, nullptr);
    // A bar is four beats, so with 4 steps per beat 128 steps make 8 bars. The 4.0 keeps the
    // fraction: 130 steps give 8.125, which the whole-bar check below then rejects.
    double bars = MusicSequencer::StepCount(*song) / (song->stepsPerBeat * 4.0);
    EXPECT_GE(bars, 8);
    EXPECT_LE(bars, 16);
    EXPECT_EQ(bars, std::floor(bars)) << "whole bars, so the loop lands on the beat";
    EXPECT_GE(song->bpm, 96) << "lively";
    // A melody and a bass (pitched), and percussion made of noise.
    bool noise = false;
    int pitched = 0;
    for (const MusicTrack& t : song->tracks) {
        if (t.instrument.wave == SynthWave::Noise) noise = true;
        else ++pitched;
    }
    EXPECT_TRUE(noise);
    EXPECT_GE(pitched, 2);
    // Every track covers the whole loop, so none drifts against the others.
    for (const MusicTrack& t : song->tracks) {
        // A copy of the song with a single track keeps the tempo and step settings, so its step
        // count is the length of that track alone.
        MusicSong one = *song;
        one.tracks = {t};
        EXPECT_EQ(MusicSequencer::StepCount(one), MusicSequencer::StepCount(*song));
    }
    // The start sting is short.
    const SoundClip* sting = Find(SoundName::BgStartGame);
    ASSERT_NE(sting, nullptr);
    EXPECT_LT(sting->duration(), 2.0);
}

TEST(GameSoundBank, TheControllerLoadsTheGamesBankWhenItWakes) {
    Engine engine;
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    for (const char* name : SoundName::All) EXPECT_NE(audio->GetAudioClip(name), nullptr) << name;
    EXPECT_NE(audio->GetAudioClip(SoundName::KillStreakClip(SoundName::LastKillStreak)), nullptr);
    // One past the last streak has no clip, which pins the upper end of the series.
    EXPECT_EQ(audio->GetAudioClip(SoundName::KillStreakClip(SoundName::LastKillStreak + 1)), nullptr);
}

TEST(GameSoundBank, TheBankRendersBesideTheBootAndReachesThePlayerUnasked) {
    Engine engine;
    NullBackend device;
    // The player is declared after the engine and the device it uses, so it is destroyed before
    // them.
    AudioPlayer player(engine, &device);
    AudioController* audio = AudioController::Instance();
    EXPECT_TRUE(audio->isLoading()) << "waking does not wait for the render";
    // A render that never finishes fails the test after 20 seconds instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (audio->isLoading() && std::chrono::steady_clock::now() < deadline) {
        // Loading is finished while frames run, and the short sleep leaves processor time for the
        // render.
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(audio->isLoading());
    for (const char* name : SoundName::All) EXPECT_TRUE(player.HasClip(name)) << name;
    // The device was given as many clips as the controller lists, so none was loaded twice.
    EXPECT_EQ(device.loaded, static_cast<int>(audio->ListAudio().size()));
}

TEST(GameSoundBank, APlayRightAfterWakingWaitsForItsClip) {
    Engine engine;
    NullBackend device;
    AudioPlayer player(engine, &device);
    AudioController* audio = AudioController::Instance();
    audio->PlaySFX(SoundName::KillStreakClip(3));
    // No frame has run since waking, so the play call itself must have seen the loading through
    // before it returned.
    EXPECT_FALSE(audio->isLoading());
    EXPECT_EQ(player.activeEffectCount(), 1);
    EXPECT_EQ(device.effects, 1);
}

TEST(GameSoundBank, ABankWithoutAGameClipSaysWhichIsMissing) {
    Engine engine;
    AudioController* audio = AudioController::Instance();
    std::string path = ::testing::TempDir() + "/partial_gamesounds.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path) << R"({"sounds": {"fishHit": {"wave": "square", "attack": 0.03, "sustain": 0.1}}})";
    std::vector<std::string> lines;
    // The text is copied because the sink receives only a view. The sink refers to the local list
    // and is removed before that list goes away.
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    EXPECT_TRUE(audio->LoadSoundBank(path));
    Log::RemoveSink(sink);
    // A count of one shows that the new bank replaced the clips from waking rather than adding to
    // them.
    ASSERT_EQ(audio->ListAudio().size(), 1u);
    EXPECT_NE(audio->GetAudioClip(SoundName::FishHit), nullptr);
    for (const char* name : SoundName::All) {
        bool told = std::find(lines.begin(), lines.end(), std::string("[Audio] The sound bank has no clip named ") + name) !=
                    lines.end();
        // Both directions are checked: fishHit must not be reported, and each other name must be.
        EXPECT_EQ(told, std::string(name) != SoundName::FishHit) << name;
    }
    std::remove(path.c_str());
}

TEST(GameSoundBank, AMissingBankIsLoggedAndTheClipsStay) {
    Engine engine;
    AudioController* audio = AudioController::Instance();
    size_t before = audio->ListAudio().size();
    // Without clips to begin with, the equal counts below would prove nothing.
    ASSERT_GT(before, 0u);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    EXPECT_FALSE(audio->LoadSoundBank("/nonexistent/gamesounds.json"));
    Log::RemoveSink(sink);
    EXPECT_EQ(audio->ListAudio().size(), before);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("/nonexistent/gamesounds.json"), std::string::npos);
}

}  // namespace
}  // namespace reef

// The software mixer of the plain-SDL2 sound backend, headless: sums and volumes, the
// saturation of loud sums, loops and one-shots ending, stopping, pausing the music, the
// voice policy when every voice is busy, clips at other rates, and a mix that allocates
// nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/SoundBank.h"
#include "platform/backends/portable/SoftwareMixer.h"

namespace {
// Heap allocations made by this program (the mix must add none).
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// Replaces the global allocation function for the whole test program, so allocations made inside
// the mixer and the standard containers are counted too. Relaxed ordering is enough because only
// the total matters, not its order against other memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory here, so a request
    // for zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array allocation is counted exactly once.
void* operator new[](std::size_t size) { return operator new(size); }
// Memory from the operators above comes from malloc, so the delete forms are replaced as well and
// hand it back to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace reef {
namespace {

// Every frame holds the same sample, so the expected mix does not depend on the place in the clip.
SoundClip Constant(int16_t value, size_t frames, int rate = 44100) {
    SoundClip clip;
    clip.name = "constant";
    clip.sampleRate = rate;
    clip.samples.assign(frames, value);
    return clip;
}

// Frame i holds i * 10, so an output sample tells which clip frame was played. Values fit int16_t
// up to 3277 frames (3276 * 10 = 32760); a longer ramp would not keep climbing.
SoundClip Ramp(size_t frames, int rate = 44100) {
    SoundClip clip;
    clip.name = "ramp";
    clip.sampleRate = rate;
    for (size_t i = 0; i < frames; ++i) clip.samples.push_back(static_cast<int16_t>(i * 10));
    return clip;
}

// Mixes into a buffer filled with 12345 beforehand: silence has to be written as zeros, and a
// sample the mixer left alone would show up.
std::vector<int16_t> MixFrames(SoftwareMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * static_cast<size_t>(mixer.outputChannels()), 12345);
    mixer.Mix(out);
    return out;
}

TEST(SoftwareMixerTest, SumsVoicesAtTheirVolumesAndSaturates) {
    struct Case {
        const char* what;
        int channels;
        int16_t music, effect;
        float musicVolume, effectVolume;
        int16_t expected;
    } cases[] = {
        {"two clips add up", 2, 1000, 2000, 1, 1, 3000},
        {"mono output", 1, 1000, 2000, 1, 1, 3000},
        {"half-volume effect", 2, 1000, 2000, 1, 0.5f, 2000},
        {"quarter-volume music", 2, 4000, 0, 0.25f, 1, 1000},
        {"silent music", 2, 4000, 100, 0, 1, 100},
        {"volumes past 1 count as 1", 2, 1000, 1000, 3, 7, 2000},
        {"loud sums clip at the top", 2, 30000, 30000, 1, 1, 32767},
        {"and at the bottom", 2, -30000, -30000, 1, 1, -32768},
    };
    // A new mixer for each row keeps voices and volumes from carrying over, and 300 frames stay
    // inside both 1000-frame clips. For the half-volume effect, 1000 + 2000 * 0.5 = 2000; for the
    // loud clips, 30000 + 30000 = 60000 is held at 32767.
    for (const Case& c : cases) {
        SoftwareMixer mixer(44100, c.channels);
        const int music = mixer.AddClip(Constant(c.music, 1000));
        const int effect = mixer.AddClip(Constant(c.effect, 1000));
        mixer.SetMusicVolume(c.musicVolume);
        mixer.PlayMusic(music, true);
        ASSERT_GT(mixer.PlayEffect(effect, c.effectVolume, false), 0) << c.what;
        const std::vector<int16_t> out = MixFrames(mixer, 300);
        for (int16_t s : out) ASSERT_EQ(s, c.expected) << c.what;
    }
}

TEST(SoftwareMixerTest, OneShotsEndAndLoopsComeRound) {
    SoftwareMixer mixer(44100, 1);
    const int ramp = mixer.AddClip(Ramp(100));
    const int once = mixer.PlayEffect(ramp, 1, false);
    // The mix outlasts the 100-frame clip, so the voice ends part way through the buffer and the
    // other 150 frames must be filled with silence.
    std::vector<int16_t> out = MixFrames(mixer, 250);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(out[i], static_cast<int16_t>(i * 10)) << i;
    for (size_t i = 100; i < 250; ++i) ASSERT_EQ(out[i], 0) << "silence after a one-shot, " << i;
    EXPECT_FALSE(mixer.IsPlaying(once)) << "its voice is free again";

    const int loop = mixer.PlayEffect(ramp, 1, true);
    EXPECT_EQ(loop, once) << "the freed voice is the lowest";
    // Across several mixes of odd sizes, the loop keeps its place.
    std::vector<int16_t> all;
    // The sizes add up to 863 frames. The first mix stops inside the first pass, at frame 7, and
    // the second wraps three times and stops at 307, so the check against i % 100 holds only if
    // the place is kept between mixes.
    for (size_t n : {7u, 300u, 1u, 555u}) {
        const std::vector<int16_t> part = MixFrames(mixer, n);
        all.insert(all.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<int16_t>((i % 100) * 10)) << i;
    EXPECT_TRUE(mixer.IsPlaying(loop));

    // Music played once ends too; looped music goes on.
    mixer.StopAllVoices();
    mixer.PlayMusic(ramp, false);
    (void)MixFrames(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(SoftwareMixer::kMusicVoice)) << "a clip ending exactly with a mix ends its voice";
    // The 1000 frames mixed next are exactly ten passes, so the looping voice stands on the clip's
    // edge when asked and must still count as playing.
    mixer.PlayMusic(ramp, true);
    (void)MixFrames(mixer, 1000);
    EXPECT_TRUE(mixer.IsPlaying(SoftwareMixer::kMusicVoice));
}

TEST(SoftwareMixerTest, StoppingPausingAndRestarting) {
    SoftwareMixer mixer(44100, 2);
    const int music = mixer.AddClip(Ramp(1000));
    const int effect = mixer.AddClip(Constant(5, 1000));
    mixer.PlayMusic(music, true);
    const int voice = mixer.PlayEffect(effect, 1, true);

    // StopVoice is for effects; the music has its own calls, StopMusic and PauseMusic.
    mixer.StopVoice(SoftwareMixer::kMusicVoice);
    EXPECT_TRUE(mixer.IsPlaying(SoftwareMixer::kMusicVoice)) << "StopVoice leaves the music alone";
    mixer.StopVoice(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    for (int bad : {-1, SoftwareMixer::kVoices, 99}) mixer.StopVoice(bad);  // ignored

    (void)MixFrames(mixer, 10);  // music at frame 10
    // Paused music counts as not playing, although its place in the clip is kept.
    mixer.PauseMusic();
    EXPECT_FALSE(mixer.IsPlaying(SoftwareMixer::kMusicVoice));
    // Time spent paused must not move the music on: if these 50 frames counted, it would resume at
    // frame 60 and give 600 instead of 100.
    for (int16_t s : MixFrames(mixer, 50)) ASSERT_EQ(s, 0) << "paused";
    mixer.ResumeMusic();
    // Two stereo frames are four interleaved samples: out[0] and out[1] are both channels of frame
    // 10, and out[2] is the first channel of frame 11.
    std::vector<int16_t> out = MixFrames(mixer, 2);
    EXPECT_EQ(out[0], 100) << "resumes where it paused (frame 10)";
    EXPECT_EQ(out[1], 100) << "both channels";
    EXPECT_EQ(out[2], 110);

    mixer.PauseMusic();
    // The music was paused at frame 12, so samples of 0 and 10 show that PlayMusic resets the
    // place as well as the pause.
    mixer.PlayMusic(music, true);
    out = MixFrames(mixer, 2);
    EXPECT_EQ(out[0], 0) << "playing again starts over and un-pauses";
    EXPECT_EQ(out[2], 10);

    mixer.PlayEffect(effect, 1, true);
    mixer.StopAllVoices();
    EXPECT_EQ(mixer.playingEffectCount(), 0);
    EXPECT_TRUE(mixer.IsPlaying(SoftwareMixer::kMusicVoice)) << "stopping the effects keeps the music";
    mixer.StopMusic();
    for (int16_t s : MixFrames(mixer, 20)) ASSERT_EQ(s, 0);
    mixer.ResumeMusic();
    EXPECT_FALSE(mixer.IsPlaying(SoftwareMixer::kMusicVoice)) << "nothing to resume after a stop";
}

TEST(SoftwareMixerTest, EveryVoiceBusyRefusesANewEffect) {
    SoftwareMixer mixer(44100, 2);
    const int clip = mixer.AddClip(Constant(1, 5000));
    mixer.PlayMusic(clip, true);
    std::vector<int> voices;
    // One voice is kept for the music, so kVoices - 1 effects fill the rest, numbered from 1
    // upwards.
    for (int i = 0; i < SoftwareMixer::kVoices - 1; ++i) voices.push_back(mixer.PlayEffect(clip, 1, false));
    for (int i = 0; i < static_cast<int>(voices.size()); ++i) EXPECT_EQ(voices[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(mixer.playingEffectCount(), SoftwareMixer::kVoices - 1);
    // As with SDL_mixer: the new sound is dropped, nothing playing is cut short.
    EXPECT_EQ(mixer.PlayEffect(clip, 1, false), -1);
    EXPECT_EQ(mixer.playingEffectCount(), SoftwareMixer::kVoices - 1);
    // Voice 7 is freed before voice 3, so a mixer that reused the voice freed first would answer 7
    // and fail below.
    mixer.StopVoice(7);
    mixer.StopVoice(3);
    EXPECT_EQ(mixer.PlayEffect(clip, 1, false), 3) << "the lowest free voice";
    EXPECT_EQ(mixer.PlayEffect(clip, 1, false), 7);
    EXPECT_EQ(mixer.PlayEffect(clip, 1, false), -1);
    // Each voice adds 1 at full volume, so a sample is simply the number of voices sounding.
    const std::vector<int16_t> out = MixFrames(mixer, 10);
    for (int16_t s : out) EXPECT_EQ(s, SoftwareMixer::kVoices) << "all 24 voices sound";
}

TEST(SoftwareMixerTest, ClipsAreConvertedToTheOutputRate) {
    struct Case {
        int clipRate, outputRate;
        size_t clipFrames, expectedFrames;
    } cases[] = {{44100, 44100, 441, 441}, {22050, 44100, 441, 882}, {44100, 48000, 441, 480}, {48000, 24000, 480, 240}};
    // The expected length is clipFrames * outputRate / clipRate: 441 * 48000 / 44100 = 480.
    for (const Case& c : cases) {
        SoftwareMixer mixer(c.outputRate, 1);
        const int clip = mixer.AddClip(Ramp(c.clipFrames, c.clipRate));
        ASSERT_GE(clip, 0);
        EXPECT_EQ(mixer.clipFrames(clip), c.expectedFrames) << c.clipRate << " -> " << c.outputRate;
        // A ramp stays a ramp: the same value at the same time, within rounding.
        mixer.PlayEffect(clip, 1, false);
        const std::vector<int16_t> out = MixFrames(mixer, c.expectedFrames);
        // The ramp climbs 10 per clip frame, which becomes 5 per output frame from 22050 to 44100
        // and 20 from 48000 to 24000.
        const double slope = 10.0 * c.clipRate / c.outputRate;
        // The last two frames are left out because an output frame can fall after the last clip
        // sample: from 22050 to 44100, frame 881 lies at clip position 440.5, while the last
        // sample is 440.
        for (size_t i = 0; i + 2 < c.expectedFrames; ++i)
            ASSERT_NEAR(out[i], slope * static_cast<double>(i), 1.0) << c.clipRate << " -> " << c.outputRate << " at " << i;
    }
    SoftwareMixer mixer(44100, 2);
    EXPECT_EQ(mixer.AddClip(SoundClip{}), -1) << "an empty clip";
    EXPECT_EQ(mixer.AddClip(Constant(1, 10, 0)), -1) << "no sample rate";
    EXPECT_EQ(mixer.PlayEffect(5, 1, false), -1) << "an unknown clip";
    mixer.PlayMusic(-1, true);
    EXPECT_FALSE(mixer.IsPlaying(SoftwareMixer::kMusicVoice));
}

TEST(SoftwareMixerTest, TheGamesOwnSoundsAllAtOnceSaturateWithoutWrapping) {
    SoundBank bank;
    ASSERT_TRUE(bank.LoadFile(SoundBank::DefaultPath()));
    const std::vector<SoundClip> clips = bank.RenderAll();
    ASSERT_GE(clips.size(), 3u);
    SoftwareMixer mixer(44100, 1);
    // Points into clips, which is const and lives to the end of the test, so the pointers stay
    // valid.
    std::vector<const SoundClip*> playing;
    for (const SoundClip& clip : clips) {
        // The sums below use the raw samples, which match the mixer's only when no rate conversion
        // takes place.
        ASSERT_EQ(clip.sampleRate, 44100) << clip.name;
        const int handle = mixer.AddClip(clip);
        ASSERT_GE(handle, 0) << clip.name;
        // The first clip takes the music voice and the others become effects. A refused effect
        // leaves the loop before push_back, so it is not counted in the expected sum.
        if (playing.empty()) mixer.PlayMusic(handle, false);
        else if (mixer.PlayEffect(handle, 1, false) < 0) break;
        playing.push_back(&clip);
    }
    size_t longest = 0;
    for (const SoundClip* clip : playing) longest = std::max(longest, clip->samples.size());
    const std::vector<int16_t> out = MixFrames(mixer, longest);
    int loudFrames = 0, soundingFrames = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        int64_t exact = 0;
        for (const SoundClip* clip : playing) exact += i < clip->samples.size() ? clip->samples[i] : 0;
        soundingFrames += out[i] != 0;
        // The limit applies to the whole sum, not after each voice: 30000 + 30000 - 30000 must
        // give 30000, where clamping at each step would give 2767.
        if (exact > INT16_MAX || exact < INT16_MIN) {
            ++loudFrames;
            ASSERT_EQ(out[i], exact > 0 ? INT16_MAX : INT16_MIN) << "frame " << i << " holds at the limit";
        } else {
            ASSERT_EQ(out[i], exact) << "frame " << i;
        }
    }
    // Keeps a bank of near-silent clips from passing the comparison without testing much.
    EXPECT_GT(soundingFrames, static_cast<int>(out.size() / 2));
    EXPECT_FALSE(mixer.IsPlaying(SoftwareMixer::kMusicVoice));
    EXPECT_EQ(mixer.playingEffectCount(), 0) << "every sound has ended";
    RecordProperty("loud_frames", loudFrames);
}

TEST(SoftwareMixerTest, MixingAllocatesNothing) {
    SoftwareMixer mixer(48000, 2);
    const int music = mixer.AddClip(Ramp(3000));
    const int effect = mixer.AddClip(Constant(300, 700));
    mixer.PlayMusic(music, true);
    std::vector<int16_t> buffer(2048 * 2);
    // The clips and the buffer are made before this reading, since they do allocate.
    const uint64_t before = g_allocations.load();
    for (int i = 0; i < 200; ++i) {
        // Effects start on every tenth turn, looping on 0, 20, 40 and once only on 10, 30, 50.
        // Starting and stopping voices lies inside the counted span, so neither may allocate
        // either.
        if (i % 10 == 0) mixer.PlayEffect(effect, 0.5f, i % 20 == 0);
        if (i % 30 == 29) mixer.StopAllVoices();
        mixer.Mix(buffer);
    }
    EXPECT_EQ(g_allocations.load() - before, 0u);
    EXPECT_TRUE(mixer.IsPlaying(SoftwareMixer::kMusicVoice));
}

}  // namespace
}  // namespace reef

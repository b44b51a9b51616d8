// The plain-SDL2 sound backend on SDL's dummy audio driver (the tests run with
// SDL_AUDIODRIVER=dummy): it opens, the device's callback runs the mixer, effects take
// the voices the SDL_mixer backend would give them and end when their sound does, and
// the audio player drives it as it drives the SDL_mixer one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/backends/sdl/SdlDirectAudioBackend.h"

namespace reef {
namespace {

SoundClip Tone(const char* name, double seconds) {
    SoundClip clip;
    clip.name = name;
    clip.sampleRate = 22050;
    clip.samples.resize(static_cast<size_t>(seconds * clip.sampleRate));
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return clip;
}

// Waits (up to two seconds of real time) for `done`.
template <typename F>
bool WaitFor(F&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlDirectAudioBackendTest, PlaysThroughTheDummyDevice) {
    SdlDirectAudioBackend backend;
    if (!backend.available()) GTEST_SKIP() << "no SDL audio here";
    EXPECT_GT(backend.outputRate(), 0);
    EXPECT_GE(backend.outputChannels(), 1);
    EXPECT_LE(backend.outputChannels(), 2);

    const int blip = backend.LoadClip(Tone("blip", 0.05));
    const int song = backend.LoadClip(Tone("song", 0.5));
    ASSERT_GE(blip, 0);
    ASSERT_GE(song, 0);
    EXPECT_EQ(backend.LoadClip(SoundClip{}), -1);

    backend.PlayMusic(song, true);
    backend.SetMusicVolume(0.5f);
    EXPECT_EQ(backend.PlayEffect(blip, 1, false), 1);
    EXPECT_EQ(backend.PlayEffect(blip, 1, false), 2);
    const int loop = backend.PlayEffect(blip, 0.3f, true);
    EXPECT_EQ(loop, 3);
    EXPECT_EQ(backend.PlayEffect(99, 1, false), -1);
    EXPECT_EQ(backend.playingEffectCount(), 3);

    const uint64_t before = backend.callbackCount();
    EXPECT_TRUE(WaitFor([&] { return backend.callbackCount() > before + 2; })) << "the device asks for sound";
    EXPECT_TRUE(WaitFor([&] { return backend.playingEffectCount() == 1; })) << "the one-shots end, the loop goes on";
    backend.PauseMusic();
    backend.ResumeMusic();
    backend.StopVoice(loop);
    EXPECT_EQ(backend.playingEffectCount(), 0);
    backend.PlayEffect(blip, 1, true);
    backend.StopAllVoices();
    EXPECT_EQ(backend.playingEffectCount(), 0);
    backend.StopMusic();
}

TEST(SdlDirectAudioBackendTest, TheAudioPlayerDrivesIt) {
    SdlDirectAudioBackend backend;
    if (!backend.available()) GTEST_SKIP() << "no SDL audio here";
    Engine engine;
    AudioPlayer player(engine, &backend);
    ASSERT_TRUE(player.deviceAvailable());
    player.AddClip(Tone("hit", 0.05));
    player.AddClip(Tone("theme", 0.3));
    EXPECT_TRUE(player.PlayMusic("theme"));
    EXPECT_TRUE(player.PlayEffect("hit"));
    EXPECT_TRUE(player.PlayLooping("hit"));
    EXPECT_EQ(backend.playingEffectCount(), 2);
    player.StopLooping("hit");
    EXPECT_TRUE(WaitFor([&] { return backend.playingEffectCount() == 0; }));
    player.StopAllEffects();
    player.StopMusic();
}

}  // namespace
}  // namespace reef

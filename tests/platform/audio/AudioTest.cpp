/*
 * Exercises AudioPlayer and the backend under it at two levels. Two tests go through the real SDL
 * backend, once with a driver that cannot open and once with the driver named in the environment.
 * The others swap in a backend that opens no device and writes each command into a list. They give
 * commands to the player, move time on with engine frames, then compare the player's own state
 * with what the backend was told. Engine and backend are declared before the player that uses
 * them, so they outlive it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/SoundSynth.h"
#include "platform/backends/sdl/SdlAudioBackend.h"

namespace reef {
namespace {

// The samples are one constant level, because these tests depend on a clip's name and length and
// not on its sound. The count is seconds times the clip's default rate, cut to a whole number.
SoundClip Tone(const std::string& name, float seconds) {
    SoundClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), 1000);
    return c;
}

// Records what reaches the device, to see that the player drives it as it says.
struct RecordingBackend : AudioBackend {
    bool available() const override { return true; }
    // Clip handles count up from 0 in loading order, so the first clip added shows up as "0" in
    // the recorded calls and the second as "1".
    int LoadClip(const SoundClip&) override { return clips++; }
    void PlayMusic(int clip, bool loop) override { calls.push_back("music " + std::to_string(clip) + (loop ? " loop" : "")); }
    void PauseMusic() override { calls.push_back("pause"); }
    void ResumeMusic() override { calls.push_back("resume"); }
    void StopMusic() override { calls.push_back("stop music"); }
    void SetMusicVolume(float v) override { musicVolume = v; }
    int PlayEffect(int clip, float volume, bool loop) override {
        calls.push_back("effect " + std::to_string(clip) + (loop ? " loop" : ""));
        lastVolume = volume;
        // Voices are numbered from 1 in starting order, apart from the clip handles. A later "stop
        // 1" therefore names the first effect started, whichever clip it played.
        return nextVoice++;
    }
    void StopVoice(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void StopAllVoices() override { calls.push_back("stop all"); }
    int clips = 0, nextVoice = 1;
    // No test sets a volume of -1, so a field that was never written cannot pass for a real value.
    float musicVolume = -1, lastVolume = -1;
    std::vector<std::string> calls;
};

TEST(Audio, WithoutASoundDeviceEverythingIsSilentAndNothingFails) {
    // A driver that does not exist stands for a machine without sound.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv runs, because changing the variable may invalidate the pointer that
    // getenv returned.
    std::string saved = old ? old : "";
    // Has to come before the backend is built, since SDL chooses its driver when audio is opened.
    // The last argument, 1, replaces a value that is already set.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    // The sink writes to lines by reference, so it must be removed before lines goes out of scope.
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    {
        // The inner block destroys player, backend and engine while the sink is still attached and
        // the driver name still in force.
        Engine engine;
        SdlAudioBackend backend;
        EXPECT_FALSE(backend.available());
        AudioPlayer player(engine, &backend);
        EXPECT_FALSE(player.deviceAvailable());
        player.AddClip(Tone("bgMusic", 2));
        player.AddClip(Tone("fishHit", 0.2f));
        // Play calls still return true without a device, so callers need no special case for a
        // silent machine.
        EXPECT_TRUE(player.PlayMusic("bgMusic"));
        EXPECT_TRUE(player.PlayEffect("fishHit"));
        EXPECT_TRUE(player.PlayLooping("fishHit"));
        player.FadeMusic(0, 0.1f);
        // Ten frames of 1/60 s are about 0.17 s, longer than the 0.1 s fade, so the volume has
        // reached 0 below.
        engine.RunFrames(10);
        player.StopAllEffects();
        // Music faded to 0 still counts as playing, and stopping the effects does not touch it.
        EXPECT_TRUE(player.isMusicPlaying());
        EXPECT_FLOAT_EQ(player.musicVolume(), 0);
    }
    Log::RemoveSink(sink);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    bool told = false;
    // A search with rfind from position 0 can match at the start of the line alone, which makes
    // this a prefix test.
    for (const auto& l : lines) told |= l.rfind("Sound is off", 0) == 0;
    EXPECT_TRUE(told) << "a missing device is logged once, as information";
}

TEST(Audio, TheDummyDriverOpensAndPlays) {
    // The test programs run with SDL_AUDIODRIVER=dummy: a device that accepts sound.
    Engine engine;
    SdlAudioBackend backend;
    if (!backend.available()) GTEST_SKIP() << "no dummy audio driver here";
    SoundClip blip = SoundSynth::MakeClip("blip", SynthParams{});
    const int clip = backend.LoadClip(blip);
    ASSERT_GE(clip, 0) << "the synthesised clip decodes on the device";
    // These calls bypass the player, to check the backend's own handles: a clip is 0 or more, an
    // effect voice 1 or more.
    const int voice = backend.PlayEffect(clip, 1, false);
    EXPECT_GE(voice, 1) << "effects never take the music channel";
    backend.PlayMusic(clip, true);
    backend.SetMusicVolume(0.5f);
    backend.StopAllVoices();
    backend.StopMusic();
    AudioPlayer player(engine, &backend);
    player.AddClip(blip);
    EXPECT_TRUE(player.PlayEffect("blip"));
    EXPECT_TRUE(player.PlayLooping("blip"));
    player.StopAllEffects();
}

TEST(Audio, MusicFadesInRealTimeAndCallsBackOnce) {
    Engine engine;
    RecordingBackend device;
    AudioPlayer player(engine, &device);
    player.AddClip(Tone("bgMusic", 4));
    // Starts at volume 0, so the fade below runs from 0 to 0.5.
    ASSERT_TRUE(player.PlayMusic("bgMusic", true, 0));
    EXPECT_EQ(device.calls.back(), "music 0 loop");
    int done = 0;
    player.FadeMusic(0.5f, 0.5f, [&] { ++done; });
    engine.clock().timeScale = 0;  // a paused game still fades
    engine.RunFrames(15);          // 0.25 s
    // Half of the 0.5 s fade has passed, which gives 0.25. One frame moves the volume by about
    // 0.017, so the tolerance allows for one frame either way.
    EXPECT_NEAR(player.musicVolume(), 0.25f, 0.02f);
    EXPECT_TRUE(player.isMusicFading());
    // Now 45 frames, or 0.75 s, have run. The frames after the end must neither move the volume
    // nor call the completion again.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(player.musicVolume(), 0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.5f);
    // Cancelling ends a fade at its end value without its completion.
    player.FadeMusic(1, 10, [&] { ++done; });
    // Three frames of a 10 s fade hardly move the volume, so the 1 read below must come from the
    // cancel.
    engine.RunFrames(3);
    player.CancelMusicFade();
    EXPECT_FLOAT_EQ(player.musicVolume(), 1);
    EXPECT_FALSE(player.isMusicFading());
    EXPECT_EQ(done, 1);
    // The device receives the music volume times the master volume, here 1 * 0.5.
    player.SetMasterMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.5f);
}

TEST(Audio, LoopsDoNotRestartAndOneShotsEndByLength) {
    Engine engine;
    RecordingBackend device;
    AudioPlayer player(engine, &device);
    player.AddClip(Tone("fishRush", 1));
    player.AddClip(Tone("fishHit", 0.1f));
    EXPECT_TRUE(player.PlayLooping("fishRush", 0.8f));
    // Asking again for a loop that is running succeeds but sends nothing to the device, hence one
    // recorded call.
    EXPECT_TRUE(player.PlayLooping("fishRush", 0.8f));
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "effect 0 loop"), 1);
    EXPECT_TRUE(player.IsLooping("fishRush"));
    EXPECT_TRUE(player.PlayEffect("fishHit"));
    EXPECT_TRUE(player.PlayEffect("fishHit"));
    // One loop and two overlapping plays of the same one-shot: a one-shot does not replace its
    // earlier self.
    EXPECT_EQ(player.activeEffectCount(), 3);
    // The recording backend never reports that a voice has ended, so the player has to work it out
    // from the 0.1 s clip length.
    engine.RunFrames(12);  // 0.2 s: the one-shots have ended
    EXPECT_EQ(player.activeEffectCount(), 1);
    player.StopLooping("fishRush");
    EXPECT_FALSE(player.IsLooping("fishRush"));
    EXPECT_EQ(device.calls.back(), "stop 1");
    EXPECT_FALSE(player.PlayEffect("Combo9")) << "a name without a clip plays nothing";
    player.SetMasterEffectsVolume(0.5f);
    player.PlayEffect("fishHit", 0.5f);
    // Effect volume times master volume: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(device.lastVolume, 0.25f);
}

TEST(Audio, PauseResumeAndStopKeepTheMusicState) {
    Engine engine;
    RecordingBackend device;
    AudioPlayer player(engine, &device);
    EXPECT_FALSE(player.PlayMusic("missing"));
    EXPECT_FALSE(player.isMusicPlaying());
    player.AddClip(Tone("bgMusic", 1));
    player.PlayMusic("bgMusic");
    player.PauseMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.ResumeMusic();
    EXPECT_TRUE(player.isMusicPlaying());
    // The name survives a pause and resume, so the same track goes on.
    EXPECT_EQ(player.musicName(), "bgMusic");
    player.StopMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_EQ(device.calls.back(), "stop music");
}

}  // namespace
}  // namespace reef

/*
 * Tests AudioController from the game's side down to the sound device. Calls go from the
 * controller through a real AudioPlayer to FakeBackend, which writes each device call as a line of
 * text; tests read that journal together with the player's own state. The toggles come from the
 * record held by UserDataService, pulses end in FakeHaptics, and log lines are collected through a
 * sink. Nothing sounds and no real time passes: fades and clip ends advance only when a test runs
 * engine frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persistence/UserDataService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/system/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"

namespace reef {
namespace {

// A clip of constant samples, seconds times the clip's sample rate in number. Only the length
// matters, since tests tell clips of one name apart by duration.
SoundClip Tone(const std::string& name, float seconds) {
    SoundClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * static_cast<float>(c.sampleRate)), 1000);
    return c;
}

// Small stand-ins for the game's clips: the behaviour under test does not depend on
// what they sound like, and they are quick to make.
std::vector<SoundClip> TestClips() {
    std::vector<SoundClip> clips;
    clips.push_back(Tone(SoundName::BgMusic, 4));
    clips.push_back(Tone(SoundName::BgStartGame, 2));
    clips.push_back(Tone("menuTheme", 3));
    clips.push_back(Tone(SoundName::FishHit, 0.2f));
    clips.push_back(Tone(SoundName::FishSlash, 0.3f));
    clips.push_back(Tone(SoundName::EatSushi, 0.25f));
    clips.push_back(Tone(SoundName::FishRush, 1));
    clips.push_back(Tone(SoundName::Siren, 1.5f));
    // Both ends are included, one clip for each streak; a streak past the last has no clip, which
    // the kill streak test depends on.
    for (int n = SoundName::FirstKillStreak; n <= SoundName::LastKillStreak; ++n)
        clips.push_back(Tone(SoundName::KillStreakClip(n), 0.4f));
    return clips;
}

// What reaches the sound device, by clip name.
struct FakeBackend : AudioBackend {
    bool available() const override { return true; }
    // The id returned is the clip's index in names, and the play calls look it up there. Loading a
    // name again appends a new entry, so ids given out earlier stay valid.
    int LoadClip(const SoundClip& clip) override {
        names.push_back(clip.name);
        return static_cast<int>(names.size()) - 1;
    }
    // The texts pushed here and below are what the tests compare with: "music bgMusic loop",
    // "effect fishHit", "loop fishRush", "stop fishRush". Changing one breaks the counts, and a
    // count expected to be zero would then pass without testing anything.
    void PlayMusic(int clip, bool loop) override { calls.push_back("music " + names[clip] + (loop ? " loop" : "")); }
    void PauseMusic() override { calls.push_back("pause music"); }
    void ResumeMusic() override { calls.push_back("resume music"); }
    void StopMusic() override { calls.push_back("stop music"); }
    // Volume changes are kept out of calls. A fade changes the volume again and again, and tests
    // compare the size and the last entries of calls.
    void SetMusicVolume(float v) override { musicVolume = v; }
    // Each start gets a fresh voice number, from 1 up and never reused, so a later stop can be
    // traced to the clip it belongs to even when several voices play the same one.
    int PlayEffect(int clip, float volume, bool loop) override {
        calls.push_back((loop ? "loop " : "effect ") + names[clip]);
        effectVolumes.push_back(volume);
        voices[nextVoice] = names[clip];
        return nextVoice++;
    }
    void StopVoice(int voice) override { calls.push_back("stop " + voices[voice]); }
    void StopAllVoices() override { calls.push_back("stop all"); }

    // Whole-text match: "music bgMusic" does not count "music bgMusic loop".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
    // Matches only at the start of the text, so "music bgMusic loop" counts while "stop music" and
    // "pause music" do not.
    int MusicStarts() const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind("music ", 0) == 0;
        return n;
    }

    std::vector<std::string> names;
    std::map<int, std::string> voices;
    int nextVoice = 1;
    // Below any real volume, so a value that was never set cannot pass for one.
    float musicVolume = -1;
    std::vector<float> effectVolumes;
    std::vector<std::string> calls;
};

struct FakeHaptics : Haptics {
    bool supported() const override { return true; }
    void Impact(HapticImpact strength) override { pulses.push_back(strength); }
    std::vector<HapticImpact> pulses;
};

class AudioControllerTest : public ::testing::Test {
protected:
    // Runs after the members exist, so the service is asked for while there is an engine. The
    // tests that play without setting a toggle rely on the record made from empty text having
    // music and sound on.
    void SetUp() override {
        Haptics::SetCurrent(&haptics_);
        // The view is copied into a string, as the text behind it need not outlive the call. The
        // lambda holds this, so TearDown has to remove the sink before the fixture goes.
        sink_ = Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
        UserDataService::Instance()->LoadRecordFromText("");
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Haptics::SetCurrent(nullptr);
    }

    // Dereferences without a check, so a record must be loaded. Tests call it afresh for each
    // change instead of keeping the reference, since loading or destroying the service may replace
    // the record.
    UserData& Record() { return *UserDataService::Instance()->userData(); }

    // The controller with the test clips (given before it wakes, so it keeps them).
    AudioController* MakeController() {
        GameObject* go = engine_.CreateObject("[@AudioController]");
        // An inactive object does not wake its components, which leaves room to hand over the
        // clips before SetActive(true) wakes the controller.
        go->SetActive(false);
        auto* audio = go->AddComponent<AudioController>();
        audio->SetAudioClips(TestClips());
        go->SetActive(true);
        return audio;
    }

    // 0.25 s is 15 frames. Rounding keeps a product that lands just under a whole number from
    // losing a frame.
    void RunSeconds(double seconds) { engine_.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    // Needs player_, so the tests that reset it do not call this.
    float Volume() const { return player_->musicVolume(); }

    // Counts lines that contain the text, which leaves the logger free to put something before or
    // after it.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }

    // The player is built from the engine and the back-end, so it is declared after both and
    // destroyed before them. The haptics and the log lines go even earlier, which is why TearDown
    // unhooks them first.
    Engine engine_;
    FakeBackend backend_;
    std::unique_ptr<AudioPlayer> player_ = std::make_unique<AudioPlayer>(engine_, &backend_);
    FakeHaptics haptics_;
    int sink_ = 0;
    std::vector<std::string> lines_;
};

// ---------------------------------------------------------------- toggles and clips

TEST_F(AudioControllerTest, TogglesFollowTheUserRecordAndCountAsOnWithoutOne) {
    AudioController* audio = MakeController();
    struct Case {
        const char* what;
        bool hasRecord, music, sound, haptic;
    };
    const Case cases[] = {
        {"no record yet", false, false, false, false},
        {"all on", true, true, true, true},
        {"music off", true, false, true, true},
        {"sound off", true, true, false, true},
        {"haptics off", true, true, true, false},
        {"all off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataService* users = UserDataService::Instance();
        if (c.hasRecord) {
            users->LoadRecordFromText("");
            Record().EnableMusic = c.music;
            Record().EnableSound = c.sound;
            Record().EnableHaptic = c.haptic;
        } else {
            // A service whose record is not loaded yet.
            engine_.DestroyImmediate(&users->gameObject());
            // With the old service destroyed, Instance() gives a new one that has no record; the
            // next row loads one into it.
            ASSERT_EQ(UserDataService::Instance()->userData(), nullptr);
        }
        // Without a record the three flags of the row are ignored and each toggle must read as on.
        bool on = !c.hasRecord;
        EXPECT_EQ(audio->EnableMusic(), on || c.music);
        EXPECT_EQ(audio->EnableSoundFx(), on || c.sound);
        EXPECT_EQ(audio->EnableHaptic(), on || c.haptic);
    }
}

TEST_F(AudioControllerTest, GetAudioClipFindsTheFirstClipOfTheName) {
    AudioController* audio = MakeController();
    std::vector<SoundClip> clips = TestClips();
    clips.push_back(Tone(SoundName::FishHit, 2));  // a later clip of the same name
    audio->SetAudioClips(clips);
    const SoundClip* hit = audio->GetAudioClip(SoundName::FishHit);
    ASSERT_NE(hit, nullptr);
    // 0.2 s is the clip from TestClips; the later one would give 2 s.
    EXPECT_NEAR(hit->duration(), 0.2, 1e-3);
    EXPECT_EQ(audio->GetAudioClip("Combo3")->name, "Combo3");
    EXPECT_EQ(audio->GetAudioClip("nothing"), nullptr);
    EXPECT_EQ(audio->GetAudioClip(""), nullptr);
}

TEST_F(AudioControllerTest, ClipsReachAPlayerMadeAfterTheController) {
    player_.reset();
    AudioController* audio = MakeController();
    audio->PlaySFX(SoundName::FishHit);  // no player: silent, no crash
    // Declared before the player that points to it, so it is destroyed after it.
    FakeBackend later;
    AudioPlayer player(engine_, &later);
    audio->PlaySFX(SoundName::FishHit);
    audio->PlayBgMusic(SoundName::BgMusic);
    EXPECT_EQ(later.Count("effect fishHit"), 1);
    EXPECT_EQ(later.Count("music bgMusic loop"), 1);
    // Combo6 was never asked for, so the player was given the whole set of clips and not just the
    // ones played.
    EXPECT_TRUE(player.HasClip("Combo6"));
}

TEST_F(AudioControllerTest, OurClipsReplaceSameNamedClipsAnotherBankGaveThePlayer) {
    player_->AddClip(Tone(SoundName::FishHit, 3));
    AudioController* audio = MakeController();
    // The length tells whose clip it is: 3 s from the other bank, 0.2 s from the controller.
    EXPECT_NEAR(player_->FindClip(SoundName::FishHit)->duration(), 0.2, 1e-3);
    // And again when someone swaps it behind our back.
    player_->AddClip(Tone(SoundName::FishHit, 3));
    audio->PlaySFX(SoundName::FishHit);
    EXPECT_NEAR(player_->FindClip(SoundName::FishHit)->duration(), 0.2, 1e-3);
}

// ---------------------------------------------------------------- music

TEST_F(AudioControllerTest, MusicFromSilenceFadesInToHalfOverHalfASecond) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    EXPECT_EQ(backend_.Count("music bgMusic loop"), 1);
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_FLOAT_EQ(Volume(), 0);
    RunSeconds(0.25);
    // Half of the half second has passed, so the volume is half of 0.5.
    EXPECT_NEAR(Volume(), 0.25, 0.02);
    // 15 + 18 = 33 frames, three more than the 30 the fade takes, so the end value can be compared
    // exactly.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Volume(), AudioController::kMusicVolume);
    EXPECT_FALSE(player_->isMusicFading());
    EXPECT_NEAR(backend_.musicVolume, 0.5, 1e-6);
}

TEST_F(AudioControllerTest, FadesRunInRealTimeWhileTheGameIsStopped) {
    AudioController* audio = MakeController();
    // Game time stands still from here on, as in a pause menu; a fade counted in game time would
    // stay at 0.
    engine_.clock().timeScale = 0;
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    audio->StopBgMusic();
    RunSeconds(1.1);
    EXPECT_FALSE(player_->isMusicPlaying());
}

TEST_F(AudioControllerTest, TheClipAlreadyPlayingIsNotRestartedNorFadedAgain) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.25);
    audio->PlayBgMusic(SoundName::BgMusic);  // mid fade-in
    RunSeconds(0.3);
    // A new half-second fade from 0.25 would have got only to about 0.4 by now: 0.3 of 0.5 s is
    // 60% of the remaining 0.25.
    EXPECT_FLOAT_EQ(Volume(), 0.5f) << "the first fade ran on to its end, from where it was";
    audio->PlayBgMusic(SoundName::BgMusic);  // at rest
    EXPECT_FALSE(player_->isMusicFading());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    // One start for three asks.
    EXPECT_EQ(backend_.MusicStarts(), 1);
}

TEST_F(AudioControllerTest, AnotherClipFadesTheOldOneOutOverASecondThenTheNewOneInOverAFifth) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    audio->PlayBgMusic(SoundName::BgStartGame);
    // Asking only begins the fade-out; the old clip keeps its place in the player until it is
    // silent.
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    RunSeconds(0.5);
    EXPECT_NEAR(Volume(), 0.25, 0.02);
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    EXPECT_EQ(backend_.Count("music bgStartGame loop"), 0);
    RunSeconds(0.5);
    // 30 + 30 frames make the full second, and one more lets the change of clip happen.
    engine_.RunFrames(1);
    // The old clip stopped at silence, and the new one started from silence.
    ASSERT_EQ(backend_.Count("music bgStartGame loop"), 1);
    EXPECT_EQ(player_->musicName(), SoundName::BgStartGame);
    // Volume changes are not in calls, so the stop and the start must be the last two entries, in
    // that order.
    std::vector<std::string> tail(backend_.calls.end() - 2, backend_.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop music", "music bgStartGame loop"}));
    EXPECT_LT(Volume(), 0.1f);
    RunSeconds(0.1);
    // Half of the 0.2 s fade gives 0.25. The fade has only 12 frames, about 0.042 of volume each,
    // so the tolerance is wider than for the slow fades.
    EXPECT_NEAR(Volume(), 0.25, 0.05);
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioControllerTest, WhileAChangeFadesTheLastAskWins) {
    struct Case {
        const char* what;
        const char* secondAsk;  // asked half-way through bgMusic -> bgStartGame
        const char* endsOn;
        // Zero means bgStartGame was still waiting for the fade-out when the second ask took its
        // place, so it never reached the device.
        int startsOfSecond;     // how often the new clip is started in all
        float volumeAtSecond;   // 1 s after the first change was asked
    };
    const Case cases[] = {
        // The clip on its way in is not asked for twice: no new fade, same timing.
        {"the incoming clip again", SoundName::BgStartGame, SoundName::BgStartGame, 1, 0.0f},
        // Back to the clip still sounding: it fades back in rather than going away.
        {"the old clip again", SoundName::BgMusic, SoundName::BgMusic, 0, 0.5f},
        // A third clip takes the place of the incoming one, after the same fade-out.
        {"a third clip", "menuTheme", "menuTheme", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The back-end is shared by the cases while the counts at the end are meant for one case.
        backend_.calls.clear();
        AudioController* audio = MakeController();
        // The player outlives each case's controller, so music left from the case before is
        // stopped to begin from silence.
        audio->ForceStopBgMusic();
        audio->PlayBgMusic(SoundName::BgMusic);
        RunSeconds(0.6);
        audio->PlayBgMusic(SoundName::BgStartGame);
        RunSeconds(0.5);
        audio->PlayBgMusic(c.secondAsk);
        RunSeconds(0.5);
        engine_.RunFrames(1);
        // Frame 61 after the first change. An incoming clip may be one frame into its fade, 0.5 /
        // 12 or about 0.04, which the tolerance of 0.05 allows.
        EXPECT_NEAR(Volume(), c.volumeAtSecond, 0.05);
        RunSeconds(0.5);
        EXPECT_EQ(player_->musicName(), c.endsOn);
        EXPECT_TRUE(player_->isMusicPlaying());
        EXPECT_FLOAT_EQ(Volume(), 0.5f);
        EXPECT_EQ(backend_.Count("music bgStartGame loop"), c.startsOfSecond);
        // Removes this controller before the next case makes its own; two at once would share the
        // one player.
        engine_.DestroyImmediate(&audio->gameObject());
    }
}

TEST_F(AudioControllerTest, StopFadesOutOverASecondThenStopsAndCallsBack) {
    AudioController* audio = MakeController();
    int called = 0;
    audio->StopBgMusic([&] { ++called; });
    EXPECT_EQ(called, 1) << "nothing playing: the callback runs at once";

    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    audio->StopBgMusic([&] { ++called; });
    RunSeconds(0.5);
    EXPECT_NEAR(Volume(), 0.25, 0.02);
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_EQ(called, 1);
    // 30 + 33 = 63 frames, just past the second. The callback must not come before this, hence the
    // check for 1 above.
    RunSeconds(0.55);
    EXPECT_FALSE(player_->isMusicPlaying());
    EXPECT_FLOAT_EQ(Volume(), 0);
    EXPECT_EQ(called, 2);
    // Only the real stop reached the device; the first call, with nothing playing, sent nothing.
    EXPECT_EQ(backend_.Count("stop music"), 1);
}

TEST_F(AudioControllerTest, ForcePlayStartsAtFullVolumeAndEndsAnyFade) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgStartGame);
    RunSeconds(0.1);
    audio->ForcePlayBgMusic(SoundName::BgMusic);
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    EXPECT_FLOAT_EQ(Volume(), AudioController::kForcedMusicVolume);
    // The fade-in towards 0.5 has to end here, or it would pull the forced volume back down in the
    // second that follows.
    EXPECT_FALSE(player_->isMusicFading());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Volume(), 1);
    // A change under way is dropped, not finished later.
    audio->PlayBgMusic(SoundName::BgStartGame);
    RunSeconds(0.3);
    audio->ForcePlayBgMusic(SoundName::BgMusic);
    // Longer than the rest of the fade-out (0.7 s) and the fade-in (0.2 s) together, so a change
    // that was still pending would show.
    RunSeconds(1.5);
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    EXPECT_FLOAT_EQ(Volume(), 1);
    // The one start is from the first line of the test; the second ask for bgStartGame never got
    // as far as playing.
    EXPECT_EQ(backend_.Count("music bgStartGame loop"), 1);
}

TEST_F(AudioControllerTest, PauseEndsTheFadeAtItsEndValueAndResumePlaysTheClipAgain) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.1);
    audio->ForcePauseBgMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
    EXPECT_FALSE(player_->isMusicFading());
    // The fade was only 0.1 s in, at about 0.1; pausing jumps to its target so that the later
    // resume is not stuck at a low volume.
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    EXPECT_EQ(backend_.Count("pause music"), 1);
    audio->ResumeBgMusic();
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    // Resuming goes through a new start of the clip and not the device's own resume, so a second
    // start is counted.
    EXPECT_EQ(backend_.Count("music bgMusic loop"), 2);
}

TEST_F(AudioControllerTest, WithMusicOffNothingStartsButForceStopStillStops) {
    using Op = std::function<void(AudioController&)>;
    struct Case {
        const char* what;
        Op op;
    };
    const Case cases[] = {
        {"PlayBgMusic", [](AudioController& a) { a.PlayBgMusic(SoundName::BgMusic); }},
        {"ForcePlayBgMusic", [](AudioController& a) { a.ForcePlayBgMusic(SoundName::BgMusic); }},
        {"ResumeBgMusic", [](AudioController& a) { a.ResumeBgMusic(); }},
    };
    AudioController* audio = MakeController();
    // Something to resume: music that played and was stopped before the toggle went off.
    audio->ForcePlayBgMusic(SoundName::BgStartGame);
    audio->ForceStopBgMusic();
    Record().EnableMusic = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the size catches every journalled call, a stray stop or pause included, and
        // not only a music start.
        size_t before = backend_.calls.size();
        c.op(*audio);
        RunSeconds(0.6);
        EXPECT_FALSE(player_->isMusicPlaying());
        EXPECT_EQ(backend_.calls.size(), before);
    }
    // Switched on just long enough to get music playing, then off again, to show that the toggle
    // holds back starts but not a forced stop.
    Record().EnableMusic = true;
    audio->ForcePlayBgMusic(SoundName::BgMusic);
    Record().EnableMusic = false;
    audio->ForceStopBgMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
    EXPECT_EQ(backend_.calls.back(), "stop music");
}

TEST_F(AudioControllerTest, MusicResumedAtSilenceFadesInWhenAskedForAgain) {
    // A stop fades to 0; an ad's resume then plays the clip at that volume. The next ask
    // for the same clip brings it back rather than leaving the game mute.
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    audio->StopBgMusic();
    RunSeconds(1.1);
    audio->ResumeBgMusic();
    ASSERT_TRUE(player_->isMusicPlaying());
    // The clip counts as playing but cannot be heard. This is the exception to leaving a playing
    // clip alone: the ask below must start a fade-in.
    ASSERT_FLOAT_EQ(Volume(), 0);
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
}

TEST_F(AudioControllerTest, AskingForTheStoppingClipBringsItBack) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    audio->StopBgMusic();
    RunSeconds(0.5);
    audio->PlayBgMusic(SoundName::BgMusic);
    // Longer than what was left of the fade-out, so a stop still pending would have silenced the
    // clip by now.
    RunSeconds(1.5);
    EXPECT_TRUE(player_->isMusicPlaying());
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    // The clip was never stopped and started over; its volume was turned around on the way down.
    EXPECT_EQ(backend_.MusicStarts(), 1);
}

TEST_F(AudioControllerTest, UnknownMusicPlaysNothingAndSaysSo) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    // Neither ask may touch the music already playing, although the second one is forced.
    audio->PlayBgMusic("noSuchSong");
    audio->ForcePlayBgMusic("noSuchSong");
    RunSeconds(1.5);
    EXPECT_EQ(player_->musicName(), SoundName::BgMusic);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    // Two asks for the missing name, one line in the log.
    EXPECT_EQ(Logged("[Audio] No clip named noSuchSong"), 1);
}

TEST_F(AudioControllerTest, AControllerGoneMidFadeLeavesThePlayerSound) {
    AudioController* audio = MakeController();
    audio->PlayBgMusic(SoundName::BgMusic);
    RunSeconds(0.6);
    audio->PlayBgMusic(SoundName::BgStartGame);
    // 0.3 s into the one-second fade-out, so bgStartGame is still waiting when its controller is
    // destroyed.
    RunSeconds(0.3);
    engine_.DestroyImmediate(&audio->gameObject());
    // The player runs the fade by itself, so the old clip still ends in silence and a stop. The
    // start of the next clip is lost with the controller.
    RunSeconds(1.5);
    EXPECT_FALSE(player_->isMusicPlaying()) << "the fade-out still ends in a stop";
    EXPECT_EQ(backend_.Count("music bgStartGame loop"), 0);
}

// ---------------------------------------------------------------- effects

TEST_F(AudioControllerTest, OneShotsOverlapAtTheirVolume) {
    AudioController* audio = MakeController();
    audio->PlaySFX(SoundName::FishHit);
    audio->PlaySFX(SoundName::FishHit, 0.4f);
    audio->PlaySFX(SoundName::FishSlash);
    EXPECT_EQ(backend_.Count("effect fishHit"), 2);
    EXPECT_EQ(backend_.Count("effect fishSlash"), 1);
    // In the order of the calls; the two without a volume play at 1.
    EXPECT_EQ(backend_.effectVolumes, (std::vector<float>{1, 0.4f, 1}));
    EXPECT_EQ(player_->activeEffectCount(), 3);
    EXPECT_TRUE(audio->loopingClip().empty());
    // 21 frames, while the longest of the three clips, fishSlash at 0.3 s, takes 18.
    RunSeconds(0.35);
    EXPECT_EQ(player_->activeEffectCount(), 0) << "one-shots end with their clips";
}

TEST_F(AudioControllerTest, TheLoopDoesNotRestartAndAnotherLoopReplacesIt) {
    AudioController* audio = MakeController();
    audio->PlaySFX(SoundName::FishRush, 1, true);
    audio->PlaySFX(SoundName::FishRush, 1, true);
    EXPECT_EQ(backend_.Count("loop fishRush"), 1);
    EXPECT_EQ(audio->loopingClip(), SoundName::FishRush);
    EXPECT_TRUE(player_->IsLooping(SoundName::FishRush));
    // There is one place for a looping effect: a different looping clip stops the old one first,
    // while the same clip asked for again changes nothing.
    audio->PlaySFX(SoundName::Siren, 0.7f, true);
    EXPECT_EQ(backend_.Count("stop fishRush"), 1);
    EXPECT_FALSE(player_->IsLooping(SoundName::FishRush));
    EXPECT_TRUE(player_->IsLooping(SoundName::Siren));
    EXPECT_FLOAT_EQ(backend_.effectVolumes.back(), 0.7f);
    EXPECT_EQ(audio->loopingClip(), SoundName::Siren);
}

TEST_F(AudioControllerTest, StopSFXStopsTheLoopAndLeavesOneShots) {
    AudioController* audio = MakeController();
    audio->PlaySFX(SoundName::FishRush, 1, true);
    audio->PlaySFX(SoundName::FishHit);
    audio->PlaySFX(SoundName::EatSushi);
    audio->StopSFX();
    EXPECT_FALSE(player_->IsLooping(SoundName::FishRush));
    EXPECT_TRUE(audio->loopingClip().empty());
    EXPECT_EQ(backend_.Count("stop fishRush"), 1);
    // A sum of zero rules out all three ways to lose a one-shot: either clip stopped by name, or
    // all voices stopped at once.
    EXPECT_EQ(backend_.Count("stop fishHit") + backend_.Count("stop EatSushi") + backend_.Count("stop all"), 0);
    // No frame has run since they started, so both one-shots must still be active.
    EXPECT_EQ(player_->activeEffectCount(), 2);
    audio->StopSFX();  // nothing looping: nothing to do
    EXPECT_EQ(backend_.Count("stop fishRush"), 1);
    // The loop starts again after a stop.
    audio->PlaySFX(SoundName::FishRush, 1, true);
    EXPECT_EQ(backend_.Count("loop fishRush"), 2);
}

TEST_F(AudioControllerTest, SwitchingSoundOffMidLoopStopsTheLoop) {
    AudioController* audio = MakeController();
    audio->PlaySFX(SoundName::FishRush, 1, true);
    audio->PlaySFX(SoundName::FishHit);
    engine_.RunFrames(2);
    EXPECT_TRUE(player_->IsLooping(SoundName::FishRush));
    // Only the record changes and the controller is not called, so it has to notice by itself in
    // the frame that follows.
    Record().EnableSound = false;  // the settings screen's toggle
    engine_.RunFrames(1);
    EXPECT_FALSE(player_->IsLooping(SoundName::FishRush));
    EXPECT_TRUE(audio->loopingClip().empty());
    // fishHit lasts 0.2 s, or 12 frames, and only 3 have run.
    EXPECT_EQ(player_->activeEffectCount(), 1) << "the one-shot runs out";
    Record().EnableSound = true;
    audio->PlaySFX(SoundName::FishRush, 1, true);
    EXPECT_EQ(backend_.Count("loop fishRush"), 2);
}

TEST_F(AudioControllerTest, KillStreakClipsPlayByNameAndUnknownStreaksStaySilent) {
    AudioController* audio = MakeController();
    struct Case {
        int streak;
        bool voiced;
    };
    // The two sides of the upper limit, 6 and 7, and a streak with two digits, which checks how
    // the name is put together.
    const Case cases[] = {{2, true}, {3, true}, {6, true}, {7, false}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        std::string name = SoundName::KillStreakClip(c.streak);
        EXPECT_EQ(name, "Combo" + std::to_string(c.streak));
        // Each name is played twice below: a voiced streak must sound both times, an unknown one
        // must add no call and only one log line.
        size_t before = backend_.calls.size();
        audio->PlaySFX(name);
        audio->PlaySFX(name);
        if (c.voiced) {
            EXPECT_EQ(backend_.Count("effect " + name), 2);
        } else {
            EXPECT_EQ(backend_.calls.size(), before);
            EXPECT_EQ(Logged("[Audio] No clip named " + name), 1) << "logged once, not on every kill";
        }
    }
}

TEST_F(AudioControllerTest, WithSoundOffNoEffectPlays) {
    AudioController* audio = MakeController();
    Record().EnableSound = false;
    audio->PlaySFX(SoundName::FishHit);
    audio->PlaySFX(SoundName::FishRush, 1, true);
    audio->PlaySFX("Combo3");
    // Stricter than counting effects: with sound off the controller must not send the device a
    // stop either.
    EXPECT_TRUE(backend_.calls.empty());
    EXPECT_EQ(player_->activeEffectCount(), 0);
    // The refused loop must not be remembered as playing, or a later ask for it would be taken for
    // a repeat and ignored.
    EXPECT_TRUE(audio->loopingClip().empty());
    // Music has its own toggle.
    audio->PlayBgMusic(SoundName::BgMusic);
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioControllerTest, WithoutAPlayerEverythingIsSilentAndCallbacksStillCome) {
    // Done before the controller is made, so it never sees a player at any point of the test.
    player_.reset();
    AudioController* audio = MakeController();
    int called = 0;
    audio->PlayBgMusic(SoundName::BgMusic);
    audio->ForcePlayBgMusic(SoundName::BgMusic);
    audio->ForcePauseBgMusic();
    audio->ResumeBgMusic();
    audio->ForceStopBgMusic();
    audio->StopBgMusic([&] { ++called; });
    audio->PlaySFX(SoundName::FishHit);
    audio->PlaySFX(SoundName::FishRush, 1, true);
    audio->StopSFX();
    RunSeconds(1.5);
    // Code that waits for the music to stop would hang if the callback were dropped for want of a
    // player.
    EXPECT_EQ(called, 1);
    // The fake device still exists but is no longer connected to anything, so an entry here could
    // only come from a player that should be gone.
    EXPECT_TRUE(backend_.calls.empty());
}

// ---------------------------------------------------------------- haptics

TEST_F(AudioControllerTest, HapticPulsesHaveTheirStrengthAndNeedTheToggle) {
    AudioController* audio = MakeController();
    using Op = void (AudioController::*)();
    // The calls share one signature, so the table holds member function pointers and one loop
    // checks both toggle states for each.
    struct Case {
        const char* what;
        Op op;
        HapticImpact impact;
    };
    const Case cases[] = {
        {"InitHaptic", &AudioController::InitHaptic, HapticImpact::Light},
        {"HapticKill", &AudioController::HapticKill, HapticImpact::Medium},
        {"HapticGetEnergy", &AudioController::HapticGetEnergy, HapticImpact::Light},
        {"HapticDead", &AudioController::HapticDead, HapticImpact::Heavy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        haptics_.pulses.clear();
        Record().EnableHaptic = true;
        (audio->*c.op)();
        EXPECT_EQ(haptics_.pulses, std::vector<HapticImpact>{c.impact});
        Record().EnableHaptic = false;
        (audio->*c.op)();
        // Still the one pulse from the call made with haptics on; the list is not cleared between
        // the two.
        EXPECT_EQ(haptics_.pulses.size(), 1u) << "haptics off: no pulse";
    }
}

TEST_F(AudioControllerTest, HapticsOffAtStartUpSendsNoPulse) {
    // The stored record says off before anything else runs; start-up's InitHaptic is silent.
    UserDataService::Instance()->LoadRecordFromText(R"({"EnableHaptic": false})");
    ASSERT_FALSE(Record().EnableHaptic);
    // Instance() and not MakeController(), so the controller first appears after the record says
    // off.
    AudioController::Instance()->InitHaptic();
    // A few frames, so that a pulse sent late, when the controller starts or updates, would be
    // caught too.
    RunSeconds(0.1);
    EXPECT_TRUE(haptics_.pulses.empty());
}

}  // namespace
}  // namespace reef

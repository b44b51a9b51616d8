/*
 * Runs the real match scene with the game's audio controller on top of a backend that writes down
 * what it is asked to play. The fixture builds the services that must outlive the scene load, then
 * the test loads the scene, lets frames pass and searches the recorded calls. Sounds are compared
 * by clip name, which the backend finds again from the clip and voice numbers it handed out.
 */
#include <map>
#include <memory>

#include "MatchTestSupport.h"
#include "match/AudioControllerBridge.h"
#include "match/GamePlayScene.h"
#include "persistence/UserDataService.h"
#include "platform/audio/Audio.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"

namespace reef::test {
namespace {

// What reaches the sound device.
struct RecordingBackend : AudioBackend {
    bool available() const override { return true; }
    int LoadClip(const SoundClip& clip) override {
        // The clip number handed back is the position in names, which is how the play calls below
        // turn it into a name again.
        names.push_back(clip.name);
        return static_cast<int>(names.size()) - 1;
    }
    void PlayMusic(int clip, bool) override { calls.push_back("music " + names[static_cast<size_t>(clip)]); }
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlayEffect(int clip, float, bool loop) override {
        calls.push_back((loop ? "loop " : "effect ") + names[static_cast<size_t>(clip)]);
        // Remembers which clip the voice plays, because StopVoice is given just the voice number.
        voices[next] = names[static_cast<size_t>(clip)];
        return next++;
    }
    void StopVoice(int voice) override { calls.push_back("stop " + voices[voice]); }
    void StopAllVoices() override { calls.push_back("stop all"); }
    // Matches the whole text of a call, made at any time since the start; it says nothing about
    // order or how often.
    bool Heard(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> names, calls;
    std::map<int, std::string> voices;
    int next = 1;
};

SoundClip Tone(const std::string& name) {
    SoundClip c;
    c.name = name;
    // A quarter of sampleRate in samples, all at 1000: at a rate of 44100 that makes 11025.
    c.samples.assign(static_cast<size_t>(c.sampleRate / 4), 1000);
    return c;
}

class AudioBridgeTest : public MatchTest {
protected:
    AudioBridgeTest() {
        GamePlayScene::Register(engine);
        MakePools(true);
        // Loading the match scene would take these objects down, so the configuration, the user
        // data and the audio controller are each marked to survive it.
        engine.DontDestroyOnLoad(&GameConfigManager::Instance()->gameObject());
        GameObject* users = engine.CreateObject("users");
        engine.DontDestroyOnLoad(users);
        users->AddComponent<UserDataService>()->LoadRecordFromText("");
        GameObject* go = engine.CreateObject("[@AudioController]");
        engine.DontDestroyOnLoad(go);
        // The object stays inactive while the controller receives its clips, so that it comes to
        // life with them already in place.
        go->SetActive(false);
        auto* audio = go->AddComponent<AudioController>();
        audio->SetAudioClips({Tone(SoundName::BgMusic), Tone(SoundName::BgStartGame), Tone(SoundName::FishRush),
                              Tone(SoundName::EatSushi)});
        go->SetActive(true);
    }
    RecordingBackend backend;
    // Declared after backend, so it is made later and destroyed earlier than the backend it points
    // to. The initializer also runs before the constructor body, so the player exists when the
    // controller is added.
    std::unique_ptr<AudioPlayer> player = std::make_unique<AudioPlayer>(engine, &backend);
};

TEST_F(AudioBridgeTest, TheMatchPlaysThroughTheGamesAudioController) {
    engine.scenes().LoadScene(SceneName::GamePlay);
    // Fetched after the load, since the manager belongs to the scene.
    GamePlayManager* gm = GamePlayManager::Instance;
    ASSERT_NE(dynamic_cast<AudioControllerBridge*>(gm->Audio), nullptr);
    Frames(40);
    EXPECT_TRUE(backend.Heard("music " + std::string(SoundName::BgMusic)));
    EXPECT_TRUE(backend.Heard("effect " + std::string(SoundName::BgStartGame)));
    // Starting a rush plays a looping sound, which goes on until the rush ends; the stop must hit
    // that same voice, which the recorded name proves.
    gm->OnRushAction(true);
    Frames(2);
    EXPECT_TRUE(backend.Heard("loop " + std::string(SoundName::FishRush)));
    gm->OnRushAction(false);
    Frames(2);
    EXPECT_TRUE(backend.Heard("stop " + std::string(SoundName::FishRush)));
}

}  // namespace
}  // namespace reef::test

// Sound: one music channel (loop, pause, fades), one-shot effects that overlap freely,
// and looping effects. AudioPlayer keeps the logical state (what plays, at which
// volume, fades, when one-shots end) itself, so the game behaves the same with or
// without a sound device; an AudioBackend makes it audible. With no device the
// backend is simply unavailable and everything else still works, silently.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/audio/SoundClip.h"

namespace reef {

// What a sound device does. Handles are the backend's; -1 is "none".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool available() const = 0;
    virtual int LoadClip(const SoundClip& clip) = 0;
    virtual void PlayMusic(int clip, bool loop) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;   // 0..1, already multiplied by the master
    // Plays on a free voice; returns the voice or -1.
    virtual int PlayEffect(int clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void StopAllVoices() = 0;
};

class AudioPlayer : public EngineSystem {
public:
    // backend may be null (no sound at all). Registers with the engine for its fades
    // (which run in real time, so a paused game still fades) and as the current player.
    AudioPlayer(Engine& engine, AudioBackend* backend);
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool deviceAvailable() const { return backend_ && backend_->available(); }

    // Clips by name (a clip of the same name replaces the earlier one).
    void AddClip(SoundClip clip);
    bool HasClip(std::string_view name) const;
    const SoundClip* FindClip(std::string_view name) const;

    // ---- music ----
    // Starts `name` at `volume` (false and a log line when there is no such clip).
    bool PlayMusic(std::string_view name, bool loop = true, float volume = 1);
    void PauseMusic();
    void ResumeMusic();   // plays the current clip again after a pause or stop
    void StopMusic();
    // Moves the music volume to `target` over `seconds` of real time, then calls `done`.
    // A fade in progress is replaced (its completion is not called).
    void FadeMusic(float target, float seconds, std::function<void()> done = {});
    // Ends a running fade at once at its end value (its completion is not called).
    void CancelMusicFade();
    void SetMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    bool isMusicPlaying() const { return musicPlaying_; }
    bool isMusicFading() const { return fade_.active; }
    const std::string& musicName() const { return musicName_; }

    // ---- effects ----
    // One-shot at `volume`; false when there is no such clip.
    bool PlayEffect(std::string_view name, float volume = 1);
    // A looping effect; playing the same name again while it loops does nothing.
    // Returns false when there is no such clip.
    bool PlayLooping(std::string_view name, float volume = 1);
    void StopLooping(std::string_view name);
    bool IsLooping(std::string_view name) const;
    // Stops every effect, one-shots and loops.
    void StopAllEffects();
    // One-shots still sounding (by their length), plus loops.
    int activeEffectCount() const;

    // Master volumes, 0..1.
    void SetMasterMusicVolume(float v);
    void SetMasterEffectsVolume(float v);
    float masterMusicVolume() const { return masterMusic_; }
    float masterEffectsVolume() const { return masterEffects_; }

    void OnUpdate() override;

    static AudioPlayer* Current();

private:
    struct Clip {
        SoundClip clip;
        int handle = -1;
    };
    struct OneShot {
        double endsAt;
        int voice;
    };
    struct Loop {
        std::string name;
        int voice;
    };
    struct Fade {
        bool active = false;
        float from = 0, to = 0, seconds = 0, elapsed = 0;
        std::function<void()> done;
    };
    Clip* Find(std::string_view name);
    void ApplyMusicVolume();
    double now() const;

    Engine& engine_;
    AudioBackend* backend_;
    std::unordered_map<std::string, Clip> clips_;
    std::string musicName_;
    int musicHandle_ = -1;
    bool musicLoop_ = true;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    Fade fade_;
    std::vector<OneShot> oneShots_;
    std::vector<Loop> loops_;
    float masterMusic_ = 1, masterEffects_ = 1;
    AudioPlayer* previous_ = nullptr;
};

}  // namespace reef

// The game's sound: background music with fades, one-shot effects, the one looping
// effect (the rush), and haptic pulses, each behind the player's toggle in the user
// record (no record yet counts as on). The clips come from the game's sound bank
// (content/audio/gamesounds.json), rendered when the controller starts, and play
// through the current AudioPlayer; without one everything is silent.
//
// The player's music channel is the music source, its one-shots the effect source, and
// the one loop this controller keeps going is the rush source.
//
// Rendering the bank takes a fifth of a second, so it runs on a worker while the game
// boots; the first use of a clip before it is done waits for it.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/system/Haptics.h"
#include "platform/audio/SoundClip.h"

namespace reef {

class AudioPlayer;
class UserData;

class AudioController : public SingletonMono<AudioController> {
public:
    static constexpr const char* kSoundBankFile = "audio/gamesounds.json";
    static constexpr float kMusicVolume = 0.5f;         // music started by PlayBgMusic
    static constexpr float kForcedMusicVolume = 1.0f;   // music started by ForcePlayBgMusic
    static constexpr float kFadeInSeconds = 0.5f;       // music starting from silence
    static constexpr float kFadeOutSeconds = 1.0f;      // StopBgMusic, and the old clip of a change
    static constexpr float kSwitchFadeInSeconds = 0.2f; // the new clip of a change

    AudioController();
    ~AudioController() override;

    // The player's toggles.
    bool EnableMusic() const;
    bool EnableSoundFx() const;
    bool EnableHaptic() const;

    // All clips of the game; a clip is found by its name.
    const std::vector<SoundClip>& ListAudio() const;
    // The first clip of that name, or null.
    const SoundClip* GetAudioClip(std::string_view clipName) const;
    // Waking, the controller loads the game's sound bank unless it was given clips already.
    // Replaces the clips with a rendered sound bank; false (clips kept) when it cannot be
    // read. The bank is read at once and rendered on a worker.
    bool LoadSoundBank(const std::string& path);
    // True while the bank is still being rendered.
    bool isLoading() const;
    void SetAudioClips(std::vector<SoundClip> clips);

    // ---- music ----
    // Fades to `soundName` at volume 0.5: from silence over 0.5 s; from another clip by
    // fading that out over 1 s and the new one in over 0.2 s. The clip already playing
    // (or already on its way in) is left alone.
    void PlayBgMusic(const std::string& soundName);
    // Fades the music out over 1 s, stops it, then calls `onCompleteCallback`; with no
    // music playing the callback runs at once.
    void StopBgMusic(std::function<void()> onCompleteCallback = {});
    // Plays `soundName` at once at volume 1 (music on only).
    void ForcePlayBgMusic(const std::string& soundName);
    void ForcePauseBgMusic();
    // Stops the music at once, whatever the music toggle says.
    void ForceStopBgMusic();
    // Plays the current music clip again (music on only).
    void ResumeBgMusic();

    // ---- effects ----
    // A one-shot (they overlap freely) or, with isLoop, the one looping effect: the
    // clip already looping carries on, another replaces it. Sound on only.
    void PlaySFX(std::string_view soundName, float volume = 1, bool isLoop = false);
    // Stops the looping effect; one-shots run to their end. Switching sound off stops
    // the loop too (at the next frame).
    void StopSFX();
    // The clip of the looping effect while it plays, else empty.
    const std::string& loopingClip() const { return loopClip_; }

    // ---- haptics (haptics on only) ----
    void InitHaptic();        // light: start-up wakes the haptics library
    void HapticKill();        // medium
    void HapticGetEnergy();   // light
    void HapticDead();        // heavy

protected:
    void Awake() override;
    void Update() override;

private:
    // Takes the rendered clips once the worker is done (waiting for it when `wait`).
    void CollectClips(bool wait) const;
    const UserData* Record() const;
    // The player to play through, with this controller's clips loaded; null when none.
    AudioPlayer* Player();
    AudioPlayer* Player(const SoundClip& clip);
    // The player holding the named clip; none (and a warning, once per name) without one.
    AudioPlayer* PlayerWithClip(std::string_view name);
    // Ends a running music fade at its end value and forgets what it was for.
    void CancelMusicFade(AudioPlayer& player);
    // Our fade-out is running (a stop, or the first half of a change).
    bool FadingOut(const AudioPlayer& player) const;
    void BeginFadeOut(AudioPlayer& player, std::function<void()> onComplete);
    void OnFadedOut(AudioPlayer& player);
    void WarnMissing(std::string_view name);
    void Pulse(HapticImpact impact);

    // The clips are filled in from the worker by const lookups too.
    mutable std::vector<SoundClip> listAudio_;
    mutable std::future<std::vector<SoundClip>> rendering_;
    mutable AudioPlayer* loadedInto_ = nullptr;   // the player last given every clip
    std::string loopClip_;
    bool fadingOut_ = false;
    std::string pendingMusic_;            // the clip that comes in when the fade-out ends
    std::vector<std::string> warned_;     // missing names already logged
    // Fade completions outlive nothing: they check this before touching the controller.
    std::shared_ptr<AudioController*> life_;
};

}  // namespace reef

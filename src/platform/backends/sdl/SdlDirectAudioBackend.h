// Sound on plain SDL2 audio (no SDL_mixer): an audio device whose callback runs the
// software mixer, for builds that have SDL2 but not SDL_mixer (the browser). The same
// voices as the SDL_mixer backend: music on voice 0, effects on the lowest free one of
// the other 23. With no sound device it reports itself unavailable and stays silent.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/backends/portable/SoftwareMixer.h"

namespace reef {

class SdlDirectAudioBackend final : public AudioBackend {
public:
    SdlDirectAudioBackend();
    ~SdlDirectAudioBackend() override;
    SdlDirectAudioBackend(const SdlDirectAudioBackend&) = delete;
    SdlDirectAudioBackend& operator=(const SdlDirectAudioBackend&) = delete;

    bool available() const override { return device_ != 0; }
    int LoadClip(const SoundClip& clip) override;
    void PlayMusic(int clip, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    int PlayEffect(int clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void StopAllVoices() override;

    // The device's format as opened (0 when unavailable), and how many effects sound.
    int outputRate() const { return mixer_ ? mixer_->outputRate() : 0; }
    int outputChannels() const { return mixer_ ? mixer_->outputChannels() : 0; }
    int playingEffectCount() const;
    // Buffers the device has asked the mixer to fill.
    uint64_t callbackCount() const;

private:
    static void Fill(void* self, uint8_t* stream, int bytes);
    // Runs `f` on the mixer with the device's callback held off.
    template <typename F>
    auto Locked(F&& f) const;

    std::unique_ptr<SoftwareMixer> mixer_;
    uint32_t device_ = 0;
    uint64_t callbacks_ = 0;
    bool initialisedAudio_ = false;
};

}  // namespace reef

// Sound through SDL_mixer: music on a reserved channel, effects on the others. When
// there is no sound device the backend reports itself unavailable and stays silent.
#pragma once

#include <vector>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace reef {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    bool available() const override { return open_; }
    int LoadClip(const SoundClip& clip) override;
    void PlayMusic(int clip, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    int PlayEffect(int clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void StopAllVoices() override;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> wav;   // the chunk is decoded from this
    };
    std::vector<Chunk> chunks_;
    bool open_ = false;
    bool initialisedAudio_ = false;
};

}  // namespace reef

// The mixer behind the plain-SDL2 sound backend: clips held as 16-bit PCM at the output
// rate, one music voice (loop, pause, resume, stop, volume) and effect voices, summed
// into interleaved 16-bit frames. The voice policy is SDL_mixer's as the SDL_mixer
// backend uses it: voice 0 is the music's, a new effect takes the lowest free voice
// and, when every voice is busy, is not played (-1). Sums saturate rather than wrap.
// Mix() allocates nothing and takes no lock; the caller keeps it and the control calls
// apart (the SDL backend locks its audio device around each control call).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace reef {

class SoftwareMixer {
public:
    static constexpr int kMusicVoice = 0;
    static constexpr int kVoices = 24;  // the music's and 23 for effects

    // `outputRate` frames a second, `outputChannels` samples a frame (1 or 2).
    SoftwareMixer(int outputRate, int outputChannels);

    int outputRate() const { return rate_; }
    int outputChannels() const { return channels_; }

    // Converts the clip to the output rate (linear interpolation) and keeps it; the
    // handle, or -1 for an empty clip or one without a sample rate.
    int AddClip(const SoundClip& clip);
    size_t clipFrames(int clip) const;

    // Music: starts `clip` from its beginning (un-pausing), looping or once.
    void PlayMusic(int clip, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void SetMusicVolume(float volume);  // 0..1

    // An effect on the lowest free voice at `volume` (0..1); the voice, or -1 when the
    // clip is unknown or every effect voice is busy.
    int PlayEffect(int clip, float volume, bool loop);
    void StopVoice(int voice);  // an effect voice; the music's is left alone
    void StopAllVoices();       // every effect voice

    bool IsPlaying(int voice) const;
    int playingEffectCount() const;

    // Fills `out` (interleaved, a whole number of frames) with the sum of the playing
    // voices, advancing them; silence where nothing plays.
    void Mix(std::span<int16_t> out);

private:
    struct Voice {
        const std::vector<int16_t>* clip = nullptr;  // null: free
        size_t position = 0;
        int gain = 0;  // of 1 << kGainBits
        bool loop = false;
        bool paused = false;
    };
    static constexpr int kGainBits = 15;
    static constexpr size_t kBlockFrames = 256;

    bool ValidClip(int clip) const { return clip >= 0 && static_cast<size_t>(clip) < clips_.size(); }
    static int GainOf(float volume);
    void MixBlock(int16_t* out, size_t frames);

    int rate_;
    int channels_;
    // Each clip in its own allocation, so a voice's pointer survives clips added later.
    std::vector<std::unique_ptr<std::vector<int16_t>>> clips_;
    std::array<Voice, kVoices> voices_{};
    int musicGain_ = 1 << kGainBits;
    std::array<int32_t, kBlockFrames> sum_{};
};

}  // namespace reef

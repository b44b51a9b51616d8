/*
 * Turns stored clips into a stream of 16-bit output frames. AddClip resamples each clip once, so
 * that mixing only has to scale and add. The play calls point a voice at a stored clip, and Mix
 * cuts the caller's buffer into blocks for MixBlock, which advances the voices and frees those
 * that finish. Voices hold bare pointers, which stay good because clips are only ever added.
 * Control calls and Mix change the same voices without synchronization, so they must not overlap.
 */
#include "platform/backends/portable/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace reef {

// The limits keep later divisions by the rate and the channel count away from zero.
SoftwareMixer::SoftwareMixer(int outputRate, int outputChannels)
    : rate_(std::max(1, outputRate)), channels_(std::clamp(outputChannels, 1, 2)) {}

// Fixed-point gain: 0.5 becomes 16384, and 1.0 becomes 32768, which leaves samples unchanged after
// MixBlock's shift.
int SoftwareMixer::GainOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * (1 << kGainBits)));
}

int SoftwareMixer::AddClip(const SoundClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return -1;
    auto samples = std::make_unique<std::vector<int16_t>>();
    if (clip.sampleRate == rate_) {
        *samples = clip.samples;
    } else {
        // Linear interpolation between the clip's samples at the output's times.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        // The frame count is rounded up: 100 samples from 44100 to 48000 Hz make 108.8, so 109
        // frames.
        const uint64_t in = clip.samples.size(), from = static_cast<uint64_t>(clip.sampleRate);
        const size_t frames = std::max<size_t>(1, static_cast<size_t>((in * static_cast<uint64_t>(rate_) + from - 1) / from));
        samples->resize(frames);
        const size_t last = clip.samples.size() - 1;
        for (size_t i = 0; i < frames; ++i) {
            const double at = static_cast<double>(i) * step;
            // Both neighbours stop at the last sample, so output times beyond it repeat that
            // sample instead of reading past the end.
            const size_t a = std::min(static_cast<size_t>(at), last), b = std::min(a + 1, last);
            const double t = at - static_cast<double>(a);
            (*samples)[i] = static_cast<int16_t>(std::lround(clip.samples[a] * (1 - t) + clip.samples[b] * t));
        }
    }
    clips_.push_back(std::move(samples));
    return static_cast<int>(clips_.size() - 1);
}

size_t SoftwareMixer::clipFrames(int clip) const { return ValidClip(clip) ? clips_[static_cast<size_t>(clip)]->size() : 0; }

void SoftwareMixer::PlayMusic(int clip, bool loop) {
    if (!ValidClip(clip)) return;
    // The voice's own gain stays 0 because MixBlock uses musicGain_ for music; the volume thus
    // carries over from one track to the next.
    voices_[kMusicVoice] = {clips_[static_cast<size_t>(clip)].get(), 0, 0, loop, false};
}

void SoftwareMixer::PauseMusic() { voices_[kMusicVoice].paused = true; }

void SoftwareMixer::ResumeMusic() { voices_[kMusicVoice].paused = false; }

void SoftwareMixer::StopMusic() { voices_[kMusicVoice] = Voice{}; }

void SoftwareMixer::SetMusicVolume(float volume) { musicGain_ = GainOf(volume); }

int SoftwareMixer::PlayEffect(int clip, float volume, bool loop) {
    if (!ValidClip(clip)) return -1;
    for (int v = kMusicVoice + 1; v < kVoices; ++v) {
        Voice& voice = voices_[static_cast<size_t>(v)];
        // A voice without a clip is free. A looping effect holds its voice until it is stopped.
        if (voice.clip) continue;
        voice = {clips_[static_cast<size_t>(clip)].get(), 0, GainOf(volume), loop, false};
        return v;
    }
    return -1;
}

void SoftwareMixer::StopVoice(int voice) {
    // The range test also ignores the -1 of an effect that was not played.
    if (voice > kMusicVoice && voice < kVoices) voices_[static_cast<size_t>(voice)] = Voice{};
}

void SoftwareMixer::StopAllVoices() {
    for (int v = kMusicVoice + 1; v < kVoices; ++v) voices_[static_cast<size_t>(v)] = Voice{};
}

bool SoftwareMixer::IsPlaying(int voice) const {
    if (voice < 0 || voice >= kVoices) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    // Paused music reports false, though it keeps its clip and position.
    return v.clip && !v.paused;
}

int SoftwareMixer::playingEffectCount() const {
    int n = 0;
    for (int v = kMusicVoice + 1; v < kVoices; ++v) n += IsPlaying(v);
    return n;
}

void SoftwareMixer::Mix(std::span<int16_t> out) {
    const size_t frames = out.size() / static_cast<size_t>(channels_);
    // sum_ holds one block, so 600 frames are mixed as 256, 256 and 88.
    for (size_t done = 0; done < frames; done += kBlockFrames) {
        MixBlock(out.data() + done * static_cast<size_t>(channels_), std::min(kBlockFrames, frames - done));
    }
    // A part frame at the end (a caller's odd buffer) stays silent.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<size_t>(channels_)), out.end(), int16_t{0});
}

void SoftwareMixer::MixBlock(int16_t* out, size_t frames) {
    std::fill_n(sum_.begin(), frames, 0);
    for (int v = 0; v < kVoices; ++v) {
        Voice& voice = voices_[static_cast<size_t>(v)];
        if (!voice.clip || voice.paused) continue;
        const int gain = v == kMusicVoice ? musicGain_ : voice.gain;
        const std::vector<int16_t>& clip = *voice.clip;
        size_t i = 0;
        while (i < frames) {
            // Testing before each copy lets a short loop restart several times within a block.
            // Since AddClip refuses empty clips, n is at least 1 and the loop advances.
            if (voice.position >= clip.size()) {
                if (!voice.loop) {
                    voice = Voice{};
                    break;
                }
                voice.position = 0;
            }
            const size_t n = std::min(frames - i, clip.size() - voice.position);
            const int16_t* from = clip.data() + voice.position;
            // A sample times the full gain is at most 2^30 in size, and 24 full voices sum to
            // about 786,000, so 32 bits suffice.
            for (size_t k = 0; k < n; ++k) sum_[i + k] += (static_cast<int32_t>(from[k]) * gain) >> kGainBits;
            i += n;
            voice.position += n;
        }
        // A one-shot that ended exactly at the block's end frees its voice now.
        if (voice.clip && !voice.loop && voice.position >= clip.size()) voice = Voice{};
    }
    for (size_t i = 0; i < frames; ++i) {
        // Clamping comes after all voices are summed, so loud voices of opposite sign can still
        // cancel; 40000 becomes 32767.
        const int16_t s = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
        for (int c = 0; c < channels_; ++c) *out++ = s;
    }
}

}  // namespace reef

/*
 * SDL's audio thread calls Fill whenever the device wants a buffer, and Fill has the mixer write
 * it. The public methods change the same mixer from the caller's thread, so they go through
 * Locked, which holds the callback off meanwhile. A non-zero device_ means that mixer_ exists too,
 * which is why each of them tests available() before locking. The constructor must finish the
 * mixer before it starts the device.
 */
#include "platform/backends/sdl/SdlDirectAudioBackend.h"

#include <SDL.h>

#include <span>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

SdlDirectAudioBackend::SdlDirectAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(text::Cat("Sound is off: no audio device (", SDL_GetError(), ")"));
            return;
        }
        initialisedAudio_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    // The callback keeps this raw pointer, so the object must stay at one address while the device
    // is open.
    want.userdata = this;
    // The device's own rate and channel count are taken as they come (a browser mixes
    // at 48 kHz); the sample format stays 16-bit.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Log::Info(text::Cat("Sound is off: the audio device did not open (", SDL_GetError(), ")"));
        return;
    }
    // One channel stays mono, two or more give a stereo mixer at the rate the device really has.
    mixer_ = std::make_unique<SoftwareMixer>(have.freq, have.channels >= 2 ? 2 : 1);
    if (have.channels > 2) {
        // More speakers than two: the mixer writes stereo, so ask again for exactly that.
        SDL_CloseAudioDevice(device);
        want.channels = 2;
        // Channel changes are no longer allowed, so SDL converts stereo to the speakers itself,
        // while the rate may still differ. The mixer is then rebuilt, since the second open may
        // return another rate.
        const SDL_AudioDeviceID stereo = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (stereo == 0) {
            // Dropping the mixer makes outputRate and outputChannels report 0, in line with
            // available().
            mixer_.reset();
            Log::Info(text::Cat("Sound is off: the audio device did not open (", SDL_GetError(), ")"));
            return;
        }
        mixer_ = std::make_unique<SoftwareMixer>(have.freq, 2);
        device_ = stereo;
    } else {
        device_ = device;
    }
    // SDL opens a device paused, so Fill cannot run before this line, when mixer_ and device_ are
    // both set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlDirectAudioBackend::~SdlDirectAudioBackend() {
    // Closing ends the callbacks first; mixer_ is destroyed only after this body, so Fill never
    // meets a dead mixer.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlDirectAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlDirectAudioBackend*>(self);
    ++backend->callbacks_;
    // The size comes in bytes and the mixer counts single samples: 1024 stereo frames are 4096
    // bytes, or 2048 samples.
    backend->mixer_->Mix(std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}

// The result of `f` is computed before `unlock` goes out of scope, so it is read under the lock,
// and the lock is released even if `f` throws. Being const does not protect the mixer: the pointer
// is const, not what it points to.
template <typename F>
auto SdlDirectAudioBackend::Locked(F&& f) const {
    SDL_LockAudioDevice(device_);
    struct Unlock {
        uint32_t device;
        ~Unlock() { SDL_UnlockAudioDevice(device); }
    } unlock{device_};
    return f(*mixer_);
}

int SdlDirectAudioBackend::LoadClip(const SoundClip& clip) {
    if (!available()) return -1;
    const int handle = Locked([&](SoftwareMixer& m) { return m.AddClip(clip); });
    if (handle < 0) Log::Warning(text::Cat("Sound ", clip.name, " could not be loaded: it has no samples"));
    return handle;
}

void SdlDirectAudioBackend::PlayMusic(int clip, bool loop) {
    if (available()) Locked([&](SoftwareMixer& m) { m.PlayMusic(clip, loop); });
}

void SdlDirectAudioBackend::PauseMusic() {
    if (available()) Locked([](SoftwareMixer& m) { m.PauseMusic(); });
}

void SdlDirectAudioBackend::ResumeMusic() {
    if (available()) Locked([](SoftwareMixer& m) { m.ResumeMusic(); });
}

void SdlDirectAudioBackend::StopMusic() {
    if (available()) Locked([](SoftwareMixer& m) { m.StopMusic(); });
}

void SdlDirectAudioBackend::SetMusicVolume(float volume) {
    if (available()) Locked([&](SoftwareMixer& m) { m.SetMusicVolume(volume); });
}

int SdlDirectAudioBackend::PlayEffect(int clip, float volume, bool loop) {
    if (!available()) return -1;
    return Locked([&](SoftwareMixer& m) { return m.PlayEffect(clip, volume, loop); });
}

void SdlDirectAudioBackend::StopVoice(int voice) {
    if (available()) Locked([&](SoftwareMixer& m) { m.StopVoice(voice); });
}

void SdlDirectAudioBackend::StopAllVoices() {
    if (available()) Locked([](SoftwareMixer& m) { m.StopAllVoices(); });
}

int SdlDirectAudioBackend::playingEffectCount() const {
    if (!available()) return 0;
    return Locked([](SoftwareMixer& m) { return m.playingEffectCount(); });
}

uint64_t SdlDirectAudioBackend::callbackCount() const {
    if (!available()) return 0;
    // The audio thread writes this counter in Fill, so even a plain read takes the lock.
    return Locked([this](SoftwareMixer&) { return callbacks_; });
}

}  // namespace reef

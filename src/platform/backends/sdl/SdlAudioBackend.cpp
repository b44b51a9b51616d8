/*
 * Each clip is wrapped as a WAV image, converted once by SDL_mixer and kept in chunks_; its handle
 * is the index there, so entries stay until the destructor. Playing sends the chunk to channel 0
 * for music or to a free channel from 1 to 23 for effects, and that channel number is the voice to
 * stop later. While open_ is false the playback calls do nothing, and loads and effects return -1.
 */
#include "platform/backends/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
constexpr int kMusicChannel = 0;
constexpr int kChannels = 24;

// Lowest byte first whatever the machine's own order, as WAV needs: 0x01020304 goes out as 04 03
// 02 01.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A mono 16-bit WAV in memory, which SDL_mixer converts to the device format.
std::vector<uint8_t> MakeWav(const SoundClip& clip) {
    std::vector<uint8_t> b;
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 1000 samples give 2000 data bytes, 2036 here
    // and 2044 in all.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(clip.sampleRate));
    Put32(b, static_cast<uint32_t>(clip.sampleRate * 2));
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (int16_t s : clip.samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}

// Clamps, then rounds to SDL_mixer's range of 0 to 128: 0.3 gives 38.4 + 0.5, cut to 38.
int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(text::Cat("Sound is off: no audio device (", SDL_GetError(), ")"));
            return;
        }
        // Kept even if the device fails to open below, so the destructor quits the subsystem
        // exactly when this object started it.
        initialisedAudio_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(text::Cat("Sound is off: the audio device did not open (", Mix_GetError(), ")"));
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 plays the music
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Channels stop before their chunks are freed, and chunks go before the mixer closes.
        Mix_HaltChannel(-1);
        for (Chunk& c : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::LoadClip(const SoundClip& clip) {
    if (!open_ || clip.samples.empty()) return -1;
    std::vector<uint8_t> wav = MakeWav(clip);
    // The final 1 has SDL_mixer close the stream. The chunk holds its own converted samples, so
    // the local buffer can end with this call.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warning(text::Cat("Sound ", clip.name, " could not be loaded: ", Mix_GetError()));
        return -1;
    }
    chunks_.push_back({chunk, {}});
    return static_cast<int>(chunks_.size() - 1);
}

void SdlAudioBackend::PlayMusic(int clip, bool loop) {
    if (!open_ || clip < 0 || clip >= static_cast<int>(chunks_.size())) return;
    Mix_PlayChannel(kMusicChannel, chunks_[static_cast<size_t>(clip)].chunk, loop ? -1 : 0);
}

void SdlAudioBackend::PauseMusic() {
    if (open_) Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::ResumeMusic() {
    if (open_) Mix_Resume(kMusicChannel);
}

void SdlAudioBackend::StopMusic() {
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) Mix_Volume(kMusicChannel, ToMixVolume(volume));
}

int SdlAudioBackend::PlayEffect(int clip, float volume, bool loop) {
    if (!open_ || clip < 0 || clip >= static_cast<int>(chunks_.size())) return -1;
    int channel = Mix_PlayChannel(-1, chunks_[static_cast<size_t>(clip)].chunk, loop ? -1 : 0);
    // A channel keeps its volume after an effect ends, so each new effect must set its own.
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
    return channel;
}

void SdlAudioBackend::StopVoice(int voice) {
    // The test also keeps out -1, PlayEffect's failure value, which SDL_mixer would take as "halt
    // every channel", music included.
    if (open_ && voice > kMusicChannel) Mix_HaltChannel(voice);
}

void SdlAudioBackend::StopAllVoices() {
    if (!open_) return;
    for (int c = kMusicChannel + 1; c < kChannels; ++c) Mix_HaltChannel(c);
}

}  // namespace reef

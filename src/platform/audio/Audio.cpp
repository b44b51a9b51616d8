/*
 * Tracks which music, one-shots and loops are playing, and passes each change on to the backend
 * only while a device is available. AddClip has to come first: the play calls look clips up by
 * name and use the handle stored there. The engine then drives OnUpdate, which drops finished
 * one-shots and moves the fade along. Each music volume change ends in ApplyMusicVolume, where the
 * master volume is mixed in.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
AudioPlayer* g_player = nullptr;
}

AudioPlayer* AudioPlayer::Current() { return g_player; }

AudioPlayer::AudioPlayer(Engine& engine, AudioBackend* backend) : engine_(engine), backend_(backend) {
    // This reserve is also a limit: PlayEffect records a one-shot only while there is spare
    // capacity, so the list never reallocates.
    oneShots_.reserve(64);
    loops_.reserve(8);
    engine_.AddSystem(this);
    // Players stack up: the newest is current, and its destructor hands the role back to the one
    // it replaced.
    previous_ = g_player;
    g_player = this;
}

AudioPlayer::~AudioPlayer() {
    engine_.RemoveSystem(this);
    if (g_player == this) g_player = previous_;
}

double AudioPlayer::now() const { return engine_.clock().realtimeSinceStartup; }

void AudioPlayer::AddClip(SoundClip clip) {
    // The name is copied first because the clip is moved from before the map key is needed.
    std::string name = clip.name;
    Clip c;
    // A clip added without a device keeps -1 and stays silent, though still tracked as playing,
    // until it is added again.
    c.handle = deviceAvailable() ? backend_->LoadClip(clip) : -1;
    c.clip = std::move(clip);
    clips_[name] = std::move(c);
}

bool AudioPlayer::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

const SoundClip* AudioPlayer::FindClip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    // The pointer survives later insertions, since unordered_map doesn't move its elements, but
    // adding the same name again changes what it points to.
    return it == clips_.end() ? nullptr : &it->second.clip;
}

AudioPlayer::Clip* AudioPlayer::Find(std::string_view name) {
    // Called on every play: look up without building a string when the map is small
    // would need heterogeneous lookup; std::string of a short name stays in SSO.
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : &it->second;
}

void AudioPlayer::ApplyMusicVolume() {
    // A music volume of 0.5 under a master of 0.4 reaches the device as 0.2; musicVolume_ itself
    // stays 0.5.
    if (deviceAvailable()) backend_->SetMusicVolume(std::clamp(musicVolume_ * masterMusic_, 0.0f, 1.0f));
}

bool AudioPlayer::PlayMusic(std::string_view name, bool loop, float volume) {
    Clip* c = Find(name);
    if (!c) {
        Log::Warning(text::Cat("No sound named ", name));
        return false;
    }
    // State is recorded before the device is considered, so isMusicPlaying answers the same with
    // or without sound. An unknown name has returned by now and leaves the current music alone.
    musicName_ = c->clip.name;
    musicHandle_ = c->handle;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceAvailable() && musicHandle_ >= 0) {
        backend_->PlayMusic(musicHandle_, loop);
        ApplyMusicVolume();
    }
    return true;
}

void AudioPlayer::PauseMusic() {
    musicPlaying_ = false;
    if (deviceAvailable()) backend_->PauseMusic();
}

void AudioPlayer::ResumeMusic() {
    if (musicName_.empty()) return;
    musicPlaying_ = true;
    if (deviceAvailable() && musicHandle_ >= 0) {
        // Uses PlayMusic rather than the backend's ResumeMusic, so it works after StopMusic as
        // well as after a pause.
        backend_->PlayMusic(musicHandle_, musicLoop_);
        ApplyMusicVolume();
    }
}

void AudioPlayer::StopMusic() {
    musicPlaying_ = false;
    if (deviceAvailable()) backend_->StopMusic();
}

void AudioPlayer::FadeMusic(float target, float seconds, std::function<void()> done) {
    fade_.active = true;
    fade_.from = musicVolume_;
    fade_.to = std::clamp(target, 0.0f, 1.0f);
    fade_.seconds = std::max(0.0f, seconds);
    fade_.elapsed = 0;
    fade_.done = std::move(done);
    // A fade of zero seconds finishes inside this call, so `done` runs before FadeMusic returns.
    if (fade_.seconds == 0) OnUpdate();
}

void AudioPlayer::CancelMusicFade() {
    if (!fade_.active) return;
    fade_.active = false;
    fade_.done = {};
    SetMusicVolume(fade_.to);
}

// Fade steps come through here too, so setting a volume does not end a running fade; the next
// update writes over it.
void AudioPlayer::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

bool AudioPlayer::PlayEffect(std::string_view name, float volume) {
    Clip* c = Find(name);
    if (!c) return false;
    int voice = -1;
    if (deviceAvailable() && c->handle >= 0)
        voice = backend_->PlayEffect(c->handle, std::clamp(volume * masterEffects_, 0.0f, 1.0f), false);
    // Once the list is full the effect still sounds but is left out of activeEffectCount.
    if (oneShots_.size() < oneShots_.capacity()) oneShots_.push_back({now() + c->clip.duration(), voice});
    return true;
}

bool AudioPlayer::PlayLooping(std::string_view name, float volume) {
    if (IsLooping(name)) return true;
    Clip* c = Find(name);
    if (!c) return false;
    int voice = -1;
    if (deviceAvailable() && c->handle >= 0)
        voice = backend_->PlayEffect(c->handle, std::clamp(volume * masterEffects_, 0.0f, 1.0f), true);
    loops_.push_back({c->clip.name, voice});
    return true;
}

void AudioPlayer::StopLooping(std::string_view name) {
    for (size_t i = 0; i < loops_.size(); ++i) {
        if (loops_[i].name != name) continue;
        if (deviceAvailable() && loops_[i].voice >= 0) backend_->StopVoice(loops_[i].voice);
        loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(i));
        // One match is enough, because PlayLooping refuses a name that already loops.
        return;
    }
}

bool AudioPlayer::IsLooping(std::string_view name) const {
    return std::any_of(loops_.begin(), loops_.end(), [&](const Loop& l) { return l.name == name; });
}

void AudioPlayer::StopAllEffects() {
    if (deviceAvailable()) backend_->StopAllVoices();
    oneShots_.clear();
    loops_.clear();
}

int AudioPlayer::activeEffectCount() const {
    double t = now();
    int n = static_cast<int>(loops_.size());
    // The strict comparison matches the removal test in OnUpdate, so the count is right even
    // before the next update clears expired entries.
    for (const OneShot& s : oneShots_) n += s.endsAt > t;
    return n;
}

void AudioPlayer::SetMasterMusicVolume(float v) {
    masterMusic_ = std::clamp(v, 0.0f, 1.0f);
    ApplyMusicVolume();
}

// Applies to effects started from now on; voices already playing keep their volume.
void AudioPlayer::SetMasterEffectsVolume(float v) { masterEffects_ = std::clamp(v, 0.0f, 1.0f); }

void AudioPlayer::OnUpdate() {
    double t = now();
    std::erase_if(oneShots_, [t](const OneShot& s) { return s.endsAt <= t; });
    if (!fade_.active) return;
    fade_.elapsed += engine_.clock().unscaledDeltaTime;
    // Fading from 1 to 0 over 2 seconds, 0.5 seconds in gives k = 0.25 and a volume of 0.75.
    float k = fade_.seconds > 0 ? std::min(1.0f, fade_.elapsed / fade_.seconds) : 1.0f;
    SetMusicVolume(fade_.from + (fade_.to - fade_.from) * k);
    if (k >= 1) {
        fade_.active = false;
        // The callback is moved out and the fade closed before the call, so `done` can start a new
        // fade without it being wiped afterwards.
        auto done = std::move(fade_.done);
        fade_.done = {};
        if (done) done();
    }
}

}  // namespace reef

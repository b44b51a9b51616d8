#include "services/audio/AudioController.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "persistence/UserDataService.h"
#include "platform/audio/Audio.h"
#include "platform/system/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/TextFormat.h"
#include "services/audio/SoundName.h"

namespace reef {

AudioController::AudioController() : life_(std::make_shared<AudioController*>(this)) {
    warned_.reserve(8);
}

AudioController::~AudioController() = default;

void AudioController::Awake() {
    // Clips handed over before the controller woke (tests, tools) are kept.
    if (listAudio_.empty()) LoadSoundBank(ContentPath(kSoundBankFile));
    else Player();
}

void AudioController::Update() {
    if (rendering_.valid()) {
        CollectClips(false);
        if (!rendering_.valid()) Player();  // hand them to the player now, not on the first play
    }
    // Sound switched off mid-rush: the loop would otherwise carry on until the rush ends.
    if (!loopClip_.empty() && !EnableSoundFx()) StopSFX();
}

// ---------------------------------------------------------------- toggles

const UserData* AudioController::Record() const {
    UserDataService* service = UserDataService::Instance();
    return service ? service->userData() : nullptr;
}

bool AudioController::EnableMusic() const {
    const UserData* r = Record();
    return !r || r->EnableMusic;
}

bool AudioController::EnableSoundFx() const {
    const UserData* r = Record();
    return !r || r->EnableSound;
}

bool AudioController::EnableHaptic() const {
    const UserData* r = Record();
    return !r || r->EnableHaptic;
}

// ---------------------------------------------------------------- clips

void AudioController::CollectClips(bool wait) const {
    if (!rendering_.valid()) return;
    // A zero wait is a readiness poll of the render worker, not a clock read. Which frame
    // it first sees the clips on depends on the thread, but nothing can hear that:
    // every play goes through Player(), which waits for the render (wait = true).
    if (!wait && rendering_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
        listAudio_ = rendering_.get();
    } catch (const std::exception& e) {
        Log::Error(text::Cat("[Audio] The sound bank could not be rendered: ", e.what()));
    }
    loadedInto_ = nullptr;
}

bool AudioController::isLoading() const { return rendering_.valid(); }

const std::vector<SoundClip>& AudioController::ListAudio() const {
    CollectClips(true);
    return listAudio_;
}

const SoundClip* AudioController::GetAudioClip(std::string_view clipName) const {
    CollectClips(true);
    for (const SoundClip& c : listAudio_)
        if (c.name == clipName) return &c;
    return nullptr;
}

bool AudioController::LoadSoundBank(const std::string& path) {
    SoundBank bank;
    if (!bank.LoadFile(path)) return false;  // the bank logged why
    for (const char* name : SoundName::All) {
        bool found = std::any_of(bank.sounds().begin(), bank.sounds().end(), [&](const auto& s) { return s.name == name; }) ||
                     std::any_of(bank.songs().begin(), bank.songs().end(), [&](const auto& s) { return s.name == name; });
        if (!found) Log::Warning(text::Cat("[Audio] The sound bank has no clip named ", name));
    }
    CollectClips(true);  // a render still running is finished first, then replaced
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser page without threads: std::async there waits forever on the thread it
    // could not start, so the bank is rendered here.
    SetAudioClips(bank.RenderAll());
    return true;
#endif
    try {
        rendering_ = std::async(std::launch::async, [bank] { return bank.RenderAll(); });
    } catch (const std::exception&) {
        // No thread to spare: render here.
        SetAudioClips(bank.RenderAll());
    }
    return true;
}

void AudioController::SetAudioClips(std::vector<SoundClip> clips) {
    CollectClips(true);
    listAudio_ = std::move(clips);
    loadedInto_ = nullptr;
    Player();
}

AudioPlayer* AudioController::Player() {
    CollectClips(true);
    AudioPlayer* player = AudioPlayer::Current();
    if (player && player != loadedInto_) {
        // A player we have not seen: it gets every clip once, so no play has to copy one.
        // Ours replace clips of the same name another bank may have given it.
        for (const SoundClip& c : listAudio_) player->AddClip(c);
        loadedInto_ = player;
    }
    return player;
}

AudioPlayer* AudioController::Player(const SoundClip& clip) {
    AudioPlayer* player = Player();
    if (!player) return nullptr;
    // A later player at the same address, or a clip replaced behind our back.
    const SoundClip* held = player->FindClip(clip.name);
    if (!held || held->samples.size() != clip.samples.size()) player->AddClip(clip);
    return player;
}

AudioPlayer* AudioController::PlayerWithClip(std::string_view name) {
    const SoundClip* clip = GetAudioClip(name);
    if (!clip) {
        WarnMissing(name);
        return nullptr;
    }
    return Player(*clip);
}

void AudioController::WarnMissing(std::string_view name) {
    // Once per name: a streak past the last voiced level asks for its clip on every kill.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::Warning(text::Cat("[Audio] No clip named ", name));
}

// ---------------------------------------------------------------- music

void AudioController::CancelMusicFade(AudioPlayer& player) {
    fadingOut_ = false;
    pendingMusic_.clear();
    player.CancelMusicFade();
}

bool AudioController::FadingOut(const AudioPlayer& player) const { return fadingOut_ && player.isMusicFading(); }

void AudioController::BeginFadeOut(AudioPlayer& player, std::function<void()> onComplete) {
    fadingOut_ = true;
    std::weak_ptr<AudioController*> life = life_;
    AudioPlayer* p = &player;
    player.FadeMusic(0, kFadeOutSeconds, [life, p, done = std::move(onComplete)] {
        if (auto self = life.lock()) {
            (*self)->OnFadedOut(*p);
        } else {
            p->StopMusic();
        }
        if (done) done();
        // The clip asked for while the old one faded comes in after the caller's completion.
        if (auto self = life.lock()) {
            AudioController& c = **self;
            if (!c.pendingMusic_.empty() && !c.FadingOut(*p)) {
                std::string next = std::move(c.pendingMusic_);
                c.pendingMusic_.clear();
                const SoundClip* clip = c.GetAudioClip(next);
                if (c.EnableMusic() && clip && c.Player(*clip) == p) {
                    p->PlayMusic(next, true, 0);
                    p->FadeMusic(kMusicVolume, kSwitchFadeInSeconds);
                }
            }
        }
    });
}

void AudioController::OnFadedOut(AudioPlayer& player) {
    fadingOut_ = false;
    player.StopMusic();
}

void AudioController::PlayBgMusic(const std::string& soundName) {
    if (!EnableMusic()) return;
    AudioPlayer* player = PlayerWithClip(soundName);
    if (!player) return;

    if (FadingOut(*player)) {
        // A stop or a change is under way: the last ask wins, without starting over.
        if (soundName == pendingMusic_) return;
        if (soundName == player->musicName()) {
            pendingMusic_.clear();
            fadingOut_ = false;
            player->FadeMusic(kMusicVolume, kSwitchFadeInSeconds);  // back in from where it is
            return;
        }
        pendingMusic_ = soundName;
        return;
    }

    // Music left playing at volume 0 (a fade-out cut short, then resumed) is silent: it
    // starts over as from silence rather than stay mute for the rest of the run.
    bool audible = player->isMusicPlaying() && (player->musicVolume() > 0 || player->isMusicFading());
    if (audible) {
        if (player->musicName() == soundName) return;
        StopBgMusic();
        pendingMusic_ = soundName;
        return;
    }
    CancelMusicFade(*player);
    player->PlayMusic(soundName, true, 0);
    player->FadeMusic(kMusicVolume, kFadeInSeconds);
}

void AudioController::StopBgMusic(std::function<void()> onCompleteCallback) {
    AudioPlayer* player = Player();
    if (player) CancelMusicFade(*player);
    if (player && player->isMusicPlaying()) {
        BeginFadeOut(*player, std::move(onCompleteCallback));
        return;
    }
    if (onCompleteCallback) onCompleteCallback();
}

void AudioController::ForcePlayBgMusic(const std::string& soundName) {
    if (!EnableMusic()) return;
    AudioPlayer* player = PlayerWithClip(soundName);
    if (!player) return;
    CancelMusicFade(*player);
    player->SetMusicVolume(kForcedMusicVolume);
    player->PlayMusic(soundName, true, kForcedMusicVolume);
}

void AudioController::ForcePauseBgMusic() {
    AudioPlayer* player = Player();
    if (!player) return;
    CancelMusicFade(*player);
    player->PauseMusic();
}

void AudioController::ForceStopBgMusic() {
    AudioPlayer* player = Player();
    if (!player) return;
    CancelMusicFade(*player);
    player->StopMusic();
}

void AudioController::ResumeBgMusic() {
    if (!EnableMusic()) return;
    AudioPlayer* player = Player();
    if (!player) return;
    CancelMusicFade(*player);
    player->ResumeMusic();
}

// ---------------------------------------------------------------- effects

void AudioController::PlaySFX(std::string_view soundName, float volume, bool isLoop) {
    if (!EnableSoundFx()) return;
    AudioPlayer* player = PlayerWithClip(soundName);
    if (!player) return;
    if (!isLoop) {
        player->PlayEffect(soundName, volume);
        return;
    }
    if (!loopClip_.empty()) {
        if (loopClip_ == soundName && player->IsLooping(soundName)) return;
        player->StopLooping(loopClip_);
    }
    player->PlayLooping(soundName, volume);
    loopClip_ = soundName;
}

void AudioController::StopSFX() {
    if (loopClip_.empty()) return;
    if (AudioPlayer* player = Player()) player->StopLooping(loopClip_);
    loopClip_.clear();
}

// ---------------------------------------------------------------- haptics

void AudioController::Pulse(HapticImpact impact) {
    if (EnableHaptic()) Haptics::Current().Impact(impact);
}

void AudioController::InitHaptic() { Pulse(HapticImpact::Light); }
void AudioController::HapticKill() { Pulse(HapticImpact::Medium); }
void AudioController::HapticGetEnergy() { Pulse(HapticImpact::Light); }
void AudioController::HapticDead() { Pulse(HapticImpact::Heavy); }

}  // namespace reef

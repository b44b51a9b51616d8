/*
 * Keeps a running time for one clip and samples that clip onto the object on each Update. The
 * playing clip is held by its own reference, so replacing or removing it in the list doesn't
 * interrupt it.
 */
#include "platform/ui/AnimationPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace reef {

void AnimationPlayer::AddClip(ClipRef c, std::string name) {
    for (Named& n : clips_)
        if (n.name == name) {
            n.clip = std::move(c);
            return;
        }
    clips_.push_back({std::move(name), std::move(c)});
}

void AnimationPlayer::RemoveClip(std::string_view name) {
    std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
}

ClipRef AnimationPlayer::GetClip(std::string_view name) const {
    for (const Named& n : clips_)
        if (n.name == name) return n.clip;
    return nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
    ClipRef c = GetClip(name);
    // Listed clips win; the default clip is tried only by its own name.
    if (!c && clip && clip->name == name) c = clip;
    // Returns before any state changes, so a clip already playing goes on.
    if (!c) return false;
    playing_ = std::move(c);
    playingName_ = std::string(name);
    time_ = 0;
    // Shows the first frame at once instead of waiting for the next Update.
    playing_->SampleAnimation(gameObject(), 0);
    return true;
}

bool AnimationPlayer::Play() {
    if (!clip) return false;
    playing_ = clip;
    playingName_ = clip->name;
    time_ = 0;
    playing_->SampleAnimation(gameObject(), 0);
    return true;
}

// Leaves the object in its last sampled pose.
void AnimationPlayer::Stop() {
    playing_ = nullptr;
    playingName_.clear();
}

bool AnimationPlayer::IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }

void AnimationPlayer::SetTime(float t) {
    time_ = t;
    if (playing_) playing_->SampleAnimation(gameObject(), t);
}

void AnimationPlayer::Update() {
    if (!playing_) return;
    // The running time is not wrapped; only the local `t` is folded into the clip's length.
    time_ += Time::deltaTime() * speed;
    float len = playing_->length();
    float t = time_;
    bool done = false;
    switch (playing_->wrapMode) {
        case WrapMode::Once:
            if (t >= len) {
                t = len;
                done = true;
            }
            break;
        case WrapMode::ClampForever: t = std::min(t, len); break;
        // A zero length is kept away from fmod, which would give NaN.
        case WrapMode::Loop: t = len > 0 ? std::fmod(t, len) : 0; break;
        case WrapMode::PingPong: {
            float p = len > 0 ? std::fmod(t, 2 * len) : 0;
            // With length 2, a time of 3 plays back at 4 - 3 = 1.
            t = p > len ? 2 * len - p : p;
            break;
        }
    }
    playing_->SampleAnimation(gameObject(), t);
    // Comes after the sample, so the last frame is applied before the clip is let go.
    if (done) Stop();
}

}  // namespace reef

/*
 * Advances the clocks of the animation tracks and turns keyed values into a skeleton pose.
 * Starting an animation rewrites one track entry and keeps what it was playing as the source of a
 * fade; an update moves both clocks, and applying layers the entries on the setup pose. Times are
 * stored unwrapped and folded into the animation's length only when read. The entries hold plain
 * pointers into the skeleton data, which must outlive them.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>

#include "platform/anim/Skeleton.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
// With a duration of 2, a time of 5 gives 1 when looping and 2 when not.
float Wrap(float time, float duration, bool loop) {
    if (duration <= 0) return 0;
    if (!loop) return std::min(std::max(time, 0.0f), duration);
    float t = std::fmod(time, duration);
    // fmod keeps the sign of its first argument, so a clock run backwards needs lifting: -0.5 of 2
    // becomes 1.5.
    return t < 0 ? t + duration : t;
}
}  // namespace

float TrackEntry::AnimationTime() const { return animation ? Wrap(time, animation->duration, loop) : 0; }

bool TrackEntry::IsComplete() const { return animation && !loop && time >= animation->duration; }

void AnimationState::SetData(const SkeletonData* data) {
    data_ = data;
    // The entries point into the old data's animations, so they go with it.
    ClearTracks();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (track < 0 || track >= kMaxTracks || !data_) return nullptr;
    const AnimationData* animation = data_->FindAnimation(animationName);
    if (!animation) {
        Log::Warning(text::Cat("Skeleton ", data_->name, " has no animation named ", animationName));
        return nullptr;
    }
    TrackEntry& e = tracks_[static_cast<size_t>(track)];
    // Only the animation just replaced fades out; a fade still running is dropped with its source.
    if (e.animation && defaultMix > 0) {
        e.mixFrom = e.animation;
        e.mixFromTime = e.time;
        e.mixFromTimeScale = e.timeScale;
        e.mixFromLoop = e.loop;
        e.mixTime = 0;
        e.mixDuration = defaultMix;
    } else {
        e.mixFrom = nullptr;
        e.mixTime = e.mixDuration = 0;
    }
    e.animation = animation;
    e.time = 0;
    e.timeScale = 1;
    e.loop = loop;
    return &e;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    TrackEntry& e = tracks_[static_cast<size_t>(track)];
    return e.animation ? &e : nullptr;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    return const_cast<AnimationState*>(this)->GetCurrent(track);
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && track < kMaxTracks) tracks_[static_cast<size_t>(track)] = TrackEntry{};
}

void AnimationState::ClearTracks() {
    for (TrackEntry& e : tracks_) e = TrackEntry{};
}

void AnimationState::Update(float dt) {
    float d = dt * timeScale;
    for (TrackEntry& e : tracks_) {
        if (!e.animation) continue;
        e.time += d * e.timeScale;
        if (e.mixFrom) {
            e.mixFromTime += d * e.mixFromTimeScale;
            // The fade runs on the state's scale alone, so a track slowed by its own scale still
            // fades in the same time.
            e.mixTime += d;
            if (e.mixTime >= e.mixDuration) e.mixFrom = nullptr;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Offsets are added and multiplied into the bones, so without this reset they would pile up
    // from frame to frame.
    skeleton.SetToSetupPose();
    for (const TrackEntry& e : tracks_) {
        if (!e.animation) continue;
        float alpha = 1;
        if (e.mixFrom && e.mixDuration > 0) {
            alpha = std::min(1.0f, e.mixTime / e.mixDuration);
            ApplyAnimation(*e.mixFrom, Wrap(e.mixFromTime, e.mixFrom->duration, e.mixFromLoop), 1 - alpha, skeleton);
        }
        ApplyAnimation(*e.animation, e.AnimationTime(), alpha, skeleton);
    }
}

void ApplyAnimation(const AnimationData& animation, float time, float alpha, Skeleton& skeleton) {
    if (alpha <= 0) return;
    for (const Timeline& tl : animation.timelines) {
        if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= skeleton.boneCount()) continue;
        Bone& b = skeleton.bone(static_cast<size_t>(tl.bone));
        float a, c;
        tl.Evaluate(time, a, c);
        switch (tl.kind) {
            case TimelineKind::Rotate: b.rotation += a * alpha; break;
            case TimelineKind::Translate:
                b.x += a * alpha;
                b.y += c * alpha;
                break;
            case TimelineKind::Scale:
                // Scale blends towards 1, the factor that changes nothing: a key of 1.5 at alpha
                // 0.5 multiplies by 1.25.
                b.scaleX *= 1 + (a - 1) * alpha;
                b.scaleY *= 1 + (c - 1) * alpha;
                break;
        }
    }
}

}  // namespace reef

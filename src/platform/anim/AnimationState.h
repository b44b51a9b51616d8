// Which animations play on a skeleton: a few tracks, each playing one animation at its
// own time scale, looping or holding its last frame. Tracks add their keyed offsets to
// the setup pose in track order, so track 1 can lay a small motion over track 0's.
// Setting a new animation on a busy track cross-fades from the old one over
// `mixDuration` seconds. Looked up by name without allocating; nothing is allocated
// once the state is made.
#pragma once

#include <array>
#include <string_view>

#include "platform/anim/SkeletonData.h"

namespace reef {

class Skeleton;

struct TrackEntry {
    const AnimationData* animation = nullptr;
    float time = 0;        // seconds played (time-scaled), not wrapped
    float timeScale = 1;
    bool loop = true;
    // The animation being faded out, and how far the fade has come.
    const AnimationData* mixFrom = nullptr;
    float mixFromTime = 0;
    float mixFromTimeScale = 1;
    bool mixFromLoop = true;
    float mixTime = 0;
    float mixDuration = 0;

    // The time inside the animation: wrapped when looping, else held at the end.
    float AnimationTime() const;
    bool IsComplete() const;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 4;

    float timeScale = 1;
    // Cross-fade of a new animation over the one a track was playing.
    float defaultMix = 0.15f;

    explicit AnimationState(const SkeletonData* data = nullptr) : data_(data) {}
    void SetData(const SkeletonData* data);

    // Plays the named animation on the track from its start; nullptr (the track keeps
    // what it had) when the rig has no such animation or the track is out of range.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Moves every track on by dt seconds (times the state's and the track's scale).
    void Update(float dt);
    // Poses the skeleton: setup pose plus every track's offsets (fades included).
    void Apply(Skeleton& skeleton) const;

private:
    const SkeletonData* data_ = nullptr;
    std::array<TrackEntry, kMaxTracks> tracks_{};
};

// Adds `alpha` times the animation's offsets at `time` to the skeleton's pose.
void ApplyAnimation(const AnimationData& animation, float time, float alpha, Skeleton& skeleton);

}  // namespace reef

// Plays named clips on its object, in game time: Play(name) starts a clip from its
// beginning (stopping the one playing), a Once clip holds its last frame when it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace reef {

class AnimationPlayer : public Component {
public:
    // The default clip (Play() with no name plays it).
    ClipRef clip;
    float speed = 1;

    void AddClip(ClipRef clip, std::string name);
    void RemoveClip(std::string_view name);
    ClipRef GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // False (and nothing plays) when there is no clip of that name.
    bool Play(std::string_view name);
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    float time() const { return time_; }
    // Jumps the playing clip to `t` seconds and applies it.
    void SetTime(float t);

protected:
    void Update() override;

private:
    struct Named {
        std::string name;
        ClipRef clip;
    };
    std::vector<Named> clips_;
    ClipRef playing_;
    std::string playingName_;
    float time_ = 0;
};

}  // namespace reef

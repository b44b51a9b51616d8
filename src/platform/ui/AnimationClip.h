// A named, timed set of curves that drive properties of an object and its children:
// local position, angles and scale per axis, and the alpha of a canvas group. Clips
// are shared read-only between the players that use them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationCurve.h"

namespace reef {

class GameObject;

enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ,
    ScaleX, ScaleY, ScaleZ,
    GroupAlpha,
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class AnimationClip {
public:
    struct Binding {
        std::string path;   // child path from the animated object ("" = the object itself)
        AnimatedProperty property;
        AnimationCurve curve;
    };

    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // The time of the latest key of any curve.
    float length() const { return length_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Applies every curve at `time` to `root` and its children.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::vector<Binding> bindings_;
    float length_ = 0;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace reef

// Keeps its object on a bone of a skeletal rig: after every pose update of the rig it
// takes the bone's position (and rotation) — as its local transform when it is a child
// of the rig's object, otherwise through world space. Disable it to let the object go
// its own way (a dropped blade); enable it to follow again.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace reef {

class SkeletonAnimation;

class BoneFollower : public Component {
public:
    SkeletonAnimation* skeletonAnimation = nullptr;
    bool followPosition = true;
    bool followRotation = true;
    float rotationOffset = 0;  // degrees added to the bone's rotation

    // Chooses the bone by name (looked up once); false when the rig has none.
    bool SetBone(std::string_view boneName);
    int boneIndex() const { return bone_; }
    // Puts the object on the bone now.
    void Follow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Connect();
    void Disconnect();
    SkeletonAnimation* connected_ = nullptr;
    int bone_ = -1;
};

}  // namespace reef

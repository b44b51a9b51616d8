/*
 * Copies a bone's pose to the object by listening to the rig's pose updates. Enabling connects and
 * follows once straight away; disabling or destroying disconnects, so the rig doesn't call a
 * follower that is gone. The bone is held by index, so it has to be chosen again when the rig's
 * data changes.
 */
#include "platform/anim/BoneFollower.h"

#include <cmath>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace reef {

bool BoneFollower::SetBone(std::string_view boneName) {
    // The rig has to be initialized first: without a skeleton the index becomes -1 and Follow does
    // nothing.
    bone_ = skeletonAnimation && skeletonAnimation->valid() ? skeletonAnimation->skeleton().data().FindBone(boneName) : -1;
    if (isActiveAndEnabled()) Connect();
    return bone_ >= 0;
}

void BoneFollower::Follow() {
    if (!skeletonAnimation || !skeletonAnimation->valid() || bone_ < 0) return;
    const Skeleton& skeleton = skeletonAnimation->skeleton();
    if (static_cast<size_t>(bone_) >= skeleton.boneCount()) return;
    const Bone& bone = skeleton.bone(static_cast<size_t>(bone_));
    GameObject& self = gameObject();
    // bone.world is relative to the rig's object, the same space as a child's local transform, so
    // it can be copied directly.
    if (self.parent() == &skeletonAnimation->gameObject()) {
        if (followPosition) {
            self.localPosition.x = bone.world.tx;
            self.localPosition.y = bone.world.ty;
        }
        if (followRotation) self.localEulerAngles.z = bone.worldRotation() + rotationOffset;
        return;
    }
    Affine2 world = skeletonAnimation->BoneToWorld(bone);
    if (followPosition) self.SetPosition(Vector3(world.tx, world.ty, self.position().z));
    if (followRotation) self.SetRotation(math::Atan2(world.b, world.a) * kRad2Deg + rotationOffset);
}

void BoneFollower::Connect() {
    // A different rig moves the connection; the same one isn't connected twice.
    if (connected_ == skeletonAnimation) return;
    Disconnect();
    if (!skeletonAnimation) return;
    connected_ = skeletonAnimation;
    connected_->UpdateComplete.Connect(this, [this](SkeletonAnimation&) { Follow(); });
}

void BoneFollower::Disconnect() {
    if (connected_) connected_->UpdateComplete.Disconnect(this);
    connected_ = nullptr;
}

void BoneFollower::OnEnable() {
    Connect();
    Follow();
}

void BoneFollower::OnDisable() { Disconnect(); }

void BoneFollower::OnDestroy() { Disconnect(); }

}  // namespace reef

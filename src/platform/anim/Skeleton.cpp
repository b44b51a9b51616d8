/*
 * Holds one posed copy of shared rig data. Bones are matched by index, so bone i here is bone i in
 * the data. Writing a local pose leaves the skeleton-space transforms stale until they are
 * rebuilt. The skin pointer refers into the shared data, which the skeleton keeps alive.
 */
#include "platform/anim/Skeleton.h"

#include <cmath>

namespace reef {

float Bone::worldRotation() const { return math::Atan2(world.b, world.a) * kRad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // A null rig becomes an empty one, so the methods can read data_ without a check.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.resize(data_->bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].parent = data_->bones()[i].parent;
        bones_[i].index = static_cast<int>(i);
    }
    skin_ = data_->defaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    const std::vector<BoneData>& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        const BoneData& d = setup[i];
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones_) {
        Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // Parents come before their children in the array, so the parent's transform used here was
        // already made in this pass.
        b.world = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].world * local : local;
    }
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i >= 0 ? &bones_[static_cast<size_t>(i)] : nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    int i = data_->FindBone(name);
    return i >= 0 ? &bones_[static_cast<size_t>(i)] : nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const SkinData* s = data_->FindSkin(skinName);
    if (!s) return false;
    skin_ = s;
    return true;
}

// An empty art key counts as no attachment, so a skin needs to fill only the slots that differ
// from the default skin.
const AttachmentData* Skeleton::AttachmentOf(size_t slot) const {
    if (skin_ && slot < skin_->attachments.size() && !skin_->attachments[slot].artKey.empty())
        return &skin_->attachments[slot];
    const SkinData* fallback = data_->defaultSkin();
    if (fallback && fallback != skin_ && slot < fallback->attachments.size() &&
        !fallback->attachments[slot].artKey.empty())
        return &fallback->attachments[slot];
    return nullptr;
}

}  // namespace reef

/*
 * Drives one skeleton from its animation state and draws the result. Until Initialize has run
 * there is no skeleton, and posing and drawing return without doing anything. A late update poses
 * the bones, with signals raised before and after the skeleton-space transforms are made. Drawing
 * reads those transforms, so it shows the last pose update.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/art/ArtLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace reef {

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    // The state looks animations up in data the new skeleton shares; this call also clears tracks
    // that point into the old rig.
    state_.SetData(&skeleton_->data());
}

bool SkeletonAnimation::SetSkin(std::string_view skinName) { return skeleton_ && skeleton_->SetSkin(skinName); }

TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view animationName, bool loop) {
    return state_.SetAnimation(track, animationName, loop);
}

Bone* SkeletonAnimation::FindBone(std::string_view boneName) {
    return skeleton_ ? skeleton_->FindBone(boneName) : nullptr;
}

void SkeletonAnimation::LateUpdate() { UpdatePose(Time::deltaTime()); }

void SkeletonAnimation::UpdatePose(float dt) {
    if (!skeleton_) return;
    state_.Update(dt * timeScale);
    state_.Apply(*skeleton_);
    UpdateLocal.Emit(*this);
    skeleton_->UpdateWorldTransform();
    ++poseUpdates_;
    UpdateComplete.Emit(*this);
}

Affine2 SkeletonAnimation::BoneToWorld(const Bone& bone) const { return gameObject().LocalToWorld() * bone.world; }

bool SkeletonAnimation::GetWorldBounds(Rect& out) const {
    // The bounds come from the rig's data, not from the current pose, so no bones are walked here.
    out = TransformBounds(skeleton_ ? skeleton_->data().bounds() : Rect());
    return true;
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
    if (!skeleton_) return;
    const SkeletonData& data = skeleton_->data();
    // Art pointers belong to the library they were looked up in.
    if (!data.artLibrary() || data.artLibrary() != ArtLibrary::Current()) return;
    const Color32 tint = Color32::From(color);
    for (int slot : data.drawOrder()) {
        const AttachmentData* a = skeleton_->AttachmentOf(static_cast<size_t>(slot));
        if (!a || !a->art) continue;
        const Bone& bone = skeleton_->bone(static_cast<size_t>(data.slots()[static_cast<size_t>(slot)].bone));
        // Read right to left: attachment to bone, bone to skeleton, skeleton to screen.
        Affine2 m = ctx.objectToScreen * bone.world * a->local;
        TextureId tex = a->art->Texture();
        // Art with a texture takes one quad, the whole texture over the baked bounds; other art
        // draws its mesh.
        if (tex != kNoTexture)
            SpriteRenderer::DrawQuad(ctx.list, m, a->art->BakedBounds(), Rect(0, 0, 1, 1), tint, tex, sortingLayer,
                                     sortingOrder);
        else
            a->art->mesh().Draw(ctx.list, m, tint, sortingLayer, sortingOrder);
    }
}

}  // namespace reef

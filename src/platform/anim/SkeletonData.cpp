/*
 * Builds the description of a rig and prepares it for posing and drawing. Code adds bones, then
 * slots on them, then skins and animations; ResolveArt looks up the attachments' art, and Finish
 * works out local transforms, drawing order and bounds. Bones and slots are referred to by index,
 * so the order of adding matters. Adding a bone or slot marks the rig unfinished, and Finish has
 * to run again before the drawing order and bounds fit.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>

#include "platform/art/ArtLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

AttachmentData& SkinData::Set(int slot, std::string artKey, float x, float y, float rotation, float scaleX,
                              float scaleY) {
    if (slot < 0) slot = 0;
    if (static_cast<size_t>(slot) >= attachments.size()) attachments.resize(static_cast<size_t>(slot) + 1);
    AttachmentData& a = attachments[static_cast<size_t>(slot)];
    a.artKey = std::move(artKey);
    a.x = x;
    a.y = y;
    a.rotation = rotation;
    a.scaleX = scaleX;
    a.scaleY = scaleY;
    // The pointer belonged to the old key; ResolveArt fills it in for the new one.
    a.art = nullptr;
    a.local = Affine2::TRS({x, y}, rotation, {scaleX, scaleY});
    return a;
}

Timeline& Timeline::Key(float time, float a, float b, CurveType curve, Ease ease) {
    AnimationKey k;
    k.time = time;
    k.a = a;
    k.b = b;
    k.curve = curve;
    k.ease = ease;
    // Keys are kept in the order given, and Evaluate relies on rising times.
    keys.push_back(k);
    return *this;
}

void Timeline::Evaluate(float time, float& a, float& b) const {
    if (keys.empty()) {
        // No keys means no change: a factor of 1 for scale, an offset of 0 for the others.
        a = kind == TimelineKind::Scale ? 1.0f : 0.0f;
        b = a;
        return;
    }
    if (time <= keys.front().time) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    if (time >= keys.back().time) {
        a = keys.back().a;
        b = keys.back().b;
        return;
    }
    // The last key at or before `time` (keys are few: a linear walk beats a search).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    // With rising key times, time lies strictly between the first and last keys here, so key i + 1
    // exists.
    const AnimationKey& k0 = keys[i];
    const AnimationKey& k1 = keys[i + 1];
    float span = k1.time - k0.time;
    float t = span > 0 ? (time - k0.time) / span : 1.0f;
    // The key being left decides the curve; a stepped one holds its values until the next key's
    // time.
    switch (k0.curve) {
        case CurveType::Stepped: t = 0; break;
        case CurveType::Eased: t = EaseEvaluate(k0.ease, t); break;
        case CurveType::Linear: break;
    }
    // Linear keys of 10 at 1 s and 20 at 3 s, read at 1.5 s, give t = 0.25 and a value of 12.5.
    a = k0.a + (k1.a - k0.a) * t;
    b = k0.b + (k1.b - k0.b) * t;
}

Timeline& AnimationData::Rotate(int bone) {
    timelines.push_back({bone, TimelineKind::Rotate, {}});
    // The returned reference holds until the next timeline is added, which may move the list.
    return timelines.back();
}

Timeline& AnimationData::Translate(int bone) {
    timelines.push_back({bone, TimelineKind::Translate, {}});
    return timelines.back();
}

Timeline& AnimationData::Scale(int bone) {
    timelines.push_back({bone, TimelineKind::Scale, {}});
    return timelines.back();
}

int SkeletonData::AddBone(std::string boneName, int parent, float x, float y, float rotation, float scaleX,
                          float scaleY) {
    // A parent needs a lower index than its child, since world transforms are made in one pass
    // from front to back.
    if (parent >= static_cast<int>(bones_.size()) || FindBone(boneName) >= 0) {
        Log::Error(text::Cat("Skeleton ", name, ": bone ", boneName, " has no parent before it or is a second one"));
        return -1;
    }
    BoneData b;
    b.name = std::move(boneName);
    b.parent = parent < 0 ? -1 : parent;
    b.x = x;
    b.y = y;
    b.rotation = rotation;
    b.scaleX = scaleX;
    b.scaleY = scaleY;
    bones_.push_back(std::move(b));
    finished_ = false;
    return static_cast<int>(bones_.size()) - 1;
}

int SkeletonData::AddSlot(std::string slotName, int bone, int order) {
    SlotData s;
    s.name = std::move(slotName);
    // An index outside the bones goes to the nearest one: with 3 bones, 7 becomes 2 and -1 becomes
    // 0.
    s.bone = std::clamp(bone, 0, std::max(0, static_cast<int>(bones_.size()) - 1));
    s.order = order;
    slots_.push_back(std::move(s));
    finished_ = false;
    return static_cast<int>(slots_.size()) - 1;
}

SkinData& SkeletonData::AddSkin(std::string_view skinName) {
    // Puts the default skin at the front of the list even when a named skin is added first.
    if (skins_.empty() && skinName != kDefaultSkin) skins_.push_back({std::string(kDefaultSkin), {}});
    for (SkinData& s : skins_)
        if (s.name == skinName) return s;
    skins_.push_back({std::string(skinName), {}});
    finished_ = false;
    return skins_.back();
}

AnimationData& SkeletonData::AddAnimation(std::string animationName, float duration) {
    animations_.push_back({std::move(animationName), duration, {}});
    return animations_.back();
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const SkinData& s : skins_)
        if (s.name == skinName) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const AnimationData& a : animations_)
        if (a.name == animationName) return &a;
    return nullptr;
}

void SkeletonData::ResolveArt(const ArtLibrary* library) {
    artLibrary_ = library;
    for (SkinData& skin : skins_)
        for (AttachmentData& a : skin.attachments)
            a.art = library && !a.artKey.empty() ? library->Find(a.artKey) : nullptr;
    // Bounds take in the art's size, so a finished rig is measured again; an unfinished one waits
    // for its own Finish call.
    if (finished_) Finish();
}

void SkeletonData::Finish() {
    for (SkinData& skin : skins_) {
        // Gives each skin an entry for every slot; the new entries have no art.
        if (skin.attachments.size() < slots_.size()) skin.attachments.resize(slots_.size());
        for (AttachmentData& a : skin.attachments)
            a.local = Affine2::TRS({a.x, a.y}, a.rotation, {a.scaleX, a.scaleY});
    }
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    // Insertion sort: stable, and the slots are few.
    auto orderOf = [this](int slot) { return slots_[static_cast<size_t>(slot)].order; };
    // Orders 2, 0, 2, 1 give slots 1, 3, 0, 2: equal orders stay in the order of adding.
    for (size_t i = 1; i < drawOrder_.size(); ++i)
        for (size_t j = i; j > 0 && orderOf(drawOrder_[j]) < orderOf(drawOrder_[j - 1]); --j)
            std::swap(drawOrder_[j], drawOrder_[j - 1]);

    // Setup-pose world transforms, for the bounds.
    std::vector<Affine2> world(bones_.size());
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first point replaces the zeros, so a rig away from the origin doesn't have its bounds
    // stretched to reach it.
    bool any = false;
    auto grow = [&](Vector2 p) {
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = bones_[i];
        Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        world[i] = b.parent >= 0 ? world[static_cast<size_t>(b.parent)] * local : local;
        grow({world[i].tx, world[i].ty});
    }
    // All skins count, so switching skins needs no new bounds.
    for (const SkinData& skin : skins_)
        for (size_t s = 0; s < skin.attachments.size() && s < slots_.size(); ++s) {
            const AttachmentData& a = skin.attachments[s];
            if (!a.art) continue;
            Affine2 m = world[static_cast<size_t>(slots_[s].bone)] * a.local;
            Rect r = a.art->Bounds();
            // A rotated rectangle needs all four corners, as any of them may be the outermost.
            grow(m.Apply({r.x, r.y}));
            grow(m.Apply({r.xMax(), r.y}));
            grow(m.Apply({r.x, r.yMax()}));
            grow(m.Apply({r.xMax(), r.yMax()}));
        }
    // Animations swing parts beyond the setup pose: pad by a quarter of the size, and
    // at least half a unit, so culling never clips a swinging tail.
    float pad = std::max(0.5f, 0.25f * std::max(maxX - minX, maxY - minY));
    // The pad goes on both sides: a 4 by 1 rig gets a pad of 1 and becomes 6 by 3.
    bounds_ = Rect(minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad);
    finished_ = true;
}

}  // namespace reef

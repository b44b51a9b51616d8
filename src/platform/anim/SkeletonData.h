// The shared, read-only description of a skeletal rig: bones with parents (setup pose:
// local position, rotation in degrees, scale), slots that hang on bones and are drawn in
// a sorting order, named skins that pick the art of each slot, and named animations as
// key-framed bone rotations, offsets and scales. Built once per rig (by code or content)
// and shared by every copy of the rig; the runtime pose lives in Skeleton.
//
// Conventions:
//  - bones are listed parents first: a bone's parent has a lower index (AddBone checks);
//  - keys are offsets from the setup pose: a rotate key of 10 turns the bone 10 degrees
//    beyond its setup rotation, a translate key moves it by (x, y) in its parent's space,
//    a scale key multiplies its setup scale;
//  - a key's curve shapes the segment that starts at it (Linear, Stepped or Eased with
//    one of the tween eases);
//  - a skin that has no attachment for a slot falls back to the "default" skin's one.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace reef {

class ArtEntry;
class ArtLibrary;

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int order = 0;  // drawing order inside the skeleton, lower first
};

// A vector-art entry of the art library placed on the slot's bone.
struct AttachmentData {
    std::string artKey;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    const ArtEntry* art = nullptr;  // resolved by SkeletonData::ResolveArt
    Affine2 local;                  // made by SkeletonData::Finish
};

struct SkinData {
    std::string name;
    // One entry per slot (by slot index); an empty art key means "not set by this skin".
    std::vector<AttachmentData> attachments;

    // Sets the slot's attachment; the slot must exist.
    AttachmentData& Set(int slot, std::string artKey, float x = 0, float y = 0, float rotation = 0, float scaleX = 1,
                        float scaleY = 1);
};

enum class CurveType : uint8_t { Linear, Stepped, Eased };
enum class TimelineKind : uint8_t { Rotate, Translate, Scale };

struct AnimationKey {
    float time = 0;
    float a = 0, b = 0;  // rotate: degrees in a; translate / scale: (a, b)
    CurveType curve = CurveType::Linear;
    Ease ease = Ease::InOutSine;
};

struct Timeline {
    int bone = 0;
    TimelineKind kind = TimelineKind::Rotate;
    std::vector<AnimationKey> keys;  // in time order

    // Appends a key (keep times increasing). Returns *this for chaining.
    Timeline& Key(float time, float a, float b = 0, CurveType curve = CurveType::Linear, Ease ease = Ease::InOutSine);
    Timeline& Eased(float time, float a, float b = 0, Ease ease = Ease::InOutSine) {
        return Key(time, a, b, CurveType::Eased, ease);
    }
    // The value at `time` (clamped to the first and last keys) into a and b.
    void Evaluate(float time, float& a, float& b) const;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;

    Timeline& Rotate(int bone);
    Timeline& Translate(int bone);
    Timeline& Scale(int bone);
};

class SkeletonData {
public:
    static constexpr std::string_view kDefaultSkin = "default";

    std::string name;

    // Adds a bone under `parent` (-1: a root); returns its index, or -1 (and a log line)
    // when the parent does not come before it or the name is taken.
    int AddBone(std::string boneName, int parent, float x = 0, float y = 0, float rotation = 0, float scaleX = 1,
                float scaleY = 1);
    int AddSlot(std::string slotName, int bone, int order);
    // The skin of that name, made when missing (the first skin made is "default").
    SkinData& AddSkin(std::string_view skinName);
    AnimationData& AddAnimation(std::string animationName, float duration);

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const SkinData* FindSkin(std::string_view skinName) const;
    const SkinData* defaultSkin() const { return FindSkin(kDefaultSkin); }
    const AnimationData* FindAnimation(std::string_view animationName) const;

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::deque<SkinData>& skins() const { return skins_; }
    const std::deque<AnimationData>& animations() const { return animations_; }
    // Slot indices in drawing order (by order, then by index).
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // Looks every attachment's art up in `library` (nullptr clears them all). The pointers
    // are good for as long as the library keeps its entries; drawing checks that the
    // library is still the current one.
    void ResolveArt(const ArtLibrary* library);
    const ArtLibrary* artLibrary() const { return artLibrary_; }

    // Finishes the data after building: drawing order, attachment matrices and the
    // setup-pose bounds (padded for animation). Call once before use.
    void Finish();
    bool finished() const { return finished_; }
    // Bounds of every attachment in the setup pose, in skeleton space, padded.
    const Rect& bounds() const { return bounds_; }

private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::deque<SkinData> skins_;            // deques keep references stable as they grow
    std::deque<AnimationData> animations_;
    std::vector<int> drawOrder_;
    const ArtLibrary* artLibrary_ = nullptr;
    Rect bounds_;
    bool finished_ = false;
};

}  // namespace reef

// The skeletal rig of a fish or boss body, built from the art of its asset id: bones
// "root" > "body" > "hip" (tail), "leg_down" and "leg_down2" (back and front fins),
// "blade" (where the blade is held), "head" and "crown"; slots for the tail, the back
// fin, the body and the front fin (drawn in that order); the skins "default" and one
// named after the asset; and the animations "Idle", "Swim", "Swim_fast" and "Get_Hit".
//
// Bone places come from the body art's anchors ("hip", "fin", "blade", "head",
// "shoulder", "crown"); a body drawn without anchors, or no art at all (headless runs),
// gets a stand-in layout worked out from the body's bounds. Rig space is the art's:
// +x is where the fish swims, y is up.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Math.h"

namespace reef {

class ArtLibrary;

struct FishRigLayout {
    Vector2 hip, finBack, finFront, blade, head, shoulder, crown;
    Rect bodyBounds;
    std::string bodyKey, tailKey, finBackKey, finFrontKey;  // chosen art ("" when none)
    bool fromAnchors = false;  // the body art gave the anchors
};

struct FishRig {
    static constexpr std::string_view kHip = "hip";
    static constexpr std::string_view kLegDown = "leg_down";
    static constexpr std::string_view kLegDown2 = "leg_down2";
    static constexpr std::string_view kBladeBone = "blade";
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kSwim = "Swim";
    static constexpr std::string_view kSwimFast = "Swim_fast";
    static constexpr std::string_view kGetHit = "Get_Hit";

    // Where the parts go and which art they show (library may be null).
    static FishRigLayout Layout(std::string_view assetId, const ArtLibrary* library);
    // The finished rig, its art looked up in `library`.
    static std::shared_ptr<SkeletonData> Build(std::string_view assetId, const ArtLibrary* library,
                                               FishRigLayout* layoutOut = nullptr);
};

}  // namespace reef

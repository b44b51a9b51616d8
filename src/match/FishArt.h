// The art keys of the fish visuals (see content/art/README.md) and what stands in for a
// key the art folder does not draw yet: a fish rig part falls back to the same part of
// the sample fish (content/art/fish_sample.json, cut into parts here), a blade to the
// sample blade, a head to the species' icon and then the sample fish; the shared pieces
// (shield, crowns, markers, fish bone) have simple drawings of their own. Keys the
// library already has are never replaced, so real art always wins.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace reef {

class ArtEntry;
class ArtLibrary;

struct FishArt {
    static constexpr std::string_view kSampleFish = "fish_sample";
    static constexpr std::string_view kSampleBlade = "blade_sample";
    static constexpr std::string_view kSamplePartPrefix = "fish_sample/";  // + body, tail, fin_back, fin_front
    static constexpr std::string_view kShield = "fish_shield";
    static constexpr std::string_view kMarkerFish = "marker_fish";
    static constexpr std::string_view kMarkerBoss = "marker_boss";
    static constexpr std::string_view kLabelPlate = "label_plate";
    static constexpr std::string_view kFishBone = "bone_fish";
    // "crown_1", "crown_2", "crown_3" (gold, silver, bronze).
    static std::string CrownKey(int rank);

    // "art/fish/<AssetId>/<part>" (part: body, tail, fin_back, fin_front, head, icon).
    static std::string FishPartKey(std::string_view assetId, std::string_view part);
    // "art/blade/<AssetId>/<level>".
    static std::string BladeKey(std::string_view assetId, int level);

    // The first of the keys the library has (nullptr without a library or a match); the
    // key found goes to `chosen` when given.
    static const ArtEntry* FindFirst(const ArtLibrary* library, std::initializer_list<std::string_view> keys,
                                     std::string* chosen = nullptr);

    // Adds the stand-ins above for every one of their keys the library lacks; returns how
    // many were added. Cheap when they are all there.
    static int EnsureFallbacks(ArtLibrary& library);
};

}  // namespace reef

// The pooled parts of the fish visuals and their templates:
//   "<AssetId>Body"   a FishBody on a skeletal rig (FishRig) with its animator states,
//                     child points, effects and body collider (tagged "FishBody");
//   "<AssetId>_1/2/3" a Blade at a level, with its picture and its hit collider;
//   "<AssetId>Head"   a fish head (the blade's trophies, tagged "FishHead");
//   "playerName"      a FishName label;
// for every fish, boss and blade of the asset table, and the pools of the same names,
// sized so that a full match (the player, up to twenty bots and a boss with its clones)
// never has to grow them. Templates build without an art library (headless runs): the
// rig then has no pictures but every bone, point, collider and state.
#pragma once

#include <string>
#include <vector>

namespace reef {

class GameObject;
class TemplateRegistry;
struct FishAssetsConfig;
struct Pool;

struct FishTemplates {
    static constexpr const char* kNameTemplate = "playerName";
    static constexpr const char* kNamePool = "playerName";
    static constexpr const char* kPointFloatingTemplate = "pointFloating";
    static constexpr const char* kFishBoneTemplate = "fishBone";

    // Pool sizes. A species can fill much of an arena (the first matches draw bots from
    // five species, a theme can make every bot one), bosses come one at a time, clones
    // of a rushing boss several at once with any blade.
    static constexpr int kFishBodyPoolSize = 8;
    static constexpr int kBossBodyPoolSize = 2;
    static constexpr int kCloneBodyPoolSize = 8;
    static constexpr int kFishBladePoolSize[3] = {8, 6, 4};
    static constexpr int kBossBladePoolSize = 2;
    static constexpr int kExtraBladePoolSize = 3;
    static constexpr int kHeadPoolSize = 8;
    static constexpr int kNamePoolSize = 32;

    // Sorting orders of the parts (in the default layer).
    static constexpr int kBodyOrder = 20;
    static constexpr int kBladeOrder = 21;
    static constexpr int kEffectOrder = 19;
    static constexpr int kNamePlateOrder = 100;
    static constexpr int kNameOrder = 101;

    // Nominal blade lengths by level (the art is drawn to them); the hit collider is
    // laid along them whatever the art. The blade template shows its art kBladeReach
    // times as large, so that held at the body's normal scale (0.6) a blade reaches
    // about as far as its fish is long, and at the rush scale (1) well beyond.
    static constexpr float kBladeLength[3] = {1.2f, 1.5f, 1.8f};
    static constexpr float kBladeReach = 1.5f;

    static void Register(TemplateRegistry& templates, const FishAssetsConfig& assets);
    static void AppendPools(std::vector<Pool>& pools, const FishAssetsConfig& assets, const std::string& cloneAssetId);

    static void BuildBody(GameObject& root, const std::string& assetId);
    static void BuildBlade(GameObject& root, const std::string& assetId, int level);
    static void BuildHead(GameObject& root, const std::string& assetId);
    static void BuildName(GameObject& root);
    static void BuildPointFloating(GameObject& root);
    static void BuildFishBone(GameObject& root);
};

}  // namespace reef

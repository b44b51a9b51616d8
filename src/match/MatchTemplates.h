// The object templates of a match: energy pellets, the three sushi looks, the player's
// fish, the bot fish, the pooled parts of the fish visuals (FishTemplates), the skill
// objects (SkillTemplates), and the pools the match takes them from.
#pragma once

#include <string_view>
#include <vector>

#include "data/FishAssetsConfig.h"

namespace reef {

class Engine;
class GameObject;
class TemplateRegistry;
struct Pool;

struct MatchTemplates {
    static constexpr std::string_view kEnergyTemplate = "energyPellet";
    static constexpr std::string_view kFishMeatTemplate = "fishMeat";  // + 1, 2 or 3
    static constexpr std::string_view kPlayerFishTemplate = "playerFish";
    static constexpr std::string_view kBotFishTemplate = "botFish";
    static constexpr float kPelletRadius = 0.35f;
    static constexpr float kSushiRadius = 0.45f;
    static constexpr float kBodyRadius = 0.6f;
    // Sizes that a full match never outgrows: every pellet the arena may hold, and the
    // sushi of several deaths at once.
    static constexpr int kEnergyPoolSize = 40;
    static constexpr int kFishMeatPoolSize = 40;
    // The most regular bots (MaxBot and four more with the player's level, one more
    // after a boss's death), two bosses and the clones of a rushing boss.
    static constexpr int kBotPoolSize = 24;
    // The scan collider bots look for ("Fish", and "Player" on the player's fish): a
    // direct child of the fish's root, so a bot can tell its own apart.
    static constexpr float kScanRadius = 0.25f;

    static void Register(TemplateRegistry& templates);
    // The match's contact rules for the current physics world. Only blades and skill
    // objects act on contacts, and only on bodies: pick-ups (eaten through overlap
    // queries) and the scan colliders (found by the bots' queries) make none, and
    // neither two bodies nor two blades touch.
    static void ApplyContactRules();
    // The pools "energy", "fishMeat1".."fishMeat3", "bot" and the fish parts' pools
    // (FishTemplates), for the pool manager's list.
    static void AppendPools(std::vector<Pool>& pools);
    // Builds a fish tree: the fish's own collider, the renderer with its shield, marker,
    // turning root and mirrored holder (the body and blade come from the pools at Init).
    static void BuildFish(GameObject& root, bool isPlayer);
    // The asset table the templates are made from: the live one once the configuration
    // manager has read its tables, else the delivered one read from the content folder.
    static FishAssetsConfig AssetTable();
};

}  // namespace reef

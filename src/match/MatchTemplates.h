// The object templates of a match: energy pellets, the three sushi looks, the player's
// fish, the scripted fish, and the pools the match takes pick-ups from.
#pragma once

#include <string_view>
#include <vector>

namespace reef {

class Engine;
class GameObject;
class TemplateRegistry;
struct Pool;

struct MatchTemplates {
    static constexpr std::string_view kEnergyTemplate = "energyPellet";
    static constexpr std::string_view kFishMeatTemplate = "fishMeat";  // + 1, 2 or 3
    static constexpr std::string_view kPlayerFishTemplate = "playerFish";
    static constexpr std::string_view kScriptedFishTemplate = "scriptedFish";
    static constexpr float kPelletRadius = 0.35f;
    static constexpr float kSushiRadius = 0.45f;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBladeRadius = 0.35f;
    // Sizes that a full match never outgrows: every pellet the arena may hold, and the
    // sushi of several deaths at once.
    static constexpr int kEnergyPoolSize = 40;
    static constexpr int kFishMeatPoolSize = 40;

    static void Register(TemplateRegistry& templates);
    // The pools "energy" and "fishMeat1".."fishMeat3", for the pool manager's list.
    static void AppendPools(std::vector<Pool>& pools);
    // Builds a fish tree: renderer, root, mirrored body with its collider, blade.
    static void BuildFish(GameObject& root, bool isPlayer);
};

}  // namespace reef

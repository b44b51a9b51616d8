// The game's three scenes as engine scenes: "Initial" (the persistent services, the
// screen manager and the boot), "GamePlay" (one match) and "Main" (the menus after a
// match). Content that other subsystems add to a scene (the match, the pools, screen
// templates) registers itself through the hooks below.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace reef {

class Engine;
class GameObject;
class PoolManager;
class Scene;

struct GameSceneHooks {
    // Fills the pool manager's pools before the boot initialises them.
    std::vector<std::function<void(PoolManager&)>> pools;
    // Adds the services' settings (addresses etc.) to the fresh service objects.
    std::vector<std::function<void(GameObject& services)>> services;
};

class GameScenes {
public:
    static GameSceneHooks& Hooks();
    // Registers "Initial" and "Main", and a plain "GamePlay" unless the match has
    // registered its own; reports every scene load to the run report.
    static void Register(Engine& engine);
    static void BuildInitial(Scene& scene);
    static void BuildMain(Scene& scene);
};

}  // namespace reef

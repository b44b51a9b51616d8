// The game's three scenes as engine scenes: "Initial" (the persistent services, the
// screen manager and the boot), "GamePlay" (one match) and "Main" (the menus after a
// match). Content that other subsystems add to a scene (the match, the pools, screen
// templates) registers itself through the hooks below.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace reef {

class Engine;
class GameObject;
class PoolManager;
class Scene;

// Keyed by who adds them, so registering again (a new engine, a second test) replaces
// rather than piles up.
struct GameSceneHooks {
    // Fills the pool manager's pools before the boot initialises them.
    std::map<std::string, std::function<void(PoolManager&)>> pools;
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

// The game's three scenes as engine scenes: "Initial" (the persistent services, the
// screen manager and the boot), "GamePlay" (one match) and "Main" (the menus after a
// match). The flow composes them: the start scene gets every service and the match's
// pools, the match scene is the match's own.
#pragma once

namespace reef {

class Engine;
class GameObject;
class Scene;

class GameScenes {
public:
    // Registers the three scenes and reports every scene load to the run report.
    static void Register(Engine& engine);
    static void BuildInitial(Scene& scene);
    static void BuildMain(Scene& scene);
};

}  // namespace reef

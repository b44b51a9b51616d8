// The match scene "GamePlay": its controller with the HUD, tutorial, offer and audio it
// talks to, the player's fish, the match camera, the name layer and the bots. Opening it without the
// start scene's services goes back to "Initial".
#pragma once

namespace reef {

class Engine;
class Scene;
class GamePlayManager;

struct GamePlayScene {
    // Registers the scene and every template a match spawns.
    static void Register(Engine& engine);
    static void Build(Scene& scene);
    // Gives the pick-ups and every fish's pooled parts (body, blade, crown, name) back
    // to their pools (the scene does it itself just before it is unloaded).
    static void ReturnPooledObjects(Scene& scene);
};

}  // namespace reef

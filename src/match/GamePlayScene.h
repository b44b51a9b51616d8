// The match scene "GamePlay": its controller with the HUD, tutorial, offer and audio it
// talks to, the player's fish, the match camera and the bots. Opening it without the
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
};

}  // namespace reef

// One match without window or sound: an engine with a seed, the match scene with its
// pools and tables, the pilot on the player's fish, driven at a fixed frame time until
// the clock ends it. Tests, benchmarks and the headless game use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "match/MatchResult.h"

namespace reef {

class Engine;
class GamePlayManager;
class PhysicsWorld;

class HeadlessMatch {
public:
    using PhysicsFactory = std::function<std::unique_ptr<PhysicsWorld>(Engine&)>;

    struct Options {
        uint64_t seed = 1;
        std::string fishId = "Ryu";
        std::string bladeId = "Ryu";
        std::string mapId = "atlantic";
        std::string playerName = "You";
        int maxBot = -1;  // the arena's most regular bots; -1: the content's
        bool autoplay = true;
        float autoplaySkill = 0.5f;
        bool finishedTutorial = true;
        // The match preparation: matches played so far (this one counted), the player's
        // country, and whether the bots pass for online players (with flags).
        int playedCount = 1;
        std::string country = "us";
        bool online = false;
        // Installs the match's screens (HUD, ranking, guided overlay, and the screen
        // manager that opens them; InstallMatchScreens) before the scene loads. The
        // pilot steers through the HUD: without screens the player's fish swims on
        // unsteered.
        std::function<void(Engine&)> screens;
    };

    HeadlessMatch(Options options, const PhysicsFactory& physics);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    Engine& engine() { return *engine_; }
    // Loads the match scene and runs its first frame.
    GamePlayManager* Start();
    GamePlayManager* match() const;
    // Runs frames until the match has ended (or maxGameSeconds have passed).
    MatchResult RunToEnd(double maxGameSeconds = 3600);
    uint64_t StateHash() const;

private:
    Options options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace reef

// The game on top of a running platform: settings, the data folder and its preference
// store, the HTTP client, the physics world, the content, the screens, the scenes and
// the run report — then the start scene. The desktop shell, the headless runs, the
// scenario tests and the benchmarks all start the game through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace reef {

class DeviceInfo;
class DeviceOverrides;
class Engine;
class MatchFlow;
class PopupPilot;
class HouseAdScreen;
class LocalAdNetwork;
class HttpClient;
class PhysicsWorld;
class PreferenceStore;
class AnalyticsRuntime;

struct GameHostOptions {
    std::string dataDir;                    // --data-dir; empty: the XDG data folder
    std::string contentDir;                 // empty: the built-in content folder
    std::string reportPath;                 // --report: one JSON object per line
    std::vector<std::string> settings;      // --set name=value, strongest source
    PreferenceStore* store = nullptr;       // tests: the store to use instead of the file
    HttpClient* http = nullptr;             // tests: the client to use instead of curl
    bool readSettingsFromProcess = true;    // the settings file and REEF_* environment
    bool autoplay = false;                  // --autoplay: a pilot steers the player's fish
    int matches = -1;                       // --matches: stop after this many
    float autoplaySkill = 0.5f;             // --autoplay-skill: how sharp the pilot is, 0..1
    std::string openScreen;                 // --open-screen: a slot name or index, shown after the boot
    float retryDelay = 2.0f;                // real seconds the autoplay takes before each answer on a screen
    std::string autoplayAds = "watch";      // --autoplay-ads: watch, skip or close-early
    bool webFlow = false;                   // --web-flow: the web-host flow with the local host
};

class GameHost {
public:
    GameHost(Engine& engine, GameHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Wires everything and loads the start scene; false when the game cannot run.
    bool Start();
    // The game is going away (quit, or the window closed): save what the player owns.
    void Stop();

    const std::string& dataDir() const { return dataDir_; }
    // The matches asked for have been played.
    bool finished() const;
    // An autoplay run gave up waiting for a match that nothing would start (logged).
    bool stalled() const;

private:
    Engine& engine_;
    GameHostOptions options_;
    std::string dataDir_;
    std::unique_ptr<PreferenceStore> ownStore_;
    std::unique_ptr<HttpClient> ownHttp_;
    std::unique_ptr<AnalyticsRuntime> analytics_;  // goes before the HTTP client it posts with
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<DeviceOverrides> deviceOverrides_;  // the network and safe_area settings
    DeviceInfo* realDevice_ = nullptr;
    MatchFlow* matchFlow_ = nullptr;
    PopupPilot* popupPilot_ = nullptr;
    LocalAdNetwork* adNetwork_ = nullptr;
    bool stopped_ = false;
};

}  // namespace reef

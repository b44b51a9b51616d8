// The whole game in a test, started the way the game starts (GameHost): an in-memory
// (or given) preference store, a device whose reachability the test sets, and a real
// HTTP client for a loopback server. Frames run at the fixed frame time; with
// `realtime` they wait for the wall clock so worker threads can answer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Device.h"
#include "platform/core/Engine.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "support/LogCapture.h"

namespace reef {
class CurlHttpClient;
class GameHost;
class Input;
class InputSession;
}  // namespace reef

namespace reef::test {

class SettableDevice final : public DeviceInfo {
public:
    bool online = false;
    Vector2Int screenSize() const override { return {1280, 720}; }
    Rect safeArea() const override { return {0, 0, 1280, 720}; }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override {
        return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    std::string graphicsDeviceName() const override { return "test"; }
};

// Makes `store` the store of a player who finished the guided tutorial and has started
// `matchesStarted` matches.
void MarkReturningPlayer(MemoryPreferenceStore& store, int matchesStarted);

// Replaces the "ChoseFish" template with a bare one (a canvas and a plain view, no
// controls): a screen that nothing answers, for the runs that must notice it.
void RegisterBareFishSelection(Engine& engine);

struct HeadlessGameOptions {
    uint64_t seed = 7;
    std::string remoteConfigUrl;    // empty: no remote configuration
    bool online = false;
    bool realtime = false;          // pace frames to the wall clock
    MemoryPreferenceStore* store = nullptr;  // a store that outlives the game (restarts)
    bool autoplay = false;          // a pilot steers the player's fish, as --autoplay
    int matches = -1;               // stop after this many matches, as --matches
    std::string reportPath;         // the run report, as --report; empty: none
    std::vector<std::string> settings;  // "name=value", as --set
    // Input as --input and --record do it; with either the game reads an input layer of
    // its own (without, it has none, as before).
    std::string inputScript;        // the script's text
    std::string recordPath;
    // A data folder for what the game writes there besides the store (analytics); empty:
    // none.
    std::string dataDir;
    bool webFlow = false;           // as --web-flow
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessGameOptions options = {});
    ~HeadlessGame();

    Engine& engine() { return *engine_; }
    MemoryPreferenceStore& store() { return *store_; }
    SettableDevice& device() { return device_; }
    bool Logged(const std::string& text) const { return log_.ContainsPart(text); }
    int CountLogged(const std::string& text) const { return log_.CountPart(text); }

    // The matches asked for have been played, or the run gave up waiting for one
    // (GameHost::finished and GameHost::stalled).
    bool finished() const;
    bool stalled() const;
    // The script ran a `quit`, or every step has run.
    bool scriptQuit() const;
    bool scriptFinished() const;
    // Ends the recording (its last wait and quit), as the end of a run does.
    void FinishRecording();
    // Plays `script` from the next frame on, in place of the script given at the start
    // (the game must have been started with one, so that it has an input layer).
    void PlayScript(const std::string& script);
    Input* input() const { return input_.get(); }

    // Runs frames until `done` holds or `maxFrames` ran; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
    void RunFrames(int frames);

private:
    void Frame();

    HeadlessGameOptions options_;
    std::unique_ptr<MemoryPreferenceStore> ownStore_;
    MemoryPreferenceStore* store_;
    SettableDevice device_;
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputSession> inputSession_;
    std::unique_ptr<GameHost> host_;
    LogCapture log_;
    double lastWall_ = 0;
};

}  // namespace reef::test

/*
 * Builds the game around a GameHost and drives it frame by frame. The constructor picks the store,
 * creates the HTTP client, the engine and, if asked for, an input layer, then starts the host;
 * RunFrames and RunUntil both advance through the private Frame. Frame has two ways to choose its
 * step: a fixed one, or the measured wall time. The host and the input session hold references to
 * the engine, which decides the order of destruction.
 */
#include "support/HeadlessGame.h"

#include <chrono>
#include <thread>

#include "host/GameHost.h"
#include "host/InputSession.h"
#include "platform/system/Input.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/UserDataService.h"
#include "platform/system/Http.h"
#include "platform/core/Log.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/ui/UiBuilder.h"
#include "gui/GUIBase.h"

namespace reef::test {

namespace {
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void MarkReturningPlayer(MemoryPreferenceStore& store, int matchesStarted) {
    store.SetInt(PlayerPrefKeys::IsFinishTutorial, 1);
    store.SetInt(UserDataService::USER_PLAYED_COUNT, matchesStarted);
}

void RegisterBareFishSelection(Engine& engine) {
    engine.templates().Register("ChoseFish", [](GameObject& root) {
        root.AddComponent<GUIBase>();
        ui::CreateCanvas(root, "Canvas", 10);
    });
}

HeadlessGame::HeadlessGame(HeadlessGameOptions options) : options_(std::move(options)) {
    // A given store stays the caller's and can serve a second game; otherwise the game owns a
    // fresh one.
    if (options_.store) {
        store_ = options_.store;
    } else {
        ownStore_ = std::make_unique<MemoryPreferenceStore>();
        store_ = ownStore_.get();
    }
    device_.online = options_.online;
    http_ = std::make_unique<CurlHttpClient>();
    DeviceInfo::SetCurrent(&device_);

    EngineOptions engineOptions;
    engineOptions.seed = options_.seed;
    engine_ = std::make_unique<Engine>(engineOptions);
    GameHostOptions host;
    host.store = store_;
    host.http = http_.get();
    host.contentDir = REEF_SOURCE_CONTENT_DIR;
    // Keeps the settings of the test process out of the game, so that only those listed here
    // apply.
    host.readSettingsFromProcess = false;
    host.settings = {"remote_config_url=" + options_.remoteConfigUrl};
    host.settings.insert(host.settings.end(), options_.settings.begin(), options_.settings.end());
    host.dataDir = options_.dataDir;
    host.autoplay = options_.autoplay;
    host.matches = options_.matches;
    host.reportPath = options_.reportPath;
    host.webFlow = options_.webFlow;
    // Without a script or a recording there is no session, and the script queries then answer
    // false.
    if (!options_.inputScript.empty() || !options_.recordPath.empty()) {
        input_ = std::make_unique<Input>();
        Input::SetCurrent(input_.get());
        inputSession_ = std::make_unique<InputSession>(*engine_, *input_);
        if (!options_.inputScript.empty()) inputSession_->OpenText(options_.inputScript, options_.recordPath);
        else inputSession_->Open("", options_.recordPath);
    }
    host_ = std::make_unique<GameHost>(*engine_, host);
    lastWall_ = WallSeconds();
    host_->Start();
}

HeadlessGame::~HeadlessGame() {
    // Users go before what they use: the session and the host refer to the engine, and the host
    // was given the HTTP client.
    inputSession_.reset();
    host_.reset();
    engine_.reset();
    http_.reset();
    HttpClient::SetCurrent(nullptr);
    DeviceInfo::SetCurrent(nullptr);
    PreferenceStore::SetCurrent(nullptr);
    // Another game may have installed its own input since, and that one has to stay.
    if (input_ && Input::Current() == input_.get()) Input::SetCurrent(nullptr);
}

bool HeadlessGame::finished() const { return host_->finished(); }
bool HeadlessGame::stalled() const { return host_->stalled(); }
bool HeadlessGame::scriptQuit() const { return inputSession_ && inputSession_->quitRequested(); }
bool HeadlessGame::scriptFinished() const { return inputSession_ && inputSession_->scriptFinished(); }
void HeadlessGame::PlayScript(const std::string& script) {
    if (inputSession_) inputSession_->OpenText(script, "");
}

void HeadlessGame::FinishRecording() {
    if (inputSession_) inputSession_->Finish();
}

void HeadlessGame::Frame() {
    if (input_) input_->BeginFrame();
    if (!options_.realtime) {
        // Read anew for every frame; at a target of 50 the step is 0.02 seconds, however long the
        // frame really takes.
        const double step = 1.0 / engine_->clock().targetFrameRate;
        if (inputSession_) inputSession_->BeforeFrame(step);
        engine_->Frame(step);
        if (inputSession_) inputSession_->AfterFrame();
        return;
    }
    double target = 1.0 / engine_->clock().targetFrameRate;
    double now = WallSeconds();
    if (now - lastWall_ < target) std::this_thread::sleep_for(std::chrono::duration<double>(target - (now - lastWall_)));
    // Read again because a sleep can last longer than asked; the frame gets the time that really
    // passed.
    now = WallSeconds();
    if (inputSession_) inputSession_->BeforeFrame(now - lastWall_);
    engine_->Frame(now - lastWall_);
    if (inputSession_) inputSession_->AfterFrame();
    lastWall_ = now;
}

void HeadlessGame::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a condition that already holds costs no frame. The check
        // after the loop covers the last frame.
        if (done()) return true;
        Frame();
    }
    return done();
}

}  // namespace reef::test

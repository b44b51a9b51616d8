// The browser's platform: the SDL window on the page's canvas, the page's services
// (host page, local storage, fetch, device), text and sound without SDL_ttf and
// SDL_mixer, and a frame step the browser calls once per animation frame. No thread is
// started: the network check, the analytics writer and the sound render have their
// single-threaded paths here.
#pragma once

#include <functional>
#include <memory>

#include "AppOptions.h"
#include "ShellCore.h"

namespace reef {

class AudioBackend;
class DeviceInfo;
class EmscriptenHostPage;
class FetchHttpClient;
class LocalStoragePreferenceStore;
class SdlDeviceInfo;
class SdlWindow;
class TextRenderer;

class WebShell {
public:
    explicit WebShell(const AppOptions& options);
    ~WebShell();

    bool Start();
    // One frame: the page's answers, the window's events, the game, the drawing.
    // False once the run is over (quit asked, or `done` below holds).
    bool Step();
    void QuitWhen(std::function<bool()> done) { core_.QuitWhen(std::move(done)); }
    // The page's viewport changed (a phone turned, a window resized): the canvas and the
    // game's screen take the new size in CSS pixels.
    void Resize(int width, int height);
    // The game's screen in pixels, as the layout sees it.
    Vector2Int screenSize() const;

    Engine& engine() { return core_.engine(); }
    EmscriptenHostPage& page() { return *page_; }
    LocalStoragePreferenceStore& store() { return *store_; }
    FetchHttpClient& http() { return *http_; }
    int frames() const { return frame_; }

    // Wall time the game's frames took (update and drawing) since the last reset.
    struct FrameCost {
        int frames = 0;
        double totalMs = 0, worstMs = 0;
    };
    const FrameCost& frameCost() const { return cost_; }
    void ResetFrameCost() { cost_ = {}; }

private:
    bool RunFrame(double dt, bool draw);

    AppOptions options_;
    ShellCore core_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlDeviceInfo> windowInfo_;
    std::unique_ptr<DeviceInfo> deviceInfo_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<AudioBackend> audioBackend_;
    std::unique_ptr<EmscriptenHostPage> page_;
    std::unique_ptr<LocalStoragePreferenceStore> store_;
    std::unique_ptr<FetchHttpClient> http_;
    double lastTime_ = -1;
    int frame_ = 0;
    FrameCost cost_;
    bool over_ = false;
};

}  // namespace reef

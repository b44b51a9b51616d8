// The platform the game runs on, chosen once at start-up: the SDL desktop (window,
// renderer, fonts, sound, controllers) or the headless one (no window, no sound device,
// fixed frame time). Screenshots run the SDL renderer offscreen. The shell owns the
// backends, makes them current, and runs the frame loop.
#pragma once

#include <functional>
#include <memory>

#include "AppOptions.h"
#include "ShellCore.h"
#include "platform/system/NetworkProbe.h"

namespace reef {

class GraphicsDevice;
class TextRenderer;
class DeviceInfo;
class SdlWindow;
class SdlAudioBackend;
class UrlOpener;

class DesktopShell {
public:
    explicit DesktopShell(const AppOptions& options);
    ~DesktopShell();

    // Opens the backends; false when the game cannot run.
    bool Start();
    // Runs frames until quit or the frame budget; writes the screenshot if asked.
    // Returns the process exit code.
    int Run();

    // Ends the loop after the current frame.
    void RequestQuit() { quit_ = true; }
    // Ends the loop after the first frame where `done` holds.
    void QuitWhen(std::function<bool()> done) { core_.QuitWhen(std::move(done)); }

    Engine& engine() { return core_.engine(); }
    AudioPlayer& audio() { return core_.audio(); }
    Input& input() { return core_.input(); }
    RenderSystem& render() { return *core_.render(); }
    ArtLibrary& art() { return core_.art(); }
    GraphicsDevice* device() const { return device_; }

private:
    bool SaveScreenshot();

    AppOptions options_;
    ShellCore core_;
    std::unique_ptr<NetworkProbe> probe_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GraphicsDevice> headlessDevice_;
    GraphicsDevice* device_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<DeviceInfo> deviceInfo_;
    std::unique_ptr<SdlAudioBackend> audioBackend_;
    std::unique_ptr<UrlOpener> browser_;
    bool quit_ = false;
};

}  // namespace reef

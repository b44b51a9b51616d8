// The platform the game runs on, chosen once at start-up: the SDL desktop (window,
// renderer, fonts, sound, controllers) or the headless one (no window, no sound device,
// fixed frame time). Screenshots run the SDL renderer offscreen. The shell owns the
// backends, makes them current, and runs the frame loop.
#pragma once

#include <functional>
#include <memory>

#include "AppOptions.h"
#include "host/FrameTrace.h"
#include "platform/art/ArtLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/system/NetworkProbe.h"
#include "platform/render/RenderSystem.h"

namespace reef {

class GraphicsDevice;
class TextRenderer;
class DeviceInfo;
class SdlWindow;
class SdlAudioBackend;
class UrlOpener;
class InputSession;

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
    void QuitWhen(std::function<bool()> done) { quitWhen_ = std::move(done); }

    Engine& engine() { return *engine_; }
    AudioPlayer& audio() { return *audio_; }
    Input& input() { return input_; }
    RenderSystem& render() { return *render_; }
    ArtLibrary& art() { return art_; }
    GraphicsDevice* device() const { return device_; }

private:
    bool SaveScreenshot();

    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    Input input_;
    std::unique_ptr<InputSession> inputSession_;
    std::unique_ptr<FrameTrace> trace_;  // --trace-frames
    ArtLibrary art_;
    std::unique_ptr<NetworkProbe> probe_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GraphicsDevice> headlessDevice_;
    GraphicsDevice* device_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<DeviceInfo> deviceInfo_;
    std::unique_ptr<SdlAudioBackend> audioBackend_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UrlOpener> browser_;
    bool quit_ = false;
    std::function<bool()> quitWhen_;
};

}  // namespace reef

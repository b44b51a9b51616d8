#include "DesktopShell.h"

#include <chrono>
#include <thread>

#include "host/EngineCurrents.h"
#include "host/InputSession.h"
#include "platform/system/Device.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/system/Haptics.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderQuality.h"
#include "platform/core/TextFormat.h"
#include "platform/text/TextRenderer.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/HeadlessDeviceInfo.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/backends/sdl/SdlAudioBackend.h"
#include "platform/backends/sdl/SdlControllers.h"
#include "platform/backends/sdl/SdlDeviceInfo.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/backends/sdl/SdlUrlOpener.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/system/UrlOpener.h"

namespace reef {

namespace {
// Wall time a frame gives the start-up bake: with the loading screen's own drawing it
// stays inside a 60 Hz frame.
constexpr double kBakeSliceSeconds = 0.008;
}  // namespace

DesktopShell::DesktopShell(const AppOptions& options) : options_(options) {}

DesktopShell::~DesktopShell() {
    // The scene goes while the device its textures live on is still there.
    core_.Close();
    audioBackend_.reset();
    ClearEngineCurrents();
    text_.reset();
    window_.reset();
}

bool DesktopShell::Start() {
    if (!core_.Open(options_, [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        }))
        return false;
    probe_ = std::make_unique<NetworkProbe>();
    InputSession* session = core_.session();

    // A script's screenshots need real pixels, as --screenshot does.
    const bool scriptShots = session && session->wantsPixels();
    const bool wantPixels = !options_.headless || !options_.screenshot.empty() || scriptShots;
    if (wantPixels) {
        window_ = std::make_unique<SdlWindow>();
        WindowOptions w;
        w.width = options_.width;
        w.height = options_.height;
        w.fullscreen = options_.fullscreen && !options_.headless;
        w.vsync = !options_.noVsync && !options_.headless;
        w.hidden = options_.headless;
        w.offscreen = options_.headless;
        w.renderDriver = options_.renderDriver.empty() && options_.headless ? "software" : options_.renderDriver;
        if (!window_->Open(w)) return false;
        window_->ConnectTextInput(core_.input());
        device_ = window_->device();
        deviceInfo_ = std::make_unique<SdlDeviceInfo>(*window_, probe_.get());
        Haptics::SetCurrent(&window_->controllers());
        // A headless run (screenshots included) never opens a browser.
        if (!options_.headless) {
            browser_ = std::make_unique<SdlUrlOpener>();
            UrlOpener::SetCurrent(browser_.get());
        }
    } else {
        headlessDevice_ = std::make_unique<NullGraphicsDevice>(Vector2Int{options_.width, options_.height});
        device_ = headlessDevice_.get();
        deviceInfo_ = std::make_unique<HeadlessDeviceInfo>(Vector2Int{options_.width, options_.height}, probe_.get());
    }
    GraphicsDevice::SetCurrent(device_);
    DeviceInfo::SetCurrent(deviceInfo_.get());

    auto ttf = std::make_unique<SdlTextRenderer>();
    if (ttf->ok()) text_ = std::move(ttf);
    else text_ = std::make_unique<FixedMetricsTextRenderer>();
    TextRenderer::SetCurrent(text_.get());

    if (!options_.headless) audioBackend_ = std::make_unique<SdlAudioBackend>();
    core_.OpenSoundAndDrawing(audioBackend_.get(), device_);
    // A window bakes the whole library in slices behind its first frames (the loading
    // screen, which the boot keeps up until the last slice), so that it shows at once and
    // no match frame hitches on a first bake. A headless run that draws bakes it all up
    // front, as its frames are counted and must draw the same every time; one that draws
    // nowhere bakes only what it happens to draw, when it does.
    if (!options_.headless) core_.art().QueueBake();
    else if (!options_.screenshot.empty() || scriptShots) core_.art().BakeAll();
    return true;
}

bool DesktopShell::SaveScreenshot() {
    PixelImage frame;
    if (!device_ || !device_->ReadPixels(kNoTexture, frame)) {
        Log::Error(text::Cat("Could not take a screenshot with the ", device_ ? device_->name() : "missing", " renderer"));
        return false;
    }
    if (!PngFile::Write(options_.screenshot, frame)) return false;
    Log::Info(text::Cat("Screenshot written to ", options_.screenshot, " (", frame.width, "x", frame.height, ")"));
    return true;
}

int DesktopShell::Run() {
    const int frames = options_.FramesToRun();
    const bool fixedStep = options_.headless && !options_.realtime;
    Engine& engine = core_.engine();
    Input& input = core_.input();
    InputSession* session = core_.session();
    RenderSystem* render = core_.render();
    const double step = 1.0 / std::max(1, engine.clock().targetFrameRate);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool ok = true;
    const bool scriptEnds = session && session->hasScript() && options_.EndsWithScript();
    // A headless screenshot needs only its last frames drawn: the ones before still
    // lay out and sort everything, but skip the (software) drawing, which is most of
    // such a run's time.
    const bool drawOnlyTheEnd = fixedStep && !options_.screenshot.empty() && frames > 0 && render;
    constexpr int kDrawnFrames = 3;
    // So does a headless script's: only the frames its screenshot steps end on are drawn.
    const bool drawOnlyShots = fixedStep && !drawOnlyTheEnd && render && session && session->wantsPixels();
    for (int i = 0; (frames < 0 || i < frames) && !quit_; ++i) {
        input.BeginFrame();
        bool draw = !drawOnlyTheEnd || i >= frames - kDrawnFrames;
        if (drawOnlyTheEnd) render->SetDevice(draw ? device_ : nullptr);
        if (window_ && !window_->PumpEvents(input)) break;
        double dt = step;
        auto now = clock::now();
        if (!fixedStep) dt = std::chrono::duration<double>(now - last).count();
        if (!fixedStep && i == 0) dt = step;
        last = now;
        core_.RunFrame(dt, [&] {
            if (!drawOnlyShots) return;
            draw = session->screenshotDue();
            render->SetDevice(draw ? device_ : nullptr);
        });
        if (!options_.screenshot.empty() && i == frames - 1) ok = SaveScreenshot();
        if (device_ && draw) device_->Present();
        // A slice of the start-up bake in what is left of the frame.
        core_.BakeSlice(kBakeSliceSeconds, i + 1);
        if (core_.RunIsOver(options_)) break;
        if (scriptEnds && session->scriptFinished()) break;
        if (!fixedStep) {
            // Frame pacing: vsync usually waits already; without it, sleep off the rest.
            // The quality's frame-rate cap may ask for fewer frames than the game's target.
            const int target = std::max(1, std::min(engine.clock().targetFrameRate, RenderQuality::Current().frameRateCap));
            auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / target));
            auto after = clock::now();
            if (after < frameEnd) std::this_thread::sleep_for(frameEnd - after - std::chrono::microseconds(500));
        }
    }
    if (frames == 0 && !options_.screenshot.empty()) ok = SaveScreenshot();
    if (session) session->Finish();
    return ok ? 0 : 1;
}

}  // namespace reef

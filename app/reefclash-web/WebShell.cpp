#include "WebShell.h"

#include <emscripten.h>

#include <algorithm>

#include "host/EngineCurrents.h"
#include "host/InputSession.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/sdl/SdlControllers.h"
#include "platform/backends/sdl/SdlDeviceInfo.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/backends/web/EmscriptenHostPage.h"
#include "platform/backends/web/FetchHttpClient.h"
#include "platform/backends/web/LocalStoragePreferenceStore.h"
#include "platform/backends/web/WebDeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/system/Device.h"
#include "platform/system/Haptics.h"
#include "platform/text/TextRenderer.h"
#if __has_include("platform/backends/stb/StbTextRenderer.h")
#include "platform/backends/stb/StbTextRenderer.h"
#define REEF_WEB_HAS_STB_TEXT 1
#endif
#if __has_include("platform/backends/sdl/SdlDirectAudioBackend.h")
#include "platform/backends/sdl/SdlDirectAudioBackend.h"
#define REEF_WEB_HAS_DIRECT_AUDIO 1
#endif

namespace reef {

namespace {
// The fonts the page packs (web build: --preload-file of fonts-dejavu-core's faces).
constexpr const char* kFontFolder = "/fonts";
// Wall time a frame gives art queued after the start (the start bakes everything).
constexpr double kBakeSliceSeconds = 0.008;
// A tab that was hidden comes back with one long frame: the game sees at most this.
constexpr double kLongestFrame = 0.1;
// A fixed-step run's share of a browser frame, and its most game frames per browser frame.
constexpr double kFixedStepBudget = 0.012;
constexpr int kMostFixedFramesPerStep = 16;

double NowSeconds() { return emscripten_get_now() / 1000.0; }
}  // namespace

WebShell::WebShell(const AppOptions& options) : options_(options) {}

WebShell::~WebShell() {
    core_.Close();
    audioBackend_.reset();
    ClearEngineCurrents();
    text_.reset();
    window_.reset();
}

bool WebShell::Start() {
    // A fixed-step run (--headless on the page) keeps the engine's real time simulated so
    // that it replays the desktop's headless run frame for frame.
    if (!core_.Open(options_, [] { return NowSeconds(); })) return false;

    page_ = std::make_unique<EmscriptenHostPage>();
    store_ = std::make_unique<LocalStoragePreferenceStore>();
    http_ = std::make_unique<FetchHttpClient>();

    window_ = std::make_unique<SdlWindow>();
    WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.vsync = true;  // the browser paces frames itself
    w.renderDriver = options_.renderDriver;
    if (!window_->Open(w)) return false;
    window_->ConnectTextInput(core_.input());
    windowInfo_ = std::make_unique<SdlDeviceInfo>(*window_, nullptr);
    deviceInfo_ = std::make_unique<WebDeviceInfo>(*windowInfo_);
    Haptics::SetCurrent(&window_->controllers());
    GraphicsDevice* device = window_->device();
    GraphicsDevice::SetCurrent(device);
    DeviceInfo::SetCurrent(deviceInfo_.get());

#ifdef REEF_WEB_HAS_STB_TEXT
    auto stb = std::make_unique<StbTextRenderer>(kFontFolder);
    if (stb->ok()) text_ = std::move(stb);
#endif
    if (!text_) {
        Log::Warning(text::Cat("[Web] No fonts in ", kFontFolder, ": text is drawn with fixed metrics"));
        text_ = std::make_unique<FixedMetricsTextRenderer>();
    }
    TextRenderer::SetCurrent(text_.get());

#ifdef REEF_WEB_HAS_DIRECT_AUDIO
    if (!options_.headless) audioBackend_ = std::make_unique<SdlDirectAudioBackend>();
#endif
    core_.OpenSoundAndDrawing(audioBackend_.get(), device);
    // The whole library is baked before the first frame, behind the page's own loading
    // text: baked in slices behind the loading screen (as the desktop does) it took six
    // times as long, each page frame costing far more than the slice it gave the bake.
    core_.art().BakeAll();
    return true;
}

bool WebShell::Step() {
    if (over_) return false;
    const bool fixedStep = options_.headless && !options_.realtime;
    if (!fixedStep) {
        const double now = NowSeconds();
        double dt = 1.0 / std::max(1, core_.engine().clock().targetFrameRate);
        if (lastTime_ >= 0) dt = std::clamp(now - lastTime_, 0.0, kLongestFrame);
        lastTime_ = now;
        return RunFrame(dt, true);
    }
    // A fixed-step run plays the game faster than the display where it can: frames of
    // 1/60 s each while the browser's frame lasts, only the last one drawn.
    const double step = 1.0 / std::max(1, core_.engine().clock().targetFrameRate);
    const double until = NowSeconds() + kFixedStepBudget;
    for (int i = 0; i < kMostFixedFramesPerStep; ++i) {
        const bool last = i + 1 == kMostFixedFramesPerStep || NowSeconds() >= until;
        if (!RunFrame(step, last)) return false;
        if (last) break;
    }
    return true;
}

bool WebShell::RunFrame(double dt, bool draw) {
    const double began = NowSeconds();
    core_.input().BeginFrame();
    page_->DeliverAnswers();
    if (!window_->PumpEvents(core_.input())) over_ = true;
    GraphicsDevice* device = window_->device();
    core_.render()->SetDevice(draw ? device : nullptr);
    core_.RunFrame(dt);
    if (draw && device) device->Present();
    core_.BakeSlice(kBakeSliceSeconds, frame_ + 1);
    ++frame_;
    const double ms = (NowSeconds() - began) * 1000.0;
    cost_.frames++;
    cost_.totalMs += ms;
    cost_.worstMs = std::max(cost_.worstMs, ms);
    if (options_.frames >= 0 && frame_ >= options_.frames) over_ = true;
    if (core_.RunIsOver(options_)) over_ = true;
    if (over_) {
        if (!draw && device) {
            // The run ends on a frame that was not drawn: the page keeps showing its end.
            core_.render()->SetDevice(device);
        }
        if (InputSession* session = core_.session()) session->Finish();
    }
    return !over_;
}

void WebShell::Resize(int width, int height) {
    if (!window_) return;
    const Vector2Int before = screenSize();
    window_->Resize(width, height);
    const Vector2Int after = screenSize();
    if (after.x != before.x || after.y != before.y)
        Log::Info(text::Cat("[Web] The canvas is now ", after.x, " x ", after.y));
}

Vector2Int WebShell::screenSize() const { return window_ ? window_->drawableSize() : Vector2Int{}; }

}  // namespace reef

// The menus between matches, booted the way the game boots for a returning player and
// drawn through the null graphics device: a frame of fish selection (the live preview
// drawn into its texture, the reef, the controls), a frame of the shop while its grid
// scrolls (cells rebound as rows enter), and the refresh every selection or unlock
// announces. allocs_per_frame is the heap traffic of a frame once warmed up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchSupport.h"
#include "core/MessageBus.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "host/GameHost.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/UserDataService.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Device.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/GUI_ShopController.h"

namespace {

using namespace reef;

class BenchDevice final : public DeviceInfo {
public:
    Vector2Int screen{1920, 1080};
    Vector2Int screenSize() const override { return screen; }
    Rect safeArea() const override { return {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}; }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string graphicsDeviceName() const override { return "bench"; }
};

// The game booted to fish selection.
struct Menus {
    BenchDevice deviceInfo;
    NullGraphicsDevice device{{1920, 1080}};
    FixedMetricsTextRenderer text;
    MemoryPreferenceStore store;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<GameHost> host;
    ChoseFish* view = nullptr;

    Menus() {
        Log::SetConsole(false);
        DeviceInfo::SetCurrent(&deviceInfo);
        GraphicsDevice::SetCurrent(&device);
        TextRenderer::SetCurrent(&text);
        store.SetInt(PlayerPrefKeys::IsFinishTutorial, 1);
        store.SetInt(UserDataService::USER_PLAYED_COUNT, 3);
        render = std::make_unique<RenderSystem>(*engine, &device);
        GameHostOptions options;
        options.store = &store;
        options.readSettingsFromProcess = false;
        host = std::make_unique<GameHost>(*engine, options);
        host->Start();
        for (int i = 0; i < 600 && !view; ++i) {
            engine->Frame(1.0 / 60);
            GUIManagerBase* gui = GUIManagerBase::Instance();
            if (gui && gui->IsShowed(GUIName::GUI_ChoseFishHandler)) view = gui->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler);
        }
    }
    ~Menus() {
        host.reset();
        render.reset();
        engine.reset();
        TextRenderer::SetCurrent(nullptr);
        GraphicsDevice::SetCurrent(nullptr);
        DeviceInfo::SetCurrent(nullptr);
        PreferenceStore::SetCurrent(nullptr);
    }
    void Frame() { engine->Frame(1.0 / 60); }
    // The window turned (or resized) to `size`.
    void Resize(Vector2Int size) {
        deviceInfo.screen = size;
        device.SetOutputSize(size);
    }
};

void BM_FishSelectionFrame(benchmark::State& state) {
    Menus m;
    if (!m.view) {
        state.SkipWithError("fish selection did not show");
        return;
    }
    for (int i = 0; i < 300; ++i) m.Frame();
    for (auto _ : state) m.Frame();
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(*m.engine, 600);
}
BENCHMARK(BM_FishSelectionFrame)->Unit(benchmark::kMicrosecond);

// A frame of fish selection laid out for a phone held upright.
void BM_FishSelectionFrameUpright(benchmark::State& state) {
    Menus m;
    if (!m.view) {
        state.SkipWithError("fish selection did not show");
        return;
    }
    m.Resize({1080, 1920});
    for (int i = 0; i < 300; ++i) m.Frame();
    for (auto _ : state) m.Frame();
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(*m.engine, 600);
}
BENCHMARK(BM_FishSelectionFrameUpright)->Unit(benchmark::kMicrosecond);

// The frame the window turns in: the canvases switch reference and the named widgets
// (and the shop's grids) move, landscape and upright in turn.
void BM_FishSelectionTurn(benchmark::State& state) {
    Menus m;
    if (!m.view) {
        state.SkipWithError("fish selection did not show");
        return;
    }
    for (int i = 0; i < 60; ++i) m.Frame();
    bool upright = false;
    for (auto _ : state) {
        upright = !upright;
        m.Resize(upright ? Vector2Int{1080, 1920} : Vector2Int{1920, 1080});
        m.Frame();
    }
}
BENCHMARK(BM_FishSelectionTurn)->Unit(benchmark::kMicrosecond);

void BM_ShopScrollFrame(benchmark::State& state) {
    Menus m;
    if (!m.view || !m.view->shopController || !m.view->shopController->bladeShop) {
        state.SkipWithError("no shop");
        return;
    }
    m.view->OnClickOpenShop(1);
    ui::GridListView* grid = m.view->shopController->bladeShop;
    auto* scroll = grid->gameObject().GetComponent<ui::ScrollRect>();
    int frame = 0;
    // Down the blade grid and back, a row's height every few frames.
    auto step = [&] {
        ++frame;
        scroll->content->anchoredPosition.y = 900.0f * (0.5f - 0.5f * std::cos(static_cast<float>(frame) * 0.02f));
        m.Frame();
    };
    for (int i = 0; i < 600; ++i) step();
    for (auto _ : state) step();
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) step();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600.0;
    state.counters["binds"] = grid->bindCount();
}
BENCHMARK(BM_ShopScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_ShopRefreshRequest(benchmark::State& state) {
    Menus m;
    if (!m.view) {
        state.SkipWithError("fish selection did not show");
        return;
    }
    m.view->OnClickOpenShop(0);
    for (int i = 0; i < 60; ++i) m.Frame();
    for (auto _ : state) {
        MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
        m.Frame();
    }
}
BENCHMARK(BM_ShopRefreshRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

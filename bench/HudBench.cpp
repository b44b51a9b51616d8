// The match HUD and ranking each frame: the clock counting down, the energy bar moving,
// the ranking re-filled with changing points, laid out and drawn. Target: no heap
// allocation in a frame, also in those where a label's text changes (the clock once a
// second, a row's points every tenth frame here): short labels are formatted in place
// and re-rasterised into the buffers they already have.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "data/FishPoint.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/UiSystem.h"
#include "ui/match/UIGamePlay.h"
#include "ui/match/UIRanking.h"

namespace {

using namespace reef;

void BM_HudFrame(benchmark::State& state) {
    NullGraphicsDevice device{{1920, 1080}};
    FixedMetricsTextRenderer text;
    Engine engine;
    RenderSystem render{engine, &device};
    ui::UiSystem& ui = ui::UiSystem::Of(engine);
    GraphicsDevice::SetCurrent(&device);
    TextRenderer::SetCurrent(&text);
    ui.SetScreenSize({1920, 1080});

    GameObject* hudRoot = engine.CreateObject("UIGamePlay");
    BuildGamePlayScreen(*hudRoot);
    auto* hud = hudRoot->GetComponent<UIGamePlay>();
    GameObject* rankRoot = engine.CreateObject("UIRanking");
    BuildRankingScreen(*rankRoot);
    auto* ranking = rankRoot->GetComponent<UIRanking>();
    std::vector<FishPoint> rows = {{0, 50, "You"}, {1, 40, "Bot 1"}, {2, 30, "Bot 2"}, {3, 20, "Bot 3"}, {4, 10, "Bot 4"}};

    float clock = 1e6f;
    int frame = 0;
    auto step = [&] {
        clock -= 1.0f / 60;
        ++frame;
        hud->UpdateTimeSurvive(clock);
        hud->UpdateEnergy(frame % 100, 100);
        // Points change every tenth frame, as kills and pick-ups would.
        if (frame % 10 == 0) rows[static_cast<size_t>(frame / 10 % 5)].fPoint += 1;
        ranking->UpdateRanking(rows);
        engine.Frame(1.0 / 60);
    };
    for (int i = 0; i < 600; ++i) step();  // label textures and buffers warm

    for (auto _ : state) step();

    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) step();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600.0;
    TextRenderer::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

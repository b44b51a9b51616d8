// The screens around the match each frame: matchmaking with its ten slots spinning and
// the title's dots moving, and the ocean screen with its marquee teasers scrolling and
// the popup's boss swimming in its preview, laid out and drawn. What allocs_per_frame
// counts is the text cache re-rasterising the matchmaking title when its dots change
// (four times in 1.5 s, about 0.045 a frame); the ocean screen allocates nothing.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "data/GameConfigManager.h"
#include "match/MatchTemplates.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/UiSystem.h"
#include "ui/matchmaking/RandomNationality.h"
#include "ui/matchmaking/RandomPlayerChild.h"
#include "ui/ocean/ChoseOceanPopup.h"
#include "ui/ocean/MapOcean.h"

namespace {

using namespace reef;

struct Stage {
    NullGraphicsDevice device{{1920, 1080}};
    FixedMetricsTextRenderer text;
    Engine engine;
    RenderSystem render{engine, &device};
    Stage() {
        GraphicsDevice::SetCurrent(&device);
        TextRenderer::SetCurrent(&text);
        ui::UiSystem::Of(engine).SetScreenSize({1920, 1080});
        GameConfigManager::Instance();
        MatchTemplates::Register(engine.templates());
    }
    ~Stage() {
        TextRenderer::SetCurrent(nullptr);
        GraphicsDevice::SetCurrent(nullptr);
    }
};

void BM_MatchmakingFrame(benchmark::State& state) {
    Stage s;
    s.engine.templates().Register("RandomNationalitySlot", [](GameObject& root) { BuildMatchmakingSlot(root); });
    GameObject* root = s.engine.CreateObject("RandomNationality");
    BuildMatchmakingScreen(*root);
    auto* view = root->GetComponent<RandomNationality>();
    RandomNationality::Data data;
    for (int i = 0; i < 10; ++i) data.botNames.push_back({"Player_" + std::to_string(i), i % 2 ? "DE" : "JP"});
    view->Show({data});
    // Slots that never fill: the spinners turn every frame.
    for (size_t i = 0; i < view->playerList.size(); ++i) view->Slot(i)->currentTime = 1e9f;
    for (int i = 0; i < 300; ++i) s.engine.Frame(1.0 / 60);
    for (auto _ : state) s.engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(s.engine, 600);
}
BENCHMARK(BM_MatchmakingFrame)->Unit(benchmark::kMicrosecond);

void BM_OceanScreenFrame(benchmark::State& state) {
    Stage s;
    GameObject* root = s.engine.CreateObject("MapOcean");
    BuildOceanScreen(*root);
    auto* view = root->GetComponent<MapOcean>();
    view->choseMapPopup->Show("atlantic");
    for (int i = 0; i < 300; ++i) s.engine.Frame(1.0 / 60);
    for (auto _ : state) s.engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(s.engine, 600);
}
BENCHMARK(BM_OceanScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

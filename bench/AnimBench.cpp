// Skeletal rig costs: the pose update of 100 fish bodies (animation tracks with their
// cross-fades, the steering hook, skeleton-space transforms and the blade's bone
// follower), and a whole engine frame of those bodies. Target: the rig update for 100
// fish in at most 0.2 ms, and no heap allocation in a steady-state frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "core/Utils.h"
#include "data/GameConfigManager.h"
#include "data/FishAssetsConfig.h"
#include "match/FishBody.h"
#include "match/FishTemplates.h"
#include "match/MatchTemplates.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace reef;

constexpr int kFish = 100;

// 100 bodies of every species from the match templates, a third of them idle, a third
// swimming and a third rushing, all of them turning (so the steering hook works).
std::vector<FishBody*> MakeBodies(Engine& engine) {
    GameConfigManager::Instance();
    MatchTemplates::Register(engine.templates());
    FishAssetsConfig assets = MatchTemplates::AssetTable();
    std::vector<FishBody*> bodies;
    for (int i = 0; i < kFish; ++i) {
        const FishAsset& a = assets.FishAssets[static_cast<size_t>(i) % assets.FishAssets.size()];
        GameObject* o = engine.Instantiate(a.Body.name);
        o->localPosition = Vector3(static_cast<float>(i % 10) * 3, static_cast<float>(i / 10) * 3, 0);
        auto* body = o->GetComponent<FishBody>();
        body->Init(a.Id);
        if (const BladeAsset* blade = assets.FindBladeAssetById(a.Id)) {
            GameObject* held = engine.Instantiate(blade->Lv1.name, body->BladeParent);
            Utils::ResetTransform(held);
            body->FitHeldBlade();
        }
        body->SetState(i % 3 == 0 ? FishState::Idle : i % 3 == 1 ? FishState::Move : FishState::Rush, true);
        bodies.push_back(body);
    }
    return bodies;
}

void Steer(std::vector<FishBody*>& bodies, int frame) {
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->AddSteering((frame + static_cast<int>(i)) % 20 < 10 ? 3.0f : -3.0f);
}

void BM_RigUpdate100Fish(benchmark::State& state) {
    Engine engine;
    std::vector<FishBody*> bodies = MakeBodies(engine);
    engine.RunFrames(30);  // past the cross-fades of the first states
    int frame = 0;
    auto update = [&] {
        Steer(bodies, ++frame);
        for (FishBody* b : bodies) {
            b->DecaySteering();
            b->skeletonAnim->UpdatePose(1.0f / 60);
        }
    };
    for (auto _ : state) update();
    for (int i = 0; i < 60; ++i) update();  // after the timed loop's own bookkeeping
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) update();
    const double perUpdate = static_cast<double>(allocs.Count()) / 600.0;
    state.counters["allocs_per_update"] = perUpdate;
    state.counters["fish"] = kFish;
    state.counters["bones_per_fish"] = static_cast<double>(bodies.front()->skeletonAnim->skeleton().boneCount());
}
BENCHMARK(BM_RigUpdate100Fish)->Unit(benchmark::kMicrosecond);

// The same bodies in the engine: every component's update (animators, bodies, rigs,
// particle effects) in a full frame without rendering, and a state change now and then.
void BM_Frame100FishBodies(benchmark::State& state) {
    Engine engine;
    std::vector<FishBody*> bodies = MakeBodies(engine);
    engine.RunFrames(30);
    int frame = 0;
    auto step = [&] {
        Steer(bodies, ++frame);
        // Every 30 frames a tenth of the fish change state (triggers and cross-fades).
        if (frame % 30 == 0)
            for (size_t i = static_cast<size_t>(frame / 30) % 10; i < bodies.size(); i += 10)
                bodies[i]->SetState(bodies[i]->curState == FishState::Move ? FishState::Rush : FishState::Move);
    };
    for (auto _ : state) {
        step();
        engine.Frame(1.0 / 60);
    }
    for (int i = 0; i < 120; ++i) {  // one round of every state change, pools warm
        step();
        engine.Frame(1.0 / 60);
    }
    state.counters["fish"] = kFish;
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine, 600, step);
}
BENCHMARK(BM_Frame100FishBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

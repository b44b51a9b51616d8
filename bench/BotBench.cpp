// Bots at scale. A match frame with 14 bots that scan and steer (target: at most
// 0.15 ms and no heap allocation in a steady-state frame); 100, 300 and 1,000 bots
// among 3,000 energy pellets, the arena's maximum raised for the benchmark only (target:
// 8 ms at 1,000 bots, and the cost per bot at 1,000 within 1.2 times that at 100; the
// per_bot counter gives it); and 100 whole autoplay matches, headless (target: 60 s
// of wall time on one core: run it under `taskset -c 0`).
//
// In the crowded runs no blade kills: the fish bodies are untagged, so the frames
// measure scanning, steering, eating and the physics of that many fish, not a wave of
// deaths and new bots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchSupport.h"
#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "ui/match/MatchScreens.h"
#include "match/PlayerController.h"
#include "match/bots/BotController.h"
#include "match/bots/BotManager.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace reef;

// Puts eaten pellets back at once, so the arena always holds its MaxEnergy.
class PelletKeeper : public Component {
protected:
    void Update() override {
        GamePlayManager* gm = GamePlayManager::Instance;
        const int want = GameConfigManager::Instance()->GamePlayConfig.MaxEnergy;
        for (int guard = 0; gm && gm->EnergyCount < want && guard < want; ++guard) gm->CreateEnergy();
    }
};

// The body collider loses its tag, so blades pass through it. The body is a pooled
// object under the renderer, found through the renderer rather than by a path.
void Untag(FishBehavior& fish) {
    if (fish.fishRenderer && fish.fishRenderer->fishBody) fish.fishRenderer->fishBody->gameObject().tag = "Untagged";
}

// The frames the benchmarks time, kept out of line so that a callgrind run can count
// just them: valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'.
[[gnu::noinline]] void MeasuredFrame(Engine& engine) { engine.Frame(1.0 / 60); }

std::unique_ptr<PhysicsWorld> World(Engine& engine, bool tree) {
    auto world = std::make_unique<Box2DPhysicsWorld>(engine);
    if (tree) world->SetQueryPath(Box2DPhysicsWorld::QueryPath::Tree);
    return world;
}

// Fourteen bots that scan, steer, eat and rush: the steady state of a full arena.
// Arguments: the query path (0 grid, 1 Box2D's tree); fights (0: no blade kills, 1: the
// bots' bodies keep their tag, so bots kill each other and new ones spawn, which the
// frames then count in too; the player's body stays untagged and its blade put away, so
// the match goes on and no boss comes).
void BM_MatchFrame14Bots(benchmark::State& state) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = 42;
    options.maxBot = 14;
    const bool tree = state.range(0) != 0;
    const bool fights = state.range(1) != 0;
    HeadlessMatch match(options, [tree](Engine& engine) { return World(engine, tree); });
    GamePlayManager* gm = match.Start();
    if (!gm) {
        state.SkipWithError("the match did not start");
        return;
    }
    gm->timeGamePlay = 1e9f;
    Engine& engine = match.engine();
    BotManager* manager = BotManager::Instance;
    manager->InitBotWithRandomStar(14);
    Untag(*gm->Player);
    if (!fights)
        for (auto& [id, bot] : manager->botList) Untag(*bot);
    // The player's blade is put away too, so no boss comes and the crowd stays fourteen.
    if (fights && gm->Player->fishRenderer)
        if (Collider2D* blade = gm->Player->fishRenderer->BladeCollider()) blade->SetEnabled(false);
    // Pellets stocked, pools and buffers warm (with fights: deaths, spills and new bots
    // seen often enough that their pools have grown).
    for (int i = 0; i < (fights ? 6000 : 1200); ++i) engine.Frame(1.0 / 60);
    for (auto _ : state) MeasuredFrame(engine);
    const int spawnedBefore = manager->botIndex;
    const int frames = fights ? 3000 : 600;
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine, frames);
    // Bots that died and came back while the allocations were counted.
    state.counters["spawns"] = manager->botIndex - spawnedBefore;
    state.counters["bots"] = static_cast<double>(manager->botList.size());
    state.counters["pellets"] = gm->EnergyCount;
}
BENCHMARK(BM_MatchFrame14Bots)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

void BM_CrowdedFrame(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = 7;
    options.maxBot = bots;
    const bool tree = state.range(1) != 0;
    HeadlessMatch match(options, [tree](Engine& engine) { return World(engine, tree); });
    GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    const GamePlayConfig saved = config;
    config.MaxEnergy = 3000;
    GamePlayManager* gm = match.Start();
    if (!gm) {
        state.SkipWithError("the match did not start");
        return;
    }
    gm->timeGamePlay = 1e9f;
    gm->gameObject().AddComponent<PelletKeeper>();
    Engine& engine = match.engine();
    if (state.range(2) != 0) {
        // As many fish to the square unit as 100 bots have in the match's arena: the
        // cost per bot, not the crowding, is what grows with the count.
        EnvironmentManager* env = EnvironmentManager::Instance;
        float grow = std::sqrt(static_cast<float>(bots) / 100.0f);
        for (GameObject* edge : {env->Left, env->Right, env->Top, env->Bottom}) edge->localPosition = edge->localPosition * grow;
    }
    engine.Frame(1.0 / 60);
    BotManager* manager = BotManager::Instance;
    manager->InitBotWithRandomStar(bots);
    Untag(*gm->Player);
    for (auto& [id, bot] : manager->botList) Untag(*bot);
    for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);
    for (auto _ : state) MeasuredFrame(engine);
    state.counters["bots"] = static_cast<double>(manager->botList.size());
    state.counters["pellets"] = gm->EnergyCount;
    if (auto* b2 = dynamic_cast<Box2DPhysicsWorld*>(PhysicsWorld::Current())) {
        state.counters["contacts"] = b2->contactCount();
        state.counters["colliders"] = static_cast<double>(b2->colliderCount());
    }
    // Seconds of frame per bot (printed with its SI prefix: 4.5us).
    state.counters["per_bot"] = benchmark::Counter(static_cast<double>(bots), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
    config = saved;
}
// Arguments: bots, the query path (0 grid, 1 Box2D's tree), arena (0 the match's, 1 grown with the count).
// The crowd keeps changing as it eats (more touching pairs as the fish grow), so every
// run times the same frames after the same warm-up: run to run, only the machine varies.
BENCHMARK(BM_CrowdedFrame)
    ->ArgsProduct({{100, 300, 1000}, {0, 1}, {0, 1}})->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_HundredAutoplayMatches(benchmark::State& state) {
    for (auto _ : state) {
        int wins = 0;
        auto start = std::chrono::steady_clock::now();
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            HeadlessMatch::Options options;
            options.screens = InstallMatchScreens;
            options.seed = seed;
            HeadlessMatch match(options, CreateBox2DPhysicsWorld);
            if (!match.Start()) {
                state.SkipWithError("a match did not start");
                return;
            }
            wins += match.RunToEnd().win ? 1 : 0;
            GameSession::Instance().Reset();
        }
        state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["wins"] = wins;
    }
}
BENCHMARK(BM_HundredAutoplayMatches)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

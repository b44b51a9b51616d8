// Physics step and overlap-query costs on the Box2D world.
//
//  * a crowded arena: 1,000 moving circle triggers among 3,000 still ones, one step
//    (with the world's own pair search, and with Box2D's contact pipeline to compare);
//  * an OverlapCircle of that arena returning up to 30 colliders;
//  * a match-sized arena: 20 fish (body and blade) and 60 pick-ups, one step.
//
// Every benchmark that queries runs twice, once per query path of the Box2D world:
// "grid" (the flat PhysicsQueryGrid, rebuilt after anything moved) and "box2d_tree"
// (b2World::QueryAABB on Box2D's own dynamic tree). Both end in the same exact tests.
//
// Each figure carries the heap allocations per iteration in steady state: operator new
// calls (BenchSupport) and malloc calls, which also catch Box2D's own allocator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

// Counts every malloc of the process, Box2D's included (it allocates with malloc).
extern "C" void* __libc_malloc(size_t size);
namespace {
uint64_t g_mallocs = 0;
}
extern "C" void* malloc(size_t size) {
    ++g_mallocs;
    return __libc_malloc(size);
}

namespace reef {
namespace {

class CountingListener : public Component, public ITriggerListener {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++count; }
    uint64_t count = 0;
};

struct Swimmer {
    GameObject* object;
    Vector2 velocity;  // units per step
};

class Arena {
public:
    Arena(int moving, int still, float width, float height, uint32_t seed, bool withBlades,
          Box2DPhysicsWorld::QueryPath path = Box2DPhysicsWorld::QueryPath::Grid,
          Box2DPhysicsWorld::ContactPath contacts = Box2DPhysicsWorld::ContactPath::Pairs)
        : world_(std::make_unique<Box2DPhysicsWorld>(engine_, contacts)), rng_(seed), width_(width), height_(height) {
        box2d().SetQueryPath(path);
        for (int i = 0; i < still; ++i) {
            GameObject* o = engine_.CreateObject("pickup");
            o->tag = "Collectable";
            o->localPosition = Vector3(Uniform(0, width), Uniform(0, height), 0);
            o->AddComponent<CircleCollider2D>(0.3f);
            o->AddComponent<CountingListener>();
        }
        for (int i = 0; i < moving; ++i) {
            GameObject* fish = engine_.CreateObject("fish");
            fish->localPosition = Vector3(Uniform(0, width), Uniform(0, height), 0);
            GameObject* body = fish->CreateChild("Body");
            body->tag = "FishBody";
            body->AddComponent<CircleCollider2D>(0.5f);
            if (withBlades) {
                GameObject* blade = fish->CreateChild("Blade");
                blade->localPosition = {0.8f, 0, 0};
                blade->AddComponent<CircleCollider2D>(0.2f);
                listeners_.push_back(blade->AddComponent<CountingListener>());
            }
            float angle = Uniform(0, 2 * kPi);
            // About 5 units per second at 50 steps per second.
            swimmers_.push_back({fish, Vector2{std::cos(angle), std::sin(angle)} * 0.1f});
        }
    }

    // The game's part of a fixed step: every fish swims and turns; walls bounce.
    void Swim() {
        for (Swimmer& s : swimmers_) {
            Vector3& p = s.object->localPosition;
            p.x += s.velocity.x;
            p.y += s.velocity.y;
            if (p.x < 0 || p.x > width_) s.velocity.x = -s.velocity.x;
            if (p.y < 0 || p.y > height_) s.velocity.y = -s.velocity.y;
            s.object->localEulerAngles.z += 2.0f;
        }
    }

    void Step() {
        Swim();
        world_->Step(0.02f);
    }

    Vector2 FishPosition(int i) const { return swimmers_[static_cast<size_t>(i) % swimmers_.size()].object->position().xy(); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    PhysicsWorld& world() { return *world_; }
    Box2DPhysicsWorld& box2d() { return static_cast<Box2DPhysicsWorld&>(*world_); }

private:
    Engine engine_;
    std::unique_ptr<PhysicsWorld> world_;
    std::mt19937 rng_;
    float width_, height_;
    std::vector<Swimmer> swimmers_;
    std::vector<CountingListener*> listeners_;
};

void ReportAllocations(benchmark::State& state, uint64_t news, uint64_t mallocs) {
    state.counters["new/iter"] = benchmark::Counter(static_cast<double>(news), benchmark::Counter::kAvgIterations);
    state.counters["malloc/iter"] =
        benchmark::Counter(static_cast<double>(mallocs), benchmark::Counter::kAvgIterations);
}

using QueryPath = Box2DPhysicsWorld::QueryPath;
using ContactPath = Box2DPhysicsWorld::ContactPath;

void BM_Step_1000Moving_3000Still(benchmark::State& state, QueryPath path, ContactPath contacts) {
    // 3,000 pick-ups in a 100 x 100 arena, 1,000 fish bodies swimming through them.
    // With Arg(1) one query follows each step, which pays for the query grid's rebuild.
    Arena arena(1000, 3000, 100, 100, 7, false, path, contacts);
    const int queries = static_cast<int>(state.range(0));
    Collider2D* buffer[30];
    auto step = [&] {
        arena.Step();
        for (int q = 0; q < queries; ++q) benchmark::DoNotOptimize(arena.world().OverlapCircle({50, 50}, 2, 5, buffer));
    };
    for (int i = 0; i < 200; ++i) step();  // warm the pools up
    const uint64_t delivered = arena.world().deliveredCount();
    bench::AllocationScope news;
    const uint64_t mallocs = g_mallocs;
    for (auto _ : state) step();
    ReportAllocations(state, news.Count(), g_mallocs - mallocs);
    state.counters["enters/iter"] = benchmark::Counter(static_cast<double>(arena.world().deliveredCount() - delivered),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = arena.box2d().contactCount();
}
// Contacts from the world's pair search (the game's) or from Box2D's contact pipeline.
BENCHMARK_CAPTURE(BM_Step_1000Moving_3000Still, grid, QueryPath::Grid, ContactPath::Pairs)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Step_1000Moving_3000Still, grid_box2d_contacts, QueryPath::Grid, ContactPath::Box2D)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Step_1000Moving_3000Still, box2d_tree, QueryPath::Tree, ContactPath::Pairs)
    ->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OverlapCircle_UpTo30(benchmark::State& state, QueryPath path) {
    // 4,000 colliders: 3,000 still pick-ups and 1,000 fish bodies, still between queries.
    Arena arena(1000, 3000, 100, 100, 11, false, path);
    for (int i = 0; i < 10; ++i) arena.Step();
    std::vector<Vector2> centres;
    for (int i = 0; i < 1024; ++i) centres.push_back({arena.Uniform(5, 95), arena.Uniform(5, 95)});
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    Collider2D* buffer[30];
    for (int i = 0; i < 2048; ++i) arena.world().OverlapCircle(centres[static_cast<size_t>(i) & 1023], radius, 30, buffer);
    bench::AllocationScope news;
    const uint64_t mallocs = g_mallocs;
    uint64_t hits = 0;
    size_t i = 0;
    for (auto _ : state) {
        int n = arena.world().OverlapCircle(centres[i++ & 1023], radius, 30, buffer);
        hits += static_cast<uint64_t>(n);
        benchmark::DoNotOptimize(buffer[0]);
    }
    ReportAllocations(state, news.Count(), g_mallocs - mallocs);
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
// Radius in tenths: 2 units (a fish eating, ~6 hits), 4.5 units (a bot's scan, ~25 hits)
// and 8 units (more than 30 overlap, so the cap cuts).
BENCHMARK_CAPTURE(BM_OverlapCircle_UpTo30, grid, QueryPath::Grid)->Arg(20)->Arg(45)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverlapCircle_UpTo30, box2d_tree, QueryPath::Tree)
    ->Arg(20)->Arg(45)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_Step_20Fish_60Pickups(benchmark::State& state, QueryPath path) {
    // A match: 20 fish with body and blade in a 40 x 25 arena with 60 pick-ups. With
    // Arg(20) every fish also looks for pick-ups around itself once per step (up to 5).
    Arena arena(20, 60, 40, 25, 3, true, path);
    const int queries = static_cast<int>(state.range(0));
    Collider2D* buffer[5];
    auto step = [&] {
        arena.Step();
        for (int q = 0; q < queries; ++q)
            benchmark::DoNotOptimize(arena.world().OverlapCircle(arena.FishPosition(q), 2, 5, buffer));
    };
    for (int i = 0; i < 200; ++i) step();
    bench::AllocationScope news;
    const uint64_t mallocs = g_mallocs;
    for (auto _ : state) step();
    ReportAllocations(state, news.Count(), g_mallocs - mallocs);
}
BENCHMARK_CAPTURE(BM_Step_20Fish_60Pickups, grid, QueryPath::Grid)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Step_20Fish_60Pickups, box2d_tree, QueryPath::Tree)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace reef

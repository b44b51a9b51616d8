// Core helpers in a frame: the message bus pump with a steady stream of queued
// refresh messages, and taking / giving back pooled copies.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "core/MessageBus.h"
#include "core/pool/PoolManager.h"
#include "platform/core/Log.h"

namespace {

using namespace reef;

// Costs one frame that queues 10 refresh messages and lets the engine deliver them to 20
// subscribers. Setup, warm-up, timed loop and allocation count all run the same frame lambda, so
// the counter describes the same work as the time.
void BM_MessageBusTenQueuedPerFrame(benchmark::State& state) {
    Engine engine;
    MessageBus* bus = MessageBus::Instance();
    bus->Initialize();
    int handled = 0;
    struct Cell {
        int* handled;
        void OnMessage(const Message&) { ++*handled; }
    };
    // Sized in one go: the handlers below are bound to the addresses of these elements, so the
    // vector must not grow or move after subscribing.
    std::vector<Cell> cells(20, Cell{&handled});
    for (Cell& c : cells) bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(&c, &Cell::OnMessage));
    auto frame = [&] {
        for (int i = 0; i < 10; ++i) MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
        engine.Frame(1.0 / 60);
    };
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state) frame();
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600.0;
    // 10 messages times 20 cells; a fixed figure, not read from handled.
    state.counters["handlers_per_frame"] = 200;
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_MessageBusTenQueuedPerFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolTakeAndGiveBack(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    engine.templates().Register("energy", [](GameObject&) {});
    GameObject* o = engine.CreateObject("PoolManager");
    // Inactive until pools has its entry, so activation never meets an empty list.
    o->SetActive(false);
    auto* manager = o->AddComponent<PoolManager>();
    Pool p;
    p.name = "energy";
    p.poolSize = 200;
    p.objectToPool = ObjectTemplate{"energy"};
    manager->pools.push_back(p);
    o->SetActive(true);
    manager->Init();
    Pool* pool = PoolManager::GetPoolByName("energy");
    std::vector<GameObject*> taken;
    // Room for a whole round; clear() keeps the capacity, so taken adds nothing to the allocation
    // count.
    taken.reserve(100);
    auto round = [&] {
        for (int i = 0; i < 100; ++i) taken.push_back(pool->GetPooledObject({float(i), 0, 0}, true));
        // Deactivating is the whole give-back; no release call follows.
        for (GameObject* g : taken) g->SetActive(false);
        taken.clear();
    };
    round();
    for (auto _ : state) round();
    bench::AllocationScope allocs;
    for (int i = 0; i < 100; ++i) round();
    // Divided by rounds, not fetches: 50 allocations over the 100 rounds read 0.5.
    state.counters["allocs_per_100_fetches"] = static_cast<double>(allocs.Count()) / 100.0;
}
BENCHMARK(BM_PoolTakeAndGiveBack)->Unit(benchmark::kMicrosecond);

}  // namespace

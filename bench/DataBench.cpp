// Configuration-table timings: reading every delivered table at boot (target <= 20 ms),
// the content check (tooling, no target), the per-spawn lookups of a match and the
// per-match name and line-up draws. Lookups that hand out the table's own record must
// not allocate; copies allocate their strings and skill list only.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "data/ContentValidator.h"
#include "data/DataJson.h"
#include "data/GameConfigManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using namespace reef;

// Times a full read of the tables from the source content folder. The manager is fetched once and
// reloaded in place, so passes after the first run over tables that an earlier pass has filled.
void BM_LoadDeliveredTables(benchmark::State& state) {
    Log::SetConsole(false);
    Engine engine;
    GameConfigManager* manager = GameConfigManager::Instance();
    for (auto _ : state) {
        bool ok = manager->LoadDeliveredTables(REEF_SOURCE_CONTENT_DIR);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadDeliveredTables)->Unit(benchmark::kMillisecond);

void BM_ContentCheck(benchmark::State& state) {
    Log::SetConsole(false);
    // Summed over the iterations rather than reset, so zero means that no pass reported a problem.
    size_t problems = 0;
    for (auto _ : state) problems += ContentValidator::Check(REEF_SOURCE_CONTENT_DIR).size();
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ContentCheck)->Unit(benchmark::kMillisecond);

// Shared setup for the lookup, copy, draw and text benchmarks. The engine is a member, so it
// exists before the constructor body asks for the manager and lives until the benchmark returns.
// Nothing is loaded here: the benchmarks work on what Instance() already holds.
struct Tables {
    Engine engine;
    GameConfigManager* manager;
    Tables() {
        Log::SetConsole(false);
        manager = GameConfigManager::Instance();
    }
};

void BM_OwnRecordLookups(benchmark::State& state) {
    Tables t;
    FishDataConfig& fish = t.manager->FishDataConfig;
    // Ids of the last records, the longest way for a search from the front. back() needs both
    // lists to be non-empty. The strings are copied before the allocation scope opens, so they are
    // not counted.
    const std::string last = fish.FishDatas.back().Id;
    const std::string bladeId = fish.BladeDatas.back().Id;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fish.GetFishShopById(last));
        benchmark::DoNotOptimize(fish.GetBladeShopById(bladeId));
        benchmark::DoNotOptimize(fish.GetMapById("coral"));
        benchmark::DoNotOptimize(t.manager->GamePlayConfig.GetFishPoint(25));
        benchmark::DoNotOptimize(t.manager->FlagAssetsConfig.GetSpriteByCountryCode("VN", "US"));
        benchmark::DoNotOptimize(t.manager->FishAssetsConfig.FindFishAssetById(last));
    }
    // kAvgIterations divides the total by the iteration count: 600 allocations over 200 iterations
    // would read 3, and a single one per iteration reads 1.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OwnRecordLookups);

// What the bot manager does for each spawn: a copy of the fish and of its blade.
void BM_BotSpawnCopies(benchmark::State& state) {
    Tables t;
    FishDataConfig& fish = t.manager->FishDataConfig;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Both optionals are local to the iteration, so the time includes destroying the copies as
        // well as making them. An id without a record would leave nothing to copy and make the
        // figures meaninglessly low.
        std::optional<FishData> f = fish.GetFishById("piranha");
        std::optional<BladeData> b = fish.GetBladeById("piranha");
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(b);
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotSpawnCopies);

void BM_MatchPreparationDraws(benchmark::State& state) {
    Tables t;
    // The fixed seed repeats the same sequence on every run, while keeping the generator outside
    // the loop gives each iteration fresh draws from it.
    Random random(42);
    for (auto _ : state) {
        t.manager->BotLevelConfig.RandomBotAppear(12, random);
        t.manager->BotNameConfig.RandomNewBotName("vn", random);
        benchmark::DoNotOptimize(t.manager->BotNameConfig.botNameList.data());
    }
}
BENCHMARK(BM_MatchPreparationDraws)->Unit(benchmark::kMicrosecond);

void BM_SaveFishDataOverrideText(benchmark::State& state) {
    Tables t;
    // Outlives the loop so that the size of the last text can be reported; the table does not
    // change between iterations.
    size_t bytes = 0;
    for (auto _ : state) {
        // A new string each time, so its growth and release are part of the measured cost.
        std::string text = ToJsonText(t.manager->FishDataConfig);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFishDataOverrideText)->Unit(benchmark::kMicrosecond);

}  // namespace

// Save-path timings: a forced save of the user record (serialise + write + flush to the
// SQLite store) and a flush of 50 changed keys. Targets: <= 2 ms and <= 1 ms.
// Argument 0: the game's store (each flush written to the journal at once); 1: the
// store that also syncs the journal to the disk at every flush (its time is mostly the
// disk's sync, so it grows when the disk is busy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "persistence/GameCatalogue.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace {

using namespace reef;

struct TempStore {
    std::string folder;
    std::unique_ptr<SqlitePreferenceStore> store;
    explicit TempStore(bool syncEveryFlush) {
        char pattern[] = "/tmp/reef-bench-XXXXXX";
        folder = mkdtemp(pattern);
        store = std::make_unique<SqlitePreferenceStore>(folder + "/prefs.sqlite3", syncEveryFlush);
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// A seasoned player's record: many unlocks and passes.
void FillRecord(UserData& u) {
    for (int i = 0; i < 20; ++i) {
        std::string id = "fish" + std::to_string(i);
        u.listFishUnlocked.push_back(id);
        u.listFishPassProgression.push_back(id);
        u.TutorialFishPlayedList.push_back(id);
        u.listBladeUnlocked.push_back("blade" + std::to_string(i));
        u.listBladePassProgression.push_back("blade" + std::to_string(i));
    }
    u.listMapPassProgression = {"pacific", "arctic", "coral"};
    u.CurrentIDProgression = "fish20";
    u.CurrentTypeProgression = "Hero";
}

void BM_ForcedUserSave(benchmark::State& state) {
    Log::SetConsole(false);
    TempStore temp(state.range(0) != 0);
    PreferenceStore::SetCurrent(temp.store.get());
    GameCatalogue catalogue;
    catalogue.fishes = {{"Ryu"}};
    catalogue.blades = {{"Ryu"}};
    catalogue.maps = {{"atlantic"}};
    GameCatalogue::SetCurrent(catalogue);
    Engine engine;
    UserDataService* users = UserDataService::Instance();
    users->LoadRecord();
    FillRecord(*users->userData());
    int fragment = 0;
    for (auto _ : state) {
        users->userData()->CurrentFragmentProgression = ++fragment;
        users->Save(true);
    }
    state.counters["record_bytes"] = static_cast<double>(users->userData()->ToJson().size());
    PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_ForcedUserSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Flush50ChangedKeys(benchmark::State& state) {
    Log::SetConsole(false);
    TempStore temp(state.range(0) != 0);
    std::vector<std::string> keys;
    for (int k = 0; k < 50; ++k) keys.push_back("key" + std::to_string(k));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < 50; ++k) {
            if (k % 3 == 0) temp.store->SetInt(keys[k], round);
            else if (k % 3 == 1) temp.store->SetFloat(keys[k], static_cast<float>(round) * 0.5f);
            else temp.store->SetString(keys[k], "value " + std::to_string(round));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(temp.store->Save());
    }
}
BENCHMARK(BM_Flush50ChangedKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The service's per-frame save clock in steady state (nothing dirty): frames cost no
// heap allocation, including the ones where the 5 s timer runs out.
void BM_FrameWithUserDataService(benchmark::State& state) {
    Log::SetConsole(false);
    TempStore temp(false);
    PreferenceStore::SetCurrent(temp.store.get());
    Engine engine;
    UserDataService* users = UserDataService::Instance();
    users->LoadRecord();
    users->Save(true);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    double allocationsPerFrame = 0;
    {
        bench::AllocationScope allocs;
        for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);  // 10 s: two timer runs
        allocationsPerFrame = static_cast<double>(allocs.Count()) / 600.0;
    }
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    PreferenceStore::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameWithUserDataService)->Unit(benchmark::kMicrosecond);

}  // namespace

// Baking the vector art into images, as the game does once per entry at start-up
// (ArtLibrary::BakeAll): the whole library, and a few entries that stand for the rest
// (the biggest water backdrop, a many-triangle fish body, a small pick-up). Figures per
// entry and per pixel; `pixel_fnv` is a hash of every baked byte, so a faster baker can
// show at a glance that it bakes the same pixels.
//
// REEF_BAKE_HASHES=FILE also writes one line per entry (key, size, FNV-1a of its bytes)
// for comparing two builds entry by entry.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArt.h"

namespace {

using namespace reef;

const ArtLibrary& Library() {
    static ArtLibrary* lib = [] {
        auto* l = new ArtLibrary;
        l->LoadDirectory(ArtLibrary::DefaultFolder());
        return l;
    }();
    return *lib;
}

// A fresh copy of the entry, so its bake is not cached from the last iteration.
std::unique_ptr<ArtEntry> Fresh(const ArtEntry& e) {
    auto copy = std::make_unique<ArtEntry>();
    copy->key = e.key;
    copy->shapes = e.shapes;
    copy->anchors = e.anchors;
    copy->bakeScale = e.bakeScale;
    return copy;
}

uint32_t Fnv(const PixelImage& img, uint32_t h = 2166136261u) {
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 16777619u; };
    for (const Color32& p : img.pixels) {
        mix(p.r);
        mix(p.g);
        mix(p.b);
        mix(p.a);
    }
    return h;
}

void BM_BakeLibrary(benchmark::State& state) {
    const ArtLibrary& lib = Library();
    const std::vector<std::string> keys = lib.Keys();
    int64_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const std::string& k : keys) {
            std::unique_ptr<ArtEntry> e = Fresh(*lib.Find(k));
            const PixelImage& img = e->baked();
            pixels += static_cast<int64_t>(img.width) * img.height;
        }
    }
    // The hash of one more bake, outside the timed loop.
    uint32_t hash = 2166136261u;
    for (const std::string& k : keys) hash = Fnv(Fresh(*lib.Find(k))->baked(), hash);
    if (const char* file = std::getenv("REEF_BAKE_HASHES")) {
        std::ofstream out(file);
        for (const std::string& k : keys) {
            std::unique_ptr<ArtEntry> e = Fresh(*lib.Find(k));
            const PixelImage& img = e->baked();
            out << k << '\t' << img.width << 'x' << img.height << '\t' << std::hex << Fnv(img) << std::dec << '\n';
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(keys.size());
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["pixel_fnv"] = static_cast<double>(hash);
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(pixels) * n * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ms_per_entry"] = benchmark::Counter(static_cast<double>(keys.size()) * n * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BakeLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One entry, by key.
void BM_BakeEntry(benchmark::State& state, const char* key) {
    const ArtEntry* entry = Library().Find(key);
    if (!entry) {
        state.SkipWithError("no such art entry");
        return;
    }
    int64_t pixels = 0;
    for (auto _ : state) {
        std::unique_ptr<ArtEntry> e = Fresh(*entry);
        const PixelImage& img = e->baked();
        pixels = static_cast<int64_t>(img.width) * img.height;
    }
    const uint32_t hash = Fnv(Fresh(*entry)->baked());
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["pixel_fnv"] = static_cast<double>(hash);
    state.counters["ns_per_pixel"] =
        benchmark::Counter(static_cast<double>(pixels) * static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_BakeEntry, water, "arctic_water")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BakeEntry, fish_body, "art/fish/hydra/body")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BakeEntry, pickup, "sushi_fishMeat3")->Unit(benchmark::kMillisecond);

}  // namespace

// Tween costs: a frame with many running tweens, and that such frames allocate
// nothing on the heap.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace reef;

// Spreads n looping tweens evenly over four kinds by i % 4, so Arg(1000) gives 250 moves, 250
// scales, 250 rotations and 250 fades. Each has a loop count of -1, which keeps the load the same
// from one timed frame to the next.
void BM_Frame1kRunningTweens(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    // Sized once and not grown later, because the fade lambdas keep pointers to its elements and a
    // reallocation would leave them dangling. With n = 1000 there are 250 floats: i = 3 takes
    // element 0 and i = 999 takes element 249.
    std::vector<float> alphas(static_cast<size_t>(n / 4), 1.0f);
    for (int i = 0; i < n; ++i) {
        GameObject* o = engine.CreateObject("t");
        float d = engine.random().RangeFloat(0.5f, 2.0f);
        switch (i % 4) {
            case 0: Tweens::Move(o, {5, 5, 0}, d).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(o, 2.0f, d).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo); break;
            case 2: Tweens::RotateZ(o, 180, d).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart); break;
            default: {
                float* a = &alphas[static_cast<size_t>(i / 4)];
                // This fade knows just a getter and a setter, so SetTarget is what ties it to an
                // object.
                Tweens::Fade([a] { return *a; }, [a](float v) { *a = v; }, 0, d)
                    .SetTarget(o)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
    }
    engine.RunFrames(3);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["tweens"] = static_cast<double>(TweenManager::Of(engine).activeCount());
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
}
BENCHMARK(BM_Frame1kRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Sequences with callbacks, looping: the timeline walk of nested tweens.
void BM_Frame250LoopingSequences(benchmark::State& state) {
    Engine engine;
    int calls = 0;
    for (int i = 0; i < 250; ++i) {
        GameObject* o = engine.CreateObject("s");
        Sequence s = Tweens::NewSequence();
        // The second move starts where the first ends, at 0.3 s, with the callback between them,
        // while the joined scale runs beside the first move. One loop therefore lasts 0.6 s, or 36
        // frames of 1/60 s.
        s.Append(Tweens::LocalMoveY(o, 1, 0.3f))
            .Join(Tweens::Scale(o, 1.2f, 0.15f))
            .AppendCallback([&calls] { ++calls; })
            .Append(Tweens::LocalMoveY(o, 0, 0.3f))
            .SetLoops(-1, LoopType::Restart);
    }
    engine.RunFrames(3);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Frame250LoopingSequences)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens: records come back from the pool.
void BM_ShortTweenChurn(benchmark::State& state) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    // Runs 100 tweens before timing, five times the 20 that one iteration starts, so the pool is
    // stocked by then.
    for (int i = 0; i < 100; ++i) Tweens::Move(o, {1, 0, 0}, 0.01f);
    engine.RunFrames(2);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) Tweens::Move(o, {float(i), 0, 0}, 0.01f);
        // A step of 1/60 s is about 0.0167 s, longer than the 0.01 s tweens, so one frame is
        // enough to finish a batch and batches don't pile up.
        engine.Frame(1.0 / 60);
    }
    state.counters["pooled_records"] = static_cast<double>(TweenManager::Of(engine).pooledCount());
}
BENCHMARK(BM_ShortTweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

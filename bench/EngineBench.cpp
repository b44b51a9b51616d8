// Frame-loop costs: many updating components, many routines waiting on game time,
// and the heap allocations of a steady-state frame (there should be none).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/core/Engine.h"

namespace {

using namespace reef;

// Does next to nothing per update, one multiply and one add, so the frame time is mostly the
// engine's cost of reaching each component. At a 1/60 s step, x moves by about 0.0083.
class Drifter : public Component {
protected:
    void Update() override { gameObject().localPosition.x += speed_ * Time::deltaTime(); }

private:
    float speed_ = 0.5f;
};

void BM_Frame10kUpdatingObjects(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateObject("o")->AddComponent<Drifter>();
    engine.RunFrames(3);  // starts done, lists settled
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["components"] = n;
    // The rate is components times iterations per second, and kInvert turns it into seconds per
    // component. A 100 µs frame with 10000 components gives 1e-8, which the console prints as 10n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
}
BENCHMARK(BM_Frame10kUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
public:
    explicit Waiter(float period) : period_(period) {}

protected:
    void Start() override { StartCoroutine(Tick()); }

private:
    Routine Tick() {
        // Never finishes, so each Waiter keeps one routine running for as long as the engine runs
        // it.
        while (true) {
            co_await Seconds(period_);
            ++ticks_;
        }
    }
    float period_;
    int ticks_ = 0;
};

void BM_Frame1kRoutinesOnGameTime(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    // Periods from 0.1 to 1 s spread the wake-ups: at 60 frames a second a routine wakes about
    // every 6 to 60 frames, so with 1000 of them only some 40 wake in an average frame and the
    // rest just wait.
    for (int i = 0; i < n; ++i)
        engine.CreateObject("w")->AddComponent<Waiter>(engine.random().RangeFloat(0.1f, 1.0f));
    engine.RunFrames(120);
    for (auto _ : state) engine.Frame(1.0 / 60);
    // Should equal n, since no Tick returns; a lower number means routines were lost and the
    // timing covers less work.
    state.counters["routines"] = static_cast<double>(engine.routines().runningCount());
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
}
BENCHMARK(BM_Frame1kRoutinesOnGameTime)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The worst case: every routine wakes every frame.
class Busy : public Component {
protected:
    void Start() override { StartCoroutine(Tick()); }

private:
    Routine Tick() {
        while (true) {
            // Even a zero wait has to suspend until a later frame; if it continued at once, this
            // loop would never hand control back to the engine.
            co_await Seconds(0);
            ++ticks_;
        }
    }
    int ticks_ = 0;
};

void BM_Frame1kRoutinesWakingEveryFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.CreateObject("b")->AddComponent<Busy>();
    engine.RunFrames(3);
    for (auto _ : state) engine.Frame(1.0 / 60);
    // Taken after the timed loop, when the engine has long settled, and outside the timing.
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
}
BENCHMARK(BM_Frame1kRoutinesWakingEveryFrame)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame without objects, a baseline to subtract from the other frame timings.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(engine);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

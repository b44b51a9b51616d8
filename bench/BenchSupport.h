// Shared pieces of the benchmark programs: a heap-allocation counter (the global
// operator new of every benchmark program counts its calls) for the "nothing is
// allocated in a steady-state frame" figures.
#pragma once

#include <cstdint>
#include <functional>

namespace reef {
class Engine;
}

namespace reef::bench {

uint64_t AllocationCount();

// Counts allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

// Heap allocations per frame over `frames` further frames, run outside the timed loop
// so the benchmark library's own bookkeeping is not counted. `afterFrame` runs after
// each one (a renderer's present, say).
double SteadyAllocationsPerFrame(Engine& engine, int frames = 600, const std::function<void()>& afterFrame = {});

}  // namespace reef::bench

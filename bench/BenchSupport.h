// Shared pieces of the benchmark programs: a heap-allocation counter (the global
// operator new of every benchmark program counts its calls) for the "nothing is
// allocated in a steady-state frame" figures.
#pragma once

#include <cstdint>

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

}  // namespace reef::bench

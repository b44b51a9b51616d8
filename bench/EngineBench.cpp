#include <benchmark/benchmark.h>
#include "BenchSupport.h"
#include "platform/Engine.h"
static void BM_EmptyFrame(benchmark::State& s) { reef::Engine e; for (auto _ : s) e.Frame(1.0/60); }
BENCHMARK(BM_EmptyFrame);

// Analytics: what logging an event costs the match thread (the sink's writer and the
// collector's sender do the files and the network), and 10,000 events through the
// local sink and a loopback collector, all of them delivered.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "core/Development.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsRuntime.h"
#include "support/TestCollector.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path TempFolder(const char* what) {
    fs::path p = fs::temp_directory_path() / (std::string("reef-bench-") + what + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

// A kill event as the match logs it, to mobile analytics and attribution; the sink also
// feeds a loopback collector. Argument 0: the release game's debug log off; 1: the debug
// line built and handed to the log (the console itself off).
void BM_LogEventFromTheMatchThread(benchmark::State& state) {
    Log::SetConsole(false);
    const bool debug = Development::isEnableDebug;
    Development::isEnableDebug = state.range(0) != 0;
    const fs::path folder = TempFolder("log");
    test::TestCollector collector;
    CurlHttpClient http;
    {
        AnalyticsRuntime runtime((folder / "analytics").string(), collector.url(), &http);
        AnalyticService::SetIsInitAppFlyerSuccess(true);
        const AnalyticParameters params = {{"level_id", std::string("3")}, {"kills", 4}};
        // A frame logs a burst of events; between bursts the sink's threads catch up
        // (not timed), as they do between the frames of a match.
        constexpr int kBurst = 50;
        for (auto _ : state) {
            for (int i = 0; i < kBurst; ++i)
                AnalyticService::LogEvent("d0_first_kill", params, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
            state.PauseTiming();
            runtime.sink().WaitWritten(10s);
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * kBurst);
        state.counters["us_per_event"] = benchmark::Counter(static_cast<double>(state.iterations() * kBurst),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        if (!runtime.sink().WaitDelivered(120s)) state.SkipWithError("the events were not all delivered");
        state.counters["dropped"] = static_cast<double>(runtime.sink().stats().dropped);
    }
    AnalyticService::ResetForTests();
    Development::isEnableDebug = debug;
    fs::remove_all(folder);
}
BENCHMARK(BM_LogEventFromTheMatchThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TenThousandEventsThroughTheSinkAndACollector(benchmark::State& state) {
    Log::SetConsole(false);
    constexpr int kEvents = 10000;
    size_t delivered = 0, unique = 0;
    for (auto _ : state) {
        const fs::path folder = TempFolder("10k");
        test::TestCollector collector;
        CurlHttpClient http;
        {
            AnalyticsSinkOptions o;
            o.folder = (folder / "analytics").string();
            o.collectorUrl = collector.url();
            o.http = &http;
            o.flushSeconds = 0.05;
            AnalyticsSink sink(o);
            for (int i = 0; i < kEvents; ++i) {
                AnalyticsRecord r;
                r.backend = "firebase";
                r.name = "bench_event";
                r.parameters = {AnalyticParameter::Int("i", i), AnalyticParameter::Text("map", "atlantic")};
                sink.Submit(std::move(r));
            }
            if (!sink.WaitDelivered(120s)) state.SkipWithError("not delivered in time");
        }
        const auto ids = collector.ids();
        delivered = ids.size();
        unique = std::set<std::string>(ids.begin(), ids.end()).size();
        if (delivered != kEvents || unique != kEvents) state.SkipWithError("events lost or sent twice");
        fs::remove_all(folder);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.counters["delivered"] = static_cast<double>(delivered);
    state.counters["unique"] = static_cast<double>(unique);
}
BENCHMARK(BM_TenThousandEventsThroughTheSinkAndACollector)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace reef

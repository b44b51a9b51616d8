// Boot to the launch decision, the way the game boots headless with --realtime, with a
// remote-configuration server on loopback that answers at once. The boot's own waits
// are two seconds of game time; the "overhead_ms" counter is everything beyond them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "BenchSupport.h"
#include "flow/GameService.h"
#include "host/GameHost.h"
#include "platform/system/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "support/TestHttpServer.h"

namespace {

// Reports a local network whatever the machine's real state, so the boot finds itself online.
class OnlineDevice final : public reef::DeviceInfo {
public:
    reef::Vector2Int screenSize() const override { return {1280, 720}; }
    reef::Rect safeArea() const override { return {0, 0, 1280, 720}; }
    float dpi() const override { return 96; }
    reef::NetworkReachability internetReachability() const override {
        return reef::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    std::string graphicsDeviceName() const override { return "bench"; }
};

// The server and the device serve all iterations, while the store, HTTP client, engine and host
// are new in each, so no boot starts from preferences an earlier one saved.
void BM_BootToLaunchDecision(benchmark::State& state) {
    reef::Log::SetConsole(false);
    reef::test::TestHttpServer server([](const std::string&) {
        return reef::test::TestHttpAnswer{200, R"({"AdsInterval": 25, "AB_Offer": true})"};
    });
    OnlineDevice device;
    reef::DeviceInfo::SetCurrent(&device);
    double overheadTotal = 0;
    for (auto _ : state) {
        reef::MemoryPreferenceStore store;
        reef::CurlHttpClient http;
        reef::Engine engine;
        reef::GameHostOptions options;
        options.store = &store;
        options.http = &http;
        options.readSettingsFromProcess = false;
        options.settings = {"remote_config_url=" + server.url("/config")};
        reef::GameHost host(engine, options);
        using Clock = std::chrono::steady_clock;
        // The clock starts once the host is built, so only Start and the frames up to the decision
        // are timed.
        auto start = Clock::now();
        auto last = start;
        host.Start();
        // Real-time frames, as `--headless --realtime` runs them.
        while (!reef::GameService::Instance()->bootFinished()) {
            // The deadline counts from the previous frame's start, not its end. After a 20 ms
            // frame it has already passed, the sleep returns at once and the next step is about
            // 0.020 s, so game time keeps up with the wall clock.
            std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
            auto now = Clock::now();
            engine.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        // A boot of 2.05 s adds 50 ms.
        overheadTotal += (seconds - 2.0) * 1000.0;
        benchmark::DoNotOptimize(reef::GameService::Session().FirebaseRemoteConfig.AdsInterval);
    }
    // The device lives on this function's stack, so it is unregistered before it goes.
    reef::DeviceInfo::SetCurrent(nullptr);
    state.counters["overhead_ms"] = overheadTotal / static_cast<double>(state.iterations());
}
// Manual time makes the benchmark report the seconds set above, leaving out each iteration's
// set-up and teardown.
BENCHMARK(BM_BootToLaunchDecision)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

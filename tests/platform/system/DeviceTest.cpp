/*
 * Checks small system services from the outside: reachability, device facts, lifecycle events and
 * haptics. Route tables written to temporary files stand in for the system's own, and the probe
 * reads them either in a direct static call or on its worker, with a headless device passing on
 * the worker's latest answer. AppLifecycle and Haptics are reached through static calls, so what a
 * test sets there outlasts it unless it is undone.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/system/AppLifecycle.h"
#include "platform/system/Haptics.h"
#include "platform/system/NetworkProbe.h"
#include "platform/backends/headless/HeadlessDeviceInfo.h"

namespace reef {
namespace {

// Puts the column heading before the rows, so an empty body still makes a well-formed table with
// no routes. The caller removes the file.
std::string WriteRoutes(const std::string& name, const std::string& body) {
    auto p = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary that closes at the end of this statement, so the rows are on disk
    // before the path is handed out.
    std::ofstream(p) << "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n" << body;
    return p.string();
}

// A row counts when its destination is 00000000, its flags have the up bit (1) and it isn't
// loopback. Flags 0003 are up plus gateway and pass; 0002 is a gateway that is down and fails. The
// interface name then picks LAN or carrier.
TEST(NetworkProbe, ADefaultRouteThroughARealInterfaceMeansReachable) {
    const struct {
        const char* routes;
        NetworkReachability expected;
    } cases[] = {
        {"", NetworkReachability::NotReachable},
        {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", NetworkReachability::NotReachable},
        {"eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", NetworkReachability::NotReachable},
        {"eth0\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\n", NetworkReachability::NotReachable},  // down
        {"eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\n", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wwan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\n", NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string path = WriteRoutes("reef_routes_" + std::to_string(i++), c.routes);
        EXPECT_EQ(NetworkProbe::CheckRouteTable(path), c.expected) << c.routes;
        std::filesystem::remove(path);
    }
    EXPECT_EQ(NetworkProbe::CheckRouteTable("/nonexistent/route"), NetworkReachability::NotReachable);
}

TEST(NetworkProbe, AnswersFromItsWorkerWithoutBlocking) {
    std::string path = WriteRoutes("reef_routes_worker", "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\n");
    {
        NetworkProbe probe(20, path);
        HeadlessDeviceInfo device({800, 600}, &probe);
        // Polls for at least a second in 5 ms naps, but leaves at the first finished check, so a
        // slow machine gets time and a fast one doesn't wait.
        for (int i = 0; i < 200 && probe.checks() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(probe.checks(), 1);
        EXPECT_EQ(device.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove(path);
        // Read after the file is gone, so checks counted before the removal can't end the wait
        // below.
        int seen = probe.checks();
        for (int i = 0; i < 200 && probe.checks() == seen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
    }  // the worker stops with the probe
}

TEST(DeviceInfo, DesktopFactsAndAStableHashedIdentifier) {
    HeadlessDeviceInfo device({1024, 768});
    EXPECT_EQ(device.screenSize(), (Vector2Int{1024, 768}));
    EXPECT_EQ(device.safeArea(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
    std::string id = device.deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)));
    // A second device, built without a size, must give the same id: it can't depend on the
    // instance or its screen.
    EXPECT_EQ(id, HeadlessDeviceInfo().deviceUniqueIdentifier());
    std::ifstream machine("/etc/machine-id");
    std::string raw;
    // Skipped where the file is missing or empty; an empty raw would be found at position 0 and
    // fail the test.
    if (machine >> raw) EXPECT_EQ(id.find(raw), std::string::npos) << "the raw machine id never leaks";
    EXPECT_GE(device.processorCount(), 1);
    EXPECT_GT(device.systemMemorySizeMB(), 0);
    EXPECT_FALSE(device.operatingSystem().empty());
}

TEST(AppLifecycle, ListenersHearEventsInOrderAndCanLeave) {
    std::vector<std::string> heard;
    int a = AppLifecycle::AddListener([&](AppEvent e) { heard.push_back(std::string("a:") + AppLifecycle::Name(e)); });
    int b = 0;
    // The lambda holds b by reference and reads it only when called, after AddListener has
    // returned the real id.
    b = AppLifecycle::AddListener([&](AppEvent e) {
        heard.push_back(std::string("b:") + AppLifecycle::Name(e));
        AppLifecycle::RemoveListener(b);  // leaving from inside the call is safe
    });
    AppLifecycle::Notify(AppEvent::WillEnterBackground);
    AppLifecycle::Notify(AppEvent::DidEnterForeground);
    // Both listeners capture locals of this test, so both must be gone before it ends; the quit
    // event then reaches neither.
    AppLifecycle::RemoveListener(a);
    AppLifecycle::Notify(AppEvent::QuitRequested);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:WillEnterBackground", "b:WillEnterBackground",
                                               "a:DidEnterForeground"}));
}

TEST(Haptics, WithoutAControllerPulsesAreSilent) {
    Haptics::SetCurrent(nullptr);
    EXPECT_FALSE(Haptics::Current().supported());
    Haptics::Current().Impact(HapticImpact::Heavy);  // nothing to feel, nothing breaks
    EXPECT_LT(Haptics::Strength(HapticImpact::Light), Haptics::Strength(HapticImpact::Medium));
    EXPECT_LT(Haptics::Strength(HapticImpact::Medium), Haptics::Strength(HapticImpact::Heavy));
    EXPECT_LT(Haptics::DurationMs(HapticImpact::Light), Haptics::DurationMs(HapticImpact::Heavy));
}

}  // namespace
}  // namespace reef

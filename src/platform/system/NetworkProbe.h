// A cheap internet-reachability check that never blocks the frame: a worker looks for
// a default route (a network the machine could reach the internet through) every few
// seconds and publishes the answer; no packet is sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/system/Device.h"

namespace reef {

class NetworkProbe {
public:
    // routeTable: the kernel's IPv4 routing table (tests point it at a file of their own).
    explicit NetworkProbe(int intervalMs = 5000, std::string routeTable = "/proc/net/route");
    ~NetworkProbe();
    NetworkProbe(const NetworkProbe&) = delete;
    NetworkProbe& operator=(const NetworkProbe&) = delete;

    NetworkReachability reachability() const { return state_.load(std::memory_order_acquire); }
    // Number of checks finished so far.
    int checks() const { return checks_.load(std::memory_order_acquire); }

    // The check itself: a default route through an interface other than loopback.
    static NetworkReachability CheckRouteTable(const std::string& routeTablePath);

private:
    void Run();

    int intervalMs_;
    std::string routeTable_;
    std::atomic<NetworkReachability> state_{NetworkReachability::NotReachable};
    std::atomic<int> checks_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace reef

#include "platform/system/NetworkProbe.h"

#include <fstream>
#include <sstream>

namespace reef {

NetworkProbe::NetworkProbe(int intervalMs, std::string routeTable)
    : intervalMs_(intervalMs > 10 ? intervalMs : 10), routeTable_(std::move(routeTable)) {
    worker_ = std::thread([this] { Run(); });
}

NetworkProbe::~NetworkProbe() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void NetworkProbe::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        lock.unlock();
        state_.store(CheckRouteTable(routeTable_), std::memory_order_release);
        checks_.fetch_add(1, std::memory_order_acq_rel);
        lock.lock();
        // A real-time wait by nature (the interval between checks of the machine's
        // network), on the worker thread, never game time.
        wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stop_; });
    }
}

NetworkReachability NetworkProbe::CheckRouteTable(const std::string& path) {
    // Columns: Iface Destination Gateway Flags ...; a default route has destination 0
    // and the "up" flag (1).
    std::ifstream in(path);
    if (!in) return NetworkReachability::NotReachable;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, dest, gateway, flags;
        if (!(fields >> iface >> dest >> gateway >> flags)) continue;
        if (iface == "lo" || dest != "00000000") continue;
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        if (!(f & 1u)) continue;
        // Mobile data interfaces carry names like wwan0 / rmnet0.
        bool carrier = iface.rfind("wwan", 0) == 0 || iface.rfind("rmnet", 0) == 0 || iface.rfind("ppp", 0) == 0;
        return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                       : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

}  // namespace reef

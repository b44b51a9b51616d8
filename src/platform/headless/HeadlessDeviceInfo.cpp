/*
 * Reports the network probe's reachability, or NotReachable when there is no probe.
 */
#include "platform/headless/HeadlessDeviceInfo.h"

#include "platform/NetworkProbe.h"

namespace reef {

NetworkReachability HeadlessDeviceInfo::internetReachability() const {
    return probe_ ? probe_->reachability() : NetworkReachability::NotReachable;
}

}  // namespace reef

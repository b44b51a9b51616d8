/*
 * Asks the network probe for reachability, and answers NotReachable when there is none.
 */
#include "platform/backends/headless/HeadlessDeviceInfo.h"

#include "platform/system/NetworkProbe.h"

namespace reef {

NetworkReachability HeadlessDeviceInfo::internetReachability() const {
    return probe_ ? probe_->reachability() : NetworkReachability::NotReachable;
}

}  // namespace reef

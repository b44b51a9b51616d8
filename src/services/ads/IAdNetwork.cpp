/*
 * Keeps one non-owning pointer to the current network, null until set.
 */
#include "services/ads/IAdNetwork.h"

namespace reef {

namespace {
IAdNetwork* current = nullptr;
}

IAdNetwork* IAdNetwork::Current() { return current; }
void IAdNetwork::SetCurrent(IAdNetwork* network) { current = network; }

}  // namespace reef

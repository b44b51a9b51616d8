// A remembered pool size for one pool of one level, averaged over the updates.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

struct PoolCache {
    std::string poolName;
    bool ignoreCache = false;
    int32_t poolSize = 0;
    int32_t updatesCount = 1;

    PoolCache() = default;
    PoolCache(std::string name, int32_t size) : poolName(std::move(name)), poolSize(size) {}

    // poolSize becomes the running average of every size seen.
    void UpdateSize(int32_t newSize);
};

}  // namespace reef

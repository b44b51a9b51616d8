/*
 * Folds each new size into an average held in whole numbers.
 */
#include "core/pool/PoolCache.h"

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

void PoolCache::UpdateSize(int32_t newSize) {
    Log::Info(text::Cat("## updating cache for ", poolName, " old value: ", poolSize, " new val: ", newSize,
                        " updates count: ", updatesCount, "\n## new size: ", poolSize, " updates count:",
                        updatesCount));
    // From poolSize 10 and updatesCount 1, a newSize of 15 gives 25 / 2 = 12; the fraction is
    // dropped.
    poolSize = (newSize + updatesCount * poolSize) / (updatesCount + 1);
    updatesCount += 1;
}

}  // namespace reef

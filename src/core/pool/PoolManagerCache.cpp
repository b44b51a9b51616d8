/*
 * Looks records up without inserting; the pointer lasts at most until that level is deleted.
 */
#include "core/pool/PoolManagerCache.h"

namespace reef {

const std::vector<PoolCache>* PoolManagerCache::GetPoolCache(const std::string& levelId) const {
    auto it = levels_.find(levelId);
    return it == levels_.end() ? nullptr : &it->second;
}

}  // namespace reef

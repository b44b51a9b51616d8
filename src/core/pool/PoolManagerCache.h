// Pool-size records per level id (the manager itself neither reads nor writes them).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/pool/PoolCache.h"

namespace reef {

class PoolManagerCache {
public:
    // The records of a level, or nullptr.
    const std::vector<PoolCache>* GetPoolCache(const std::string& levelId) const;
    bool IsEmpty() const { return levels_.empty(); }
    bool ContainsLevel(const std::string& levelId) const { return levels_.count(levelId) != 0; }
    void UpdateCache(const std::string& levelId, std::vector<PoolCache> list) { levels_[levelId] = std::move(list); }
    void DeleteCache(const std::string& levelId) { levels_.erase(levelId); }

private:
    std::map<std::string, std::vector<PoolCache>> levels_;
};

}  // namespace reef

/*
 * Looks up flushed values and counts successful flushes, leaving the values themselves to the base
 * class.
 */
#include "platform/backends/headless/MemoryPreferenceStore.h"

namespace reef {

const PreferenceValue* MemoryPreferenceStore::Flushed(const std::string& key) const {
    const auto& values = committed();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool MemoryPreferenceStore::CommitChanges(const PreferenceChanges&) {
    // A failed flush leaves the count unchanged.
    if (failFlushes_) return false;
    ++flushCount_;
    return true;
}

}  // namespace reef

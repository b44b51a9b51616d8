// The in-memory preference store for tests and headless runs: the same pending/flush
// behaviour as the file store, plus a view of what has been flushed and a switch that
// makes flushes fail.
#pragma once

#include "platform/system/PreferenceStore.h"

namespace reef {

class MemoryPreferenceStore final : public CachedPreferenceStore {
public:
    // Flushes that wrote something.
    int flushCount() const { return flushCount_; }
    // What a reopened store would see: the flushed value of a key, none when absent.
    const PreferenceValue* Flushed(const std::string& key) const;
    void SetFailFlushes(bool fail) { failFlushes_ = fail; }

protected:
    bool CommitChanges(const PreferenceChanges& changes) override;

private:
    int flushCount_ = 0;
    bool failFlushes_ = false;
};

}  // namespace reef

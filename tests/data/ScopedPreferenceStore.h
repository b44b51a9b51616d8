// Makes an in-memory preference store current for the life of a test and restores the
// previous one afterwards.
#pragma once

#include "platform/backends/headless/MemoryPreferenceStore.h"

namespace reef::testing {

class ScopedPreferenceStore {
public:
    ScopedPreferenceStore() : previous_(PreferenceStore::Current()) { PreferenceStore::SetCurrent(&store); }
    ~ScopedPreferenceStore() { PreferenceStore::SetCurrent(previous_); }
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

    MemoryPreferenceStore store;

private:
    PreferenceStore* previous_;
};

}  // namespace reef::testing

// The preference store on the browser's local storage: every value of the store as one
// text (PreferenceText.h) under one local-storage key, written whole on each flush, so a
// reload sees either the old or the new state. A stored text that does not read is
// logged and the store starts empty; single entries of the wrong shape are skipped
// (logged).
#pragma once

#include <string>

#include "platform/system/PreferenceStore.h"

namespace reef {

class LocalStoragePreferenceStore final : public CachedPreferenceStore {
public:
    static constexpr const char* kDefaultKey = "reefclash.preferences";

    explicit LocalStoragePreferenceStore(std::string storageKey = kDefaultKey);

protected:
    bool CommitChanges(const PreferenceChanges& changes) override;

private:
    std::string storageKey_;
};

}  // namespace reef

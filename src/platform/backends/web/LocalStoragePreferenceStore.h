// The preference store on the browser's local storage: every value of the store as one
// JSON object under one local-storage key, written whole on each flush (so a reload sees
// either the old or the new state). The typed values keep their kind:
//   {"volume": {"f": 0.5}, "isFirstOpen": {"i": 1}, "name": {"s": "Nemo"}}
// A stored text that does not read as such an object is logged and the store starts
// empty; single entries of the wrong shape are skipped (logged).
#pragma once

#include <string>

#include "platform/system/PreferenceStore.h"

namespace reef {

class LocalStoragePreferenceStore final : public CachedPreferenceStore {
public:
    static constexpr const char* kDefaultKey = "reefclash.preferences";

    explicit LocalStoragePreferenceStore(std::string storageKey = kDefaultKey);

    // The text format, on its own for tests and the fuzz target.
    using Values = std::map<std::string, PreferenceValue, std::less<>>;
    static bool Parse(const std::string& text, Values& out, std::string* error = nullptr);
    static std::string Format(const Values& values);

protected:
    bool CommitChanges(const PreferenceChanges& changes) override;

private:
    std::string storageKey_;
};

}  // namespace reef

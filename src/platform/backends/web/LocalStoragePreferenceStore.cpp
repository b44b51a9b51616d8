#include "platform/backends/web/LocalStoragePreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/backends/web/PreferenceText.h"
#include "platform/core/Log.h"

namespace {

// The stored text under `key`, or null when there is none (or no storage at all: a
// private window can refuse it). Malloc'ed.
EM_JS(char*, reef_storage_get, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        console.warn('[Prefs] local storage cannot be read: ' + e);
        return 0;
    }
});

// 1 when the storage took the text (it refuses it when full or switched off).
EM_JS(int, reef_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.warn('[Prefs] local storage refused the write: ' + e);
        return 0;
    }
});

}  // namespace

namespace reef {

LocalStoragePreferenceStore::LocalStoragePreferenceStore(std::string storageKey) : storageKey_(std::move(storageKey)) {
    char* stored = reef_storage_get(storageKey_.c_str());
    if (!stored) return;
    std::string text(stored);
    std::free(stored);
    std::string error;
    auto skipped = [](const std::string& key) {
        Log::Warning("[Prefs] The stored preference " + key + " has no value of a known kind; skipped");
    };
    if (!PreferenceText::Parse(text, committed(), &error, skipped))
        Log::Error("[Prefs] The stored preferences do not read (" + error + "); starting with defaults");
}

bool LocalStoragePreferenceStore::CommitChanges(const PreferenceChanges& changes) {
    PreferenceText::Values next = changes.deleteAll ? PreferenceText::Values{} : committed();
    for (const auto& [key, value] : changes.entries) {
        if (value) next.insert_or_assign(key, *value);
        else {
            auto it = next.find(key);
            if (it != next.end()) next.erase(it);
        }
    }
    // The base applies the changes to the committed values once this succeeded.
    return reef_storage_set(storageKey_.c_str(), PreferenceText::Format(next).c_str()) != 0;
}

}  // namespace reef

#include "platform/backends/web/LocalStoragePreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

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
    if (!Parse(text, committed(), &error))
        Log::Error("[Prefs] The stored preferences do not read (" + error + "); starting with defaults");
}

bool LocalStoragePreferenceStore::Parse(const std::string& text, Values& out, std::string* error) {
    out.clear();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) {
            Log::Warning("[Prefs] Stored preference " + key + " has no single typed value; skipped");
            continue;
        }
        const auto& [kind, value] = *entry.items().begin();
        if (kind == "i" && value.is_number_integer()) {
            const auto n = value.get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) { out.emplace(key, static_cast<int>(n)); continue; }
        } else if (kind == "f" && value.is_number()) {
            out.emplace(key, value.get<float>());
            continue;
        } else if (kind == "s" && value.is_string()) {
            out.emplace(key, value.get<std::string>());
            continue;
        }
        Log::Warning("[Prefs] Stored preference " + key + " has a value of the wrong kind; skipped");
    }
    return true;
}

std::string LocalStoragePreferenceStore::Format(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value)) doc[key] = {{"f", *f}};
        else doc[key] = {{"s", std::get<std::string>(value)}};
    }
    // Texts that are not UTF-8 are written with their stray bytes replaced.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool LocalStoragePreferenceStore::CommitChanges(const PreferenceChanges& changes) {
    Values next = changes.deleteAll ? Values{} : committed();
    for (const auto& [key, value] : changes.entries) {
        if (value) next.insert_or_assign(key, *value);
        else {
            auto it = next.find(key);
            if (it != next.end()) next.erase(it);
        }
    }
    // The base applies the changes to the committed values once this succeeded.
    return reef_storage_set(storageKey_.c_str(), Format(next).c_str()) != 0;
}

}  // namespace reef

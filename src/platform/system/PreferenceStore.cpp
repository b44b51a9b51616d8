/*
 * Layers a map of unsaved changes over a map of committed values and resolves reads through both,
 * pending first. Setters and deletes touch only the pending layer; Save passes it to the backend's
 * CommitChanges and folds it into the committed map once that reports success. Nothing here locks,
 * so use from several threads needs outside synchronisation.
 */
#include "platform/system/PreferenceStore.h"

#include <algorithm>

namespace reef {

namespace {
PreferenceStore* g_store = nullptr;
}

PreferenceStore* PreferenceStore::Current() { return g_store; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { g_store = store; }

}  // namespace reef

namespace reef {

// The result points into one of the two maps, so use it before the next change or Save.
const PreferenceValue* CachedPreferenceStore::Find(const std::string& key) const {
    // A pending entry decides the answer even when it holds nullopt, which marks a deletion and
    // must hide the committed value.
    if (auto it = pending_.entries.find(key); it != pending_.entries.end())
        return it->second ? &*it->second : nullptr;
    if (pending_.deleteAll) return nullptr;
    auto it = committed_.find(key);
    return it == committed_.end() ? nullptr : &it->second;
}

// A value read as another type gives the default, as a typed store does.
int CachedPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const PreferenceValue* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float CachedPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const PreferenceValue* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string CachedPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const PreferenceValue* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

void CachedPreferenceStore::Set(const std::string& key, PreferenceValue value) {
    pending_.entries.insert_or_assign(key, std::optional<PreferenceValue>(std::move(value)));
}

void CachedPreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void CachedPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void CachedPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool CachedPreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void CachedPreferenceStore::DeleteKey(const std::string& key) {
    // After DeleteAll, a key with no pending entry is already gone and needs no deletion mark. A
    // key set since then does have an entry, which has to be turned into nullopt.
    if (pending_.deleteAll && !pending_.entries.contains(key)) return;
    pending_.entries.insert_or_assign(key, std::nullopt);
}

void CachedPreferenceStore::DeleteAll() {
    // Earlier changes are dropped because the wipe overrides them; later Sets add entries that
    // apply on top of it.
    pending_.entries.clear();
    pending_.deleteAll = true;
}

bool CachedPreferenceStore::Save() {
    if (pending_.empty()) return true;
    // Returning before either map is touched keeps reads unchanged and the batch whole for another
    // try.
    if (!CommitChanges(pending_)) return false;
    if (pending_.deleteAll) committed_.clear();
    for (auto& [key, value] : pending_.entries) {
        if (value) committed_.insert_or_assign(key, std::move(*value));
        else committed_.erase(key);
    }
    pending_ = {};
    return true;
}

std::vector<std::string> CachedPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    // With a and b committed, b deleted and c set, this pass yields a and the next yields c, so no
    // key appears twice.
    if (!pending_.deleteAll)
        for (const auto& [key, value] : committed_)
            if (Find(key)) keys.push_back(key);
    // After DeleteAll the first pass is skipped, so a key set again must be taken here even if
    // committed_ still holds it.
    for (const auto& [key, value] : pending_.entries)
        if (value && (pending_.deleteAll || !committed_.contains(key))) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace reef

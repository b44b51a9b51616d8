/*
 * Sends each preference call to exactly one place: the web bridge when one is set, else the
 * platform store. The choice is made anew on every call, so setting or clearing the bridge takes
 * effect at the next one, but no values are carried across. With neither present, reads give the
 * caller's default and writes are dropped.
 */
#include "persistence/PlayerPrefsHelper.h"

#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

namespace {
WebHostBridge* g_bridge = nullptr;
}

// The pointer is kept but not owned: the bridge has to outlive its use here, or be cleared by
// passing null.
void PlayerPrefsHelper::SetWebBridge(WebHostBridge* bridge) { g_bridge = bridge; }
WebHostBridge* PlayerPrefsHelper::webBridge() { return g_bridge; }

PreferenceStore* PlayerPrefsHelper::DirectStore() {
    PreferenceStore* store = PreferenceStore::Current();
    // Static, so the error is logged once per run however many calls follow. The store itself is
    // looked up each time, so one that is set later is picked up.
    static bool warned = false;
    if (!store && !warned) {
        warned = true;
        Log::Error("[Prefs] No preference store is set; values are not kept");
    }
    return store;
}

int PlayerPrefsHelper::GetInt(const std::string& key, int defaultValue) {
    if (g_bridge) return g_bridge->GetPlayerPrefInt(key, defaultValue);
    PreferenceStore* s = DirectStore();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetInt(const std::string& key, int value) {
    // Returning the bridge's call ends the method here, so a value is never written to both
    // places.
    if (g_bridge) return g_bridge->SetPlayerPrefInt(key, value);
    if (PreferenceStore* s = DirectStore()) s->SetInt(key, value);
}

float PlayerPrefsHelper::GetFloat(const std::string& key, float defaultValue) {
    if (g_bridge) return g_bridge->GetPlayerPrefFloat(key, defaultValue);
    PreferenceStore* s = DirectStore();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetFloat(const std::string& key, float value) {
    if (g_bridge) return g_bridge->SetPlayerPrefFloat(key, value);
    if (PreferenceStore* s = DirectStore()) s->SetFloat(key, value);
}

std::string PlayerPrefsHelper::GetString(const std::string& key, const std::string& defaultValue) {
    if (g_bridge) return g_bridge->GetPlayerPrefString(key, defaultValue);
    PreferenceStore* s = DirectStore();
    return s ? s->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& value) {
    if (g_bridge) return g_bridge->SetPlayerPrefString(key, value);
    if (PreferenceStore* s = DirectStore()) s->SetString(key, value);
}

bool PlayerPrefsHelper::HasKey(const std::string& key) {
    if (g_bridge) return g_bridge->HasPlayerPrefKey(key);
    PreferenceStore* s = DirectStore();
    // Without a store no key exists, which agrees with GetInt and the other getters falling back
    // to their defaults.
    return s && s->HasKey(key);
}

void PlayerPrefsHelper::DeleteKey(const std::string& key) {
    if (g_bridge) return g_bridge->DeletePlayerPrefKey(key);
    if (PreferenceStore* s = DirectStore()) s->DeleteKey(key);
}

void PlayerPrefsHelper::DeleteAll() {
    if (g_bridge) return g_bridge->ClearAllData();
    // On this path keys that other code writes through DirectStore go too, since they share the
    // one store.
    if (PreferenceStore* s = DirectStore()) s->DeleteAll();
}

bool PlayerPrefsHelper::Save() {
    if (g_bridge) {
        g_bridge->SavePlayerPref();
        // The bridge reports no result here, so true means only that the request was handed over;
        // on the store path below it is the outcome of the flush.
        return true;
    }
    PreferenceStore* s = DirectStore();
    return s && s->Save();
}

}  // namespace reef

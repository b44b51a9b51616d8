// The one door to the preference store. In a web build every call goes to the web
// host bridge instead (WebHostBridge, filled by the web-host work); otherwise to the
// platform store (PreferenceStore::Current()).
#pragma once

#include <string>

#include "persistence/WebHostBridge.h"

namespace reef {

class PreferenceStore;

class PlayerPrefsHelper {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes the store to disk; false when the flush failed (the values stay pending).
    static bool Save();

    // Set when the game runs as a web player; null otherwise.
    static void SetWebBridge(WebHostBridge* bridge);
    static WebHostBridge* webBridge();

    // The platform store for the "direct" keys, which never go through the web bridge;
    // null (after one logged error) when the app has not set one.
    static PreferenceStore* DirectStore();
};

}  // namespace reef

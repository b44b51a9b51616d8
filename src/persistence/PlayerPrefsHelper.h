// The one door to the preference store. In a web build every call goes to the web
// host bridge instead (WebPreferenceBridge, filled by the web-host work); otherwise to
// the platform store (PreferenceStore::Current()).
#pragma once

#include <string>

namespace reef {

class PreferenceStore;

// The web host's preference calls, one per operation of the door.
class WebPreferenceBridge {
public:
    virtual ~WebPreferenceBridge() = default;
    virtual int GetPlayerPrefInt(const std::string& key, int defaultValue) = 0;
    virtual void SetPlayerPrefInt(const std::string& key, int value) = 0;
    virtual float GetPlayerPrefFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetPlayerPrefFloat(const std::string& key, float value) = 0;
    virtual std::string GetPlayerPrefString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetPlayerPrefString(const std::string& key, const std::string& value) = 0;
    virtual bool HasPlayerPrefKey(const std::string& key) = 0;
    virtual void DeletePlayerPrefKey(const std::string& key) = 0;
    virtual void ClearAllData() = 0;
    virtual void SavePlayerPref() = 0;
};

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
    static void SetWebBridge(WebPreferenceBridge* bridge);
    static WebPreferenceBridge* webBridge();

    // The platform store for the "direct" keys, which never go through the web bridge;
    // null (after one logged error) when the app has not set one.
    static PreferenceStore* DirectStore();
};

}  // namespace reef

// What the game asks of the page hosting its web build: the host keeps the preference
// dictionary and the user record text. The web-host work provides the implementation;
// PlayerPrefsHelper and UserDataService use it only when one is set (the web flow).
#pragma once

#include <string>

#include "platform/core/Routine.h"

namespace reef {

class WebHostBridge {
public:
    virtual ~WebHostBridge() = default;

    // The preference dictionary, one call per operation of PlayerPrefsHelper.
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

    // The user record text and the host's load and save of everything.
    virtual Routine LoadData() = 0;
    virtual std::string GetUserData() = 0;
    virtual void SetUserData(const std::string& value) = 0;
    virtual void SaveAllData() = 0;
};

}  // namespace reef

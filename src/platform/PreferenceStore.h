// The key-value preference store: typed integer, real and text values by key, with an
// explicit flush. Values set since the last Save() live in memory; Save() writes them
// all at once, so a crash keeps either the old or the new state, never a mix.
#pragma once

#include <string>
#include <vector>

namespace reef {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Flushes every change since the last flush in one transaction; false on failure
    // (the changes stay pending and the next Save tries again).
    virtual bool Save() = 0;
    // Every key currently visible (stored or pending), sorted; for tools.
    virtual std::vector<std::string> Keys() const = 0;

    // The store the game uses (set once at start-up by the app; tests set their own).
    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);
};

}  // namespace reef

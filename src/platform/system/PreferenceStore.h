// The key-value preference store: typed integer, real and text values by key, with an
// explicit flush. Values set since the last Save() live in memory; Save() writes them
// all at once, so a crash keeps either the old or the new state, never a mix.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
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

// ---------------------------------------------------------------------------------
// The shared body of the backends: committed values and the changes since the last
// flush, both in memory. Reads see the changes at once; a backend only writes a
// batch of changes in one go (CommitChanges) and reports whether it stuck.

using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceChanges {
    bool deleteAll = false;  // applied before the entries
    // key -> new value, or nullopt to delete the key.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> entries;
    bool empty() const { return !deleteAll && entries.empty(); }
};

class CachedPreferenceStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    std::vector<std::string> Keys() const override;

    // The value a key holds right now (pending changes included); none when absent.
    const PreferenceValue* Find(const std::string& key) const;
    bool HasPendingChanges() const { return !pending_.empty(); }
    size_t pendingCount() const { return pending_.entries.size(); }

protected:
    // Writes the changes in one all-or-nothing step.
    virtual bool CommitChanges(const PreferenceChanges& changes) = 0;
    // Backends fill the committed values when they open.
    std::map<std::string, PreferenceValue, std::less<>>& committed() { return committed_; }
    const std::map<std::string, PreferenceValue, std::less<>>& committed() const { return committed_; }
    void Set(const std::string& key, PreferenceValue value);

private:
    std::map<std::string, PreferenceValue, std::less<>> committed_;
    PreferenceChanges pending_;
};

}  // namespace reef

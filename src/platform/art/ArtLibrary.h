// The registry of vector-art entries by key, loaded from the JSON files of a folder
// (content/art): fish bodies, blades, pick-ups, flags and UI art are all looked up here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/art/VectorArt.h"

namespace reef {

class ArtLibrary {
public:
    // Loads every *.json file of the folder and of its subfolders, sorted by path
    // relative to the folder (a key defined twice: the later file wins). A file holds
    // one entry or { "entries": [ ... ] }. Returns the number of entries loaded; bad
    // files log and are skipped.
    int LoadDirectory(const std::string& folder);
    // Adds the entries of one JSON text.
    int LoadText(const std::string& jsonText, const std::string& origin);
    // Adds or replaces an entry.
    void Add(std::unique_ptr<ArtEntry> entry);

    const ArtEntry* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    size_t size() const { return entries_.size(); }

    // Bakes every entry now (start-up), so the first frame does not pay for it.
    void BakeAll() const;

    // The same bake in slices, for a window that shows frames meanwhile (its loading
    // screen): after QueueBake(), each BakeSome() bakes entries in key order until
    // `budgetSeconds` of wall time are spent, at least one entry a call, and answers
    // whether any are left. Entries added before the slices are done are baked too;
    // one drawn before its turn bakes on first use, as always.
    void QueueBake();
    bool BakeSome(double budgetSeconds);
    bool bakePending() const { return bakeQueued_; }

    // The library the game uses (set once at start-up by the app; tests set their own).
    static ArtLibrary* Current();
    static void SetCurrent(ArtLibrary* library);
    // The shipped folder, content/art.
    static std::string DefaultFolder();

private:
    // Looked up by string_view without making a string (the hash and equality are transparent).
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::unique_ptr<ArtEntry>, KeyHash, std::equal_to<>> entries_;
    bool bakeQueued_ = false;
    std::vector<std::string> bakeKeys_;  // taken when the first slice runs
    size_t bakeNext_ = 0;
};

}  // namespace reef

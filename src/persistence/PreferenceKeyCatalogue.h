// Every preference key the game keeps, with its kind and whether it goes straight to the
// platform store ("direct") or through PlayerPrefsHelper. Tools list stores with it.
#pragma once

#include <span>
#include <string_view>

namespace reef {

enum class PreferenceKind { Int, Float, String, IntOrFloat };

struct PreferenceKeyInfo {
    std::string_view key;     // a key, or a prefix / suffix when `pattern` says so
    PreferenceKind kind;
    bool direct;
    enum Pattern { Exact, Prefix, Suffix } pattern = Exact;
};

class PreferenceKeyCatalogue {
public:
    static std::span<const PreferenceKeyInfo> All();
    // The entry that names `key` (exactly, or by its prefix or suffix); null when none.
    static const PreferenceKeyInfo* Find(std::string_view key);
};

}  // namespace reef

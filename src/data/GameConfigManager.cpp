/*
 * Fills the configuration tables from the content folder when the manager wakes, and puts stored
 * overrides over two of them on request. Both paths read the text into a fresh record, bring
 * ranged values back in range and then move the record over the live member, so a failed read
 * leaves that member as it was. Overrides have to be loaded after the delivered tables, because a
 * later delivered load overwrites them. Saving writes the live member under the same key that
 * loading an override reads.
 */
#include "data/GameConfigManager.h"

#include "data/ConfigLimits.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

namespace {

// The two tunable tables keep every value in its range (ConfigLimits.h): a value out of
// range is logged with its place and replaced by its built-in value. The other tables
// have no ranged values.
void KeepInRange(GamePlayConfig& table, const std::string& source) {
    for (const LimitProblem& p : EnforceLimits(table))
        Log::Error("[GameConfigManager] " + source + ": " + DescribeFallback(p));
}
void KeepInRange(reef::FishDataConfig& table, const std::string& source) {
    for (const LimitProblem& p : EnforceLimits(table))
        Log::Error("[GameConfigManager] " + source + ": " + DescribeFallback(p));
}
// Picked for tables without limits. For the two tables above, overload resolution prefers the
// non-template function, which lets LoadTable call KeepInRange on whatever table it is given.
template <class Table>
void KeepInRange(Table&, const std::string&) {}

template <class Table>
bool LoadTable(std::string_view directory, std::string_view resource, Table& table) {
    std::string file = ContentFiles::PathOf(resource, directory);
    std::optional<std::string> text = ContentFiles::ReadText(resource, directory);
    if (!text) {
        Log::Error("[GameConfigManager] missing content file " + file + "; that table keeps its defaults");
        return false;
    }
    Table loaded;
    std::string error;
    if (!FromJsonText(*text, loaded, JsonReadContext{file}, &error)) {
        Log::Error("[GameConfigManager] cannot read " + file + ": " + error + "; that table keeps its defaults");
        return false;
    }
    // Done before the move, so the live table takes over only values that have been through the
    // range check.
    KeepInRange(loaded, file);
    table = std::move(loaded);
    return true;
}

// The override life cycle shared by both tables.
template <class Table>
void LoadOverride(const char* key, const char* logPrefix, Table& live) {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store || !store->HasKey(key)) return;
    std::string text = store->GetString(key, "");
    Log::Info(std::string(logPrefix) + text);
    // Starts from the code defaults and not from the live table: a stored text that holds only
    // MaxBot puts CameraSpeed back to 24, whatever the delivered table says.
    Table stored;
    std::string error;
    if (!FromJsonText(text, stored, JsonReadContext{key}, &error)) {
        Log::Error(std::string(logPrefix) + "the stored text cannot be read (" + error +
                   "); keeping the delivered table");
        return;
    }
    KeepInRange(stored, key);
    live = std::move(stored);
}

template <class Table>
void SaveOverride(const char* key, const char* logPrefix, const Table& live) {
    std::string text = ToJsonText(live);
    Log::Info(std::string(logPrefix) + text);
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) {
        Log::Error(std::string(logPrefix) + "no preference store; nothing saved");
        return;
    }
    store->SetString(key, text);
    if (!store->Save()) Log::Error(std::string(logPrefix) + "the preference store did not flush");
}

}  // namespace

void GameConfigManager::Awake() { LoadDeliveredTables(ContentFiles::Directory()); }

bool GameConfigManager::LoadDeliveredTables(std::string_view directory) {
    bool ok = true;
    // With &= the right side runs even when ok is already false: if the fish table fails, the four
    // tables after it are still loaded and the result is false.
    ok &= LoadTable(directory, kGamePlayResource, GamePlayConfig);
    ok &= LoadTable(directory, kFishDataResource, FishDataConfig);
    ok &= LoadTable(directory, kBotLevelResource, BotLevelConfig);
    ok &= LoadTable(directory, kBotNameResource, BotNameConfig);
    ok &= LoadTable(directory, kFishAssetsResource, FishAssetsConfig);
    ok &= LoadTable(directory, kFlagAssetsResource, FlagAssetsConfig);
    deliveredLoaded_ = ok;
    return ok;
}

// The pointer stays valid while the manager lives, but a load replaces the contents behind it, so
// entries found through it should not be held across one.
const reef::FishDataConfig* GameConfigManager::LiveFishTable() {
    GameConfigManager* manager = GetInstance(false);
    return manager ? &manager->FishDataConfig : nullptr;
}

void GameConfigManager::LoadGamePlayConfig() {
    LoadOverride(GamePlayConfigKey, "LoadGamePlayConfig:: ", GamePlayConfig);
}

void GameConfigManager::LoadFishDataConfig() {
    LoadOverride(FishDataConfigKey, "LoadFishDataConfig:: ", FishDataConfig);
}

void GameConfigManager::SaveGamePlayConfig() {
    SaveOverride(GamePlayConfigKey, "SaveGamePlayConfig:: ", GamePlayConfig);
}

void GameConfigManager::SaveFishDataConfig() {
    SaveOverride(FishDataConfigKey, "SaveFishDataConfig:: ", FishDataConfig);
}

}  // namespace reef

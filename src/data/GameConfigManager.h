// The single owner of the configuration tables: gameplay constants, fish/boss/blade/
// ocean tables, bot levels and names, and the asset tables. The delivered tables come
// from the content folder when the manager wakes; the gameplay constants and the fish
// data table can be overridden by texts the developer editor saves in the preference
// store, which win on every later start until the store is cleared. Whichever text they
// come from, the gameplay constants and the species records keep their values in range:
// a value out of range is logged and replaced by its built-in value (ConfigLimits.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonMono.h"
#include "data/BotLevelConfig.h"
#include "data/BotNameConfig.h"
#include "data/FishAssetsConfig.h"
#include "data/FishDataConfig.h"
#include "data/FlagAssetConfig.h"
#include "data/GamePlayConfig.h"

namespace reef {

class GameConfigManager : public SingletonMono<GameConfigManager> {
public:
    // Resource names of the delivered tables.
    static constexpr std::string_view kGamePlayResource = "configs/gameplayconfig";
    static constexpr std::string_view kFishDataResource = "configs/fishdataconfig";
    static constexpr std::string_view kBotLevelResource = "configs/botlevelconfig";
    static constexpr std::string_view kBotNameResource = "configs/botnameconfig";
    static constexpr std::string_view kFishAssetsResource = "configs/fishassetsconfig";
    static constexpr std::string_view kFlagAssetsResource = "configs/flagassetconfig";

    reef::GamePlayConfig GamePlayConfig;
    reef::BotLevelConfig BotLevelConfig;
    reef::FishDataConfig FishDataConfig;
    reef::FishAssetsConfig FishAssetsConfig;
    reef::FlagAssetConfig FlagAssetsConfig;
    reef::BotNameConfig BotNameConfig;

    // Stored overrides: when the preference store holds the key, its text replaces the
    // table (members it lacks take the record's defaults). A text that is not a JSON
    // object keeps the table as it is and logs the fault.
    void LoadGamePlayConfig();
    void LoadFishDataConfig();
    // Writes the live table under its key and flushes the store.
    void SaveGamePlayConfig();
    void SaveFishDataConfig();

    // Reads every delivered table from a content folder (the manager does this with
    // ContentFiles::Directory() when it wakes). A missing or malformed file logs an error
    // naming the file (and member) and leaves that table at its defaults; false then.
    bool LoadDeliveredTables(std::string_view contentDirectory);
    bool deliveredTablesLoaded() const { return deliveredLoaded_; }

    // The running manager's fish table, or none when there is no manager: what checks of
    // fish and blade ids made outside the tables (the remote tutorial list) look them up in.
    static const reef::FishDataConfig* LiveFishTable();

protected:
    void Awake() override;

private:
    static constexpr const char* GamePlayConfigKey = "GamePlayConfigKey";
    static constexpr const char* FishDataConfigKey = "FishDataConfigKey";
    bool deliveredLoaded_ = false;
};

}  // namespace reef

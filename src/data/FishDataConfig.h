// The fish, boss, blade and ocean tables with their lookups. Table order matters: it is
// the order of the shop, of the progression substitutes and of every "first" lookup.
// Ids compare as exact, case-sensitive strings; the first match wins. The species'
// speeds and energy capacity have ranges (ConfigLimits.h) that the manager keeps them in.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/BladeData.h"
#include "data/FishData.h"
#include "data/MapData.h"

namespace reef {

class Random;

struct FishDataConfig {
    std::vector<FishData> FishDatas;    // playable species, also the bot species
    std::vector<FishData> BossDatas;    // keyed by MapData.BossId
    std::vector<BladeData> BladeDatas;  // holds a blade for every bot species and boss id
    std::vector<MapData> MapDatas;      // never empty in delivered content
    FishData CloneSmallBoss;            // given to the clones a rushing boss leaves behind

    // Copies (FishData::Clone / BladeData::Clone): changing them never touches the table.
    std::optional<FishData> GetFishById(std::string_view id) const;
    std::optional<FishData> GetBossById(std::string_view id) const;
    std::optional<BladeData> GetBladeById(std::string_view id) const;
    // As GetFishById / GetBladeById, written over `into` (left empty when there is none),
    // reusing its storage: a bot's spawn allocates nothing once its record has grown.
    void CopyFishById(std::string_view id, std::optional<FishData>& into) const;
    void CopyBladeById(std::string_view id, std::optional<BladeData>& into) const;
    // A copy of a uniformly drawn blade; none only when the table is empty.
    std::optional<BladeData> RandomBlade() const;
    std::optional<BladeData> RandomBlade(Random& random) const;

    // The table's own records (with their shop data); callers change them only when
    // they mean to change the table.
    FishData* GetFishShopById(std::string_view id);
    const FishData* GetFishShopById(std::string_view id) const;
    BladeData* GetBladeShopById(std::string_view id);
    const BladeData* GetBladeShopById(std::string_view id) const;
    int GetFishIndexById(std::string_view id) const;   // -1 when absent
    int GetBladeIndexById(std::string_view id) const;  // -1 when absent

    // The table's own ocean; an unknown id logs "Didn't found this map, id: <id>" and
    // gives the first ocean (none only when there is no ocean at all).
    MapData* GetMapById(std::string_view id);
    const MapData* GetMapById(std::string_view id) const;
};

}  // namespace reef

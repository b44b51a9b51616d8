// One fish species: speeds, energy, passive skills and its shop rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/ShopItem.h"

namespace reef {

struct FishData {
    std::string Id;       // key in every table and in the user record
    std::string AssetId;  // key of the pictures and templates, prefix of the pool names
    UnlockType UnlockBy = UnlockType::None;  // old save format only
    int32_t NumberFragment = 0;              // old save format only
    float MoveSpeed = 0;
    float RushSpeed = 0;
    int32_t MaxEnergy = 0;
    // Absent and empty are different: a record without a skill list stays without one.
    std::optional<std::vector<SkillEnum>> Skills;
    std::optional<FishShopItem> ShopData;

    // Id, AssetId, speeds, energy and a fresh skill list (when there is one). The old
    // unlock fields and the shop data are not copied: code that needs ShopData reads
    // the table's own record.
    FishData Clone() const;
    // The same copy written over `into`, reusing its storage (a bot's spawn record).
    void CloneInto(FishData& into) const;

    bool HasSkill(SkillEnum skill) const;
    // Adds the skill (making the list when there is none).
    void AddSkill(SkillEnum skill);
};

}  // namespace reef

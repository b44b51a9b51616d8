/*
 * Copies a species record without its unlock and shop data, and answers or extends its skill list.
 */
#include "data/FishData.h"

#include <algorithm>

namespace reef {

FishData FishData::Clone() const {
    FishData copy;
    CloneInto(copy);
    return copy;
}

void FishData::CloneInto(FishData& into) const {
    into.Id = Id;
    into.AssetId = AssetId;
    into.UnlockBy = UnlockType::None;
    into.NumberFragment = 0;
    into.MoveSpeed = MoveSpeed;
    into.RushSpeed = RushSpeed;
    into.MaxEnergy = MaxEnergy;
    if (Skills) {
        if (!into.Skills) into.Skills.emplace();
        // Assigning into the existing vector keeps its capacity, which is what lets a reused
        // record avoid allocating.
        into.Skills->assign(Skills->begin(), Skills->end());
    } else {
        into.Skills.reset();
    }
    // Clears what a reused target may still hold from earlier.
    into.ShopData.reset();
}

bool FishData::HasSkill(SkillEnum skill) const {
    return Skills && std::find(Skills->begin(), Skills->end(), skill) != Skills->end();
}

void FishData::AddSkill(SkillEnum skill) {
    if (!Skills) Skills.emplace();
    Skills->push_back(skill);
}

}  // namespace reef

#include "data/FishData.h"

#include <algorithm>

namespace reef {

FishData FishData::Clone() const {
    FishData copy;
    copy.Id = Id;
    copy.AssetId = AssetId;
    copy.MoveSpeed = MoveSpeed;
    copy.RushSpeed = RushSpeed;
    copy.MaxEnergy = MaxEnergy;
    if (Skills) copy.Skills = std::vector<SkillEnum>(Skills->begin(), Skills->end());
    return copy;
}

bool FishData::HasSkill(SkillEnum skill) const {
    return Skills && std::find(Skills->begin(), Skills->end(), skill) != Skills->end();
}

void FishData::AddSkill(SkillEnum skill) {
    if (!Skills) Skills.emplace();
    Skills->push_back(skill);
}

}  // namespace reef

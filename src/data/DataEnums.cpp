/*
 * Gives the text name of a skill or a target kind, with one switch for each enum. Both functions
 * return views of string literals, which live as long as the program, so callers may keep them and
 * have nothing to free.
 */
#include "data/DataEnums.h"

namespace reef {

std::string_view ToName(SkillEnum v) {
    // There is no default case, which lets compilers that warn about unhandled enum values point
    // out a newly added skill. Each text repeats its enumerator letter for letter, unusual
    // spellings included, so a change to one side must be made to the other.
    switch (v) {
        case SkillEnum::EncreaseDoubleEnergyGetShushi: return "EncreaseDoubleEnergyGetShushi";
        case SkillEnum::Immortal10s: return "Immortal10s";
        case SkillEnum::StartWith3Horn: return "StartWith3Horn";
        case SkillEnum::Energy9PointsAddittional: return "Energy9PointsAddittional";
        case SkillEnum::Gain4sShieldPerKill: return "Gain4sShieldPerKill";
        case SkillEnum::RushSpawnDart: return "RushSpawnDart";
        case SkillEnum::FireDartPerKill: return "FireDartPerKill";
        case SkillEnum::ExpandPerKill: return "ExpandPerKill";
        case SkillEnum::RushSpawnInk: return "RushSpawnInk";
        case SkillEnum::NoStaminaComsume: return "NoStaminaComsume";
        case SkillEnum::ExpandAtBegin: return "ExpandAtBegin";
        case SkillEnum::GainSizeAfterEatAlgaes: return "GainSizeAfterEatAlgaes";
        case SkillEnum::GainSpeedAfterEatAlgaes: return "GainSpeedAfterEatAlgaes";
        case SkillEnum::GainSizeAfterKillEnemies: return "GainSizeAfterKillEnemies";
        case SkillEnum::ResetSizeAfterKillEnemies: return "ResetSizeAfterKillEnemies";
        case SkillEnum::GainShieldAfterKillEnemies: return "GainShieldAfterKillEnemies";
        case SkillEnum::GainShieldAfterKillBoss: return "GainShieldAfterKillBoss";
        case SkillEnum::GainSpeedRushWhenFullEnergy: return "GainSpeedRushWhenFullEnergy";
        case SkillEnum::GainShieldAfterKillEnemies_2: return "GainShieldAfterKillEnemies_2";
        case SkillEnum::ReviveOncePerGame: return "ReviveOncePerGame";
        case SkillEnum::GainSpeedAfterEatSushi: return "GainSpeedAfterEatSushi";
        case SkillEnum::RushSpawnChillyWave: return "RushSpawnChillyWave";
        case SkillEnum::RushSpawnClone: return "RushSpawnClone";
        case SkillEnum::FishClonePassive: return "FishClonePassive";
        case SkillEnum::FirstPlayImmortal5s: return "FirstPlayImmortal5s";
    }
    // Reached when the value matches no enumerator, for instance after a cast from an unknown
    // number.
    return "";
}

std::string_view ToName(TargetEnum v) {
    switch (v) {
        case TargetEnum::Fish: return "Fish";
        case TargetEnum::Collectable: return "Collectable";
        case TargetEnum::Moving: return "Moving";
        case TargetEnum::Player: return "Player";
        // None is an ordinary value with a name of its own, so it does not reach the return below
        // the switch, which is left for numbers outside the enum.
        case TargetEnum::None: return "None";
    }
    return "";
}

}  // namespace reef

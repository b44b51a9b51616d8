// The enumerations of the game's content records. Values are part of every stored and
// delivered JSON text (enumerations are written as their integers), so never renumber.
#pragma once

#include <cstdint>
#include <string_view>

namespace reef {

// Unlock rule of the old save format.
enum class UnlockType : int32_t { None = 0, VideoReward = 1, Fragment = 2 };
enum class FishUnlockType : int32_t { Progression = 0, VideoReward = 1, Free = 2 };
// Note the order differs from fish.
enum class BladeUnlockType : int32_t { VideoReward = 0, Progression = 1, Free = 2 };
enum class MapUnlockType : int32_t { Progression = 0, ProgressionSkipReward = 1, Free = 2 };
enum class ShopItemType : int32_t { Fish = 0, Blade = 1, Map = 2 };
// "Fish", "Collectable" and "Player" are also the collider tags bots look for.
enum class TargetEnum : int32_t { Fish = 0, Collectable = 1, Moving = 2, Player = 3, None = 4 };
// Body animation states.
enum class FishState : int32_t { Idle = 0, Move = 1, Rush = 2, Rush_Lvl2 = 3, Rush_Lvl3 = 4, Dead = 5 };

// Passive skills. 0..23 are contiguous; the last one is 100.
enum class SkillEnum : int32_t {
    EncreaseDoubleEnergyGetShushi = 0,
    Immortal10s = 1,
    StartWith3Horn = 2,
    Energy9PointsAddittional = 3,
    Gain4sShieldPerKill = 4,
    RushSpawnDart = 5,
    FireDartPerKill = 6,
    ExpandPerKill = 7,
    RushSpawnInk = 8,
    NoStaminaComsume = 9,
    ExpandAtBegin = 10,
    GainSizeAfterEatAlgaes = 11,
    GainSpeedAfterEatAlgaes = 12,
    GainSizeAfterKillEnemies = 13,
    ResetSizeAfterKillEnemies = 14,
    GainShieldAfterKillEnemies = 15,
    GainShieldAfterKillBoss = 16,
    GainSpeedRushWhenFullEnergy = 17,
    GainShieldAfterKillEnemies_2 = 18,
    ReviveOncePerGame = 19,
    GainSpeedAfterEatSushi = 20,
    RushSpawnChillyWave = 21,
    RushSpawnClone = 22,
    FishClonePassive = 23,
    FirstPlayImmortal5s = 100,
};

// Whether a raw integer is a value of the enumeration (stored texts may hold anything).
constexpr bool IsDefined(UnlockType, int32_t v) { return v >= 0 && v <= 2; }
constexpr bool IsDefined(FishUnlockType, int32_t v) { return v >= 0 && v <= 2; }
constexpr bool IsDefined(BladeUnlockType, int32_t v) { return v >= 0 && v <= 2; }
constexpr bool IsDefined(MapUnlockType, int32_t v) { return v >= 0 && v <= 2; }
constexpr bool IsDefined(ShopItemType, int32_t v) { return v >= 0 && v <= 2; }
constexpr bool IsDefined(TargetEnum, int32_t v) { return v >= 0 && v <= 4; }
constexpr bool IsDefined(FishState, int32_t v) { return v >= 0 && v <= 5; }
constexpr bool IsDefined(SkillEnum, int32_t v) { return (v >= 0 && v <= 23) || v == 100; }

// The value names as written in code ("RushSpawnDart"), for tools and log lines.
std::string_view ToName(SkillEnum v);
std::string_view ToName(TargetEnum v);

}  // namespace reef

// Every tunable constant of a match. The values here are the defaults of a record made
// by code (and the starting point of the JSON reader); the delivered table has its own.
// They are also the built-in values the game falls back on for a value out of its range
// (the ranges are in ConfigLimits.h).
#pragma once

#include <cstdint>
#include <vector>

namespace reef {

// One step of the kill-point table.
struct FishLevelUpPoint {
    int32_t KillCount = 0;
    int32_t KillPoint = 0;
};

struct GamePlayConfig {
    float CameraSpeed = 24;
    float RotateSpeed = 750;
    int32_t MaxEnergy = 30;  // most energy pick-ups in the arena at once
    int32_t MaxBot = 10;
    int32_t SpawnBotInterval = 2;
    int32_t Fg1Speed = 25;
    int32_t Fg2Speed = 17;
    int32_t EnergyShushiValue = 7;
    int32_t EngergyValue = 3;
    int32_t EnvergySkillValue = 9;
    int32_t TimeMatch = 120;
    int32_t TimeMatchTuutorial = 30;
    int32_t TotalRevivePerMap = 1;
    float TimeplayToRevive = 15;
    float TimeoutRevive = 5;
    float TimetoSkipRevive = 3;
    float TimeDeadAnim = 3;
    float ZoomDeadFactor = 0.7f;
    int32_t MaxNumberHeadAnim = 11;
    bool IsDebug = false;
    int32_t SushiValue = 0;   // reserved
    int32_t EnergyValue = 0;  // reserved
    float ScalePerSushi = 0.005f;
    float ScalePerKill = 0.01f;
    float MaxScale = 3;
    float MaxScaleBoss = 2;
    std::vector<FishLevelUpPoint> ListFishLevelUp;
    float MinScaleSpeed = 0.5f;
    float MaxScaleSpeed = 1;
    float StepScaleSpeed = 0.1f;
    float ExpandPerKillTimeout = 3;
    float ExpandPerKillSize = 1.3f;
    float DartFloatingTimeout = 4;
    float IntervalDartFloating = 0.5f;
    float DartForwardSpeed = 3;
    float DartForwardTimeout = 3;
    float IntervalInkFloating = 0.75f;
    float InkFloatingTimeout = 4;
    float PreExpandSkill = 0.3f;
    float ReviveShieldTimeout = 2;
    int32_t NumberAlgaesToGainSize = 15;
    float SizeGainAfterEatAlgaes = 0.05f;
    int32_t NumberAlgaesToGainSpeed = 15;
    float SpeedGainAfterEatAlgaes = 0.1f;
    int32_t NumberKillToGainSize = 5;
    float SizePercentGainAfterKillEnemies = 0.07f;
    int32_t NumberKillToResetSize = 20;
    int32_t NumberKillToGainShield = 3;
    float TimeoutShieldFromKillEnemies = 4;
    float TimeoutShieldFromKillBoss = 6;
    float PercentFullManaToActiveSkill = 0.6f;
    float SpeedGainWhenFullEnergy = 10;
    float PercentEnergyCost = 1.1f;
    int32_t NumberSushiToActiveGainSpeed = 5;
    float SpeedPercentGainAfterEatSushi = 0.15f;
    int32_t NumberKillToGainShield_2 = 5;
    float TimeoutShieldFromKillEnemies_2 = 6;
    float ChillyWaveTimeout = 4;
    float IntervalChillyWaveFloating = 1;
    float ChillyWaveDebuffDuration = 2;
    float ChillyWaveReduceSpeedPercent = 0.3f;
    float IntervalRushSpawnClone = 1;
    float CloneRushSpawnScale = 0.75f;
    int32_t CloneRushSpawnAILevel = 5;

    // Points for a fish's kill count: the first step (in table order) whose KillCount is
    // at least curKillCount gives its KillPoint; beyond the table, 0.
    int32_t GetFishPoint(int32_t curKillCount) const {
        for (const FishLevelUpPoint& step : ListFishLevelUp)
            if (step.KillCount >= curKillCount) return step.KillPoint;
        return 0;
    }
};

// The speed every fish of the arena swims at, as a share of its table speed, for a
// player of `userLevel`: the arena gets faster as the player levels up.
inline float ScaleSpeedForLevel(float minScale, float stepScale, float maxScale, int userLevel) {
    float scale = minScale + stepScale * static_cast<float>(userLevel);
    return scale < maxScale ? scale : maxScale;
}

}  // namespace reef

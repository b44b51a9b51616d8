// The meaningful range of the tunable values the game cannot run with outside it,
// written down once. The content check (ContentValidator) rejects a value outside its
// range; the game, given one anyway (a delivered table, a stored override), logs it and
// uses the built-in value instead (GameConfigManager). Only what is plainly broken is
// out of range; odd but playable values (a match without energy pick-ups, an arena that
// never speeds up) are kept.
//
// Gameplay constants (GamePlayConfig; built-in value: the record's default):
//   TimeMatch, TimeMatchTuutorial   whole seconds, 1 to 86400 (0 or less never ends)
//   MaxEnergy                       pick-ups at once, 0 to 1000 (0: the match never stocks energy, which is allowed)
//   MaxBot                          0 to 100 regular bots
//   SpawnBotInterval                seconds, 0 or more (0: the top-up comes at once)
//   MinScaleSpeed, MaxScaleSpeed    above 0, at most 100 (0 or less freezes every fish)
//   StepScaleSpeed                  0 to 100 (below 0 the arena slows to a stop with levels)
//   MaxScale, MaxScaleBoss          at least 1; CloneRushSpawnAILevel at least 1
//   every other decimal             a finite number
// Species records (FishDatas, BossDatas, CloneSmallBoss; built-in values below):
//   MoveSpeed, RushSpeed            world units per second, above 0, at most 1000 (an arena
//                                   is some 60 units across)
//   MaxEnergy                       energy capacity, 1 or more (0 divides by zero)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {

struct FishDataConfig;
struct GamePlayConfig;

// One value outside its range.
struct LimitProblem {
    std::string where;    // the member's place in its table: "TimeMatch", "BossDatas[1].MaxEnergy"
    std::string what;     // the value and the range it must lie in
    std::string builtIn;  // the built-in value the game uses instead, as text
};

namespace limits {
inline constexpr int32_t kMaxMatchSeconds = 86400;
inline constexpr int32_t kMaxEnergyPickUps = 1000;
inline constexpr int32_t kMaxBots = 100;
inline constexpr float kMaxSpeedScale = 100;
inline constexpr float kMaxFishSpeed = 1000;
// A species' built-in values, for a speed or capacity out of range (a new record's are 0).
inline constexpr float kBuiltInMoveSpeed = 5;
inline constexpr float kBuiltInRushSpeed = 10;
inline constexpr int32_t kBuiltInMaxEnergy = 30;
}  // namespace limits

// Every value of the table outside its range, in member order.
std::vector<LimitProblem> LimitProblems(const GamePlayConfig& config);
std::vector<LimitProblem> LimitProblems(const FishDataConfig& table);

// The same, with each such value replaced by its built-in value.
std::vector<LimitProblem> EnforceLimits(GamePlayConfig& config);
std::vector<LimitProblem> EnforceLimits(FishDataConfig& table);

// "<where>: <what>; using the built-in <value>", for log lines.
std::string DescribeFallback(const LimitProblem& problem);

}  // namespace reef

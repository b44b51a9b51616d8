/*
 * Checks config tables against fixed ranges, lists the values that fall outside and, on request,
 * puts built-in values in their place. The public entry points meet in Run, which creates one
 * Limiter, lets the Walk for that table feed it the fields, and takes the collected problems.
 * LimitProblems works on a copy with repair off; EnforceLimits works on the caller's table with
 * repair on, so both apply the same rules. A walk has to name the record before checking its
 * fields.
 */
#include "data/ConfigLimits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <type_traits>

#include "data/FishDataConfig.h"
#include "data/GamePlayConfig.h"
#include "data/json/DataFields.h"

namespace reef {

namespace {

// NaN and infinity get words of their own; other values use the shortest text that reads back as
// the same float.
std::string Text(float v) {
    if (std::isnan(v)) return "not a number";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end has to come from res.ptr.
    return std::string(buf, res.ptr);
}
std::string Text(int32_t v) { return std::to_string(v); }

// Walks the ranged members of a table; with `repair`, puts the built-in value in place
// of each value out of range.
class Limiter {
public:
    explicit Limiter(bool repair) : repair_(repair) {}

    // The record the next values belong to, named in the messages ("" for a table of
    // one record).
    void Record(std::string name) { record_ = std::move(name); }

    // A whole number from lo to hi.
    void Whole(const std::string& where, int32_t& value, int32_t lo, int32_t hi, int32_t builtIn,
               std::string_view meaning) {
        if (value >= lo && value <= hi) return;
        // An upper bound equal to the largest int32_t means there is no limit, so the message
        // leaves it out.
        std::string range = hi == std::numeric_limits<int32_t>::max() ? "at least " + Text(lo)
                                                                      : "from " + Text(lo) + " to " + Text(hi);
        // The text is made before the repair, so the message shows the rejected value and not its
        // replacement.
        Add(where, Text(value), std::string(meaning) + " must be " + range, Text(builtIn));
        if (repair_) value = builtIn;
    }

    // A finite number above lo (or from lo, when `fromLo`), up to hi.
    void Number(const std::string& where, float& value, float lo, bool fromLo, float hi, float builtIn,
                std::string_view meaning) {
        // isfinite rejects infinity even where hi is the largest float. With lo at 0, a value of 0
        // passes only when fromLo is set.
        bool ok = std::isfinite(value) && (fromLo ? value >= lo : value > lo) && value <= hi;
        if (ok) return;
        std::string range = (fromLo ? "at least " : "above ") + Text(lo);
        if (hi < std::numeric_limits<float>::max()) range += " and at most " + Text(hi);
        Add(where, Text(value), std::string(meaning) + " must be " + range, Text(builtIn));
        if (repair_) value = builtIn;
    }

    // Any finite number (a value past the float range reads as infinity).
    void Finite(const std::string& where, float& value, float builtIn) {
        if (std::isfinite(value)) return;
        // Matters when repair is off: an infinite MaxScale was reported by Number and is still
        // infinite here, so without this search it would be listed twice.
        for (const LimitProblem& p : problems_)
            if (p.where == where) return;  // reported with its range already
        Add(where, Text(value), "it must be a finite number", Text(builtIn));
        if (repair_) value = builtIn;
    }

    // Moves the list out, so it is the last call made on a Limiter.
    std::vector<LimitProblem> Take() { return std::move(problems_); }

private:
    // "<record> has <value>; <rule>" or "<value> is out of range; <rule>".
    void Add(const std::string& where, const std::string& value, const std::string& rule, std::string builtIn) {
        std::string what = record_.empty() ? value + " is out of range; " + rule
                                           : record_ + " has " + value + "; " + rule;
        problems_.push_back({where, std::move(what), std::move(builtIn)});
    }

    // When false, problems are collected but the values stay as they are.
    bool repair_;
    // Applies to the values that follow until the next Record call.
    std::string record_;
    std::vector<LimitProblem> problems_;
};

constexpr float kNoTop = std::numeric_limits<float>::max();
constexpr int32_t kNoTopWhole = std::numeric_limits<int32_t>::max();

void Walk(GamePlayConfig& c, Limiter& l) {
    // A default-constructed config supplies the fallbacks, so changing a member's default also
    // changes what a bad value is replaced with.
    const GamePlayConfig d;
    l.Whole("TimeMatch", c.TimeMatch, 1, limits::kMaxMatchSeconds, d.TimeMatch, "the match length in whole seconds");
    l.Whole("TimeMatchTuutorial", c.TimeMatchTuutorial, 1, limits::kMaxMatchSeconds, d.TimeMatchTuutorial,
            "the tutorial match length in whole seconds");
    l.Whole("MaxEnergy", c.MaxEnergy, 0, limits::kMaxEnergyPickUps, d.MaxEnergy,
            "the number of energy pick-ups in the arena at once");
    l.Whole("MaxBot", c.MaxBot, 0, limits::kMaxBots, d.MaxBot, "the base number of bots");
    l.Whole("SpawnBotInterval", c.SpawnBotInterval, 0, kNoTopWhole, d.SpawnBotInterval,
            "the seconds between two bot spawns");
    l.Number("MinScaleSpeed", c.MinScaleSpeed, 0, false, limits::kMaxSpeedScale, d.MinScaleSpeed,
             "the speed scale at level 0");
    l.Number("MaxScaleSpeed", c.MaxScaleSpeed, 0, false, limits::kMaxSpeedScale, d.MaxScaleSpeed,
             "the speed scale's upper limit");
    l.Number("StepScaleSpeed", c.StepScaleSpeed, 0, true, limits::kMaxSpeedScale, d.StepScaleSpeed,
             "the speed scale added per level");
    // Size limits start at 1 inclusive and have no top, though infinity is still refused.
    l.Number("MaxScale", c.MaxScale, 1, true, kNoTop, d.MaxScale, "a fish's size limit");
    l.Number("MaxScaleBoss", c.MaxScaleBoss, 1, true, kNoTop, d.MaxScaleBoss, "a boss's size limit");
    l.Whole("CloneRushSpawnAILevel", c.CloneRushSpawnAILevel, 1, kNoTopWhole, d.CloneRushSpawnAILevel,
            "the number of bot levels clones draw from");
    // Every other decimal only has to be a number (a value past the float range reads
    // as infinity).
    std::map<std::string_view, float> builtIn;
    // The first visit collects the defaults by field name for the second to look up. The map holds
    // views, so the names must outlive both visits.
    datajson::VisitFields(
        [&](std::string_view name, auto& field) {
            // The visitor may only read: d is a const object, and writing to it through the cast
            // would be undefined behaviour.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) builtIn[name] = field;
        },
        const_cast<GamePlayConfig&>(d));
    // Must follow the range checks above, because Finite skips a field that already has a problem
    // listed.
    datajson::VisitFields(
        [&](std::string_view name, auto& field) {
            // The test has to be made at compile time, since Finite takes a float reference and
            // would not compile for fields of other types.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>)
                l.Finite(std::string(name), field, builtIn[name]);
        },
        c);
}

// At("FishDatas", 2) gives "FishDatas[2]", to which callers add a field such as ".MoveSpeed".
std::string At(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Shared by fish, bosses and the boss clone. The fallbacks are constants from limits, not the
// defaults of a fresh FishData.
void WalkSpecies(FishData& f, const std::string& where, std::string_view kind, Limiter& l) {
    l.Record(std::string(kind) + " \"" + f.Id + "\"");
    l.Number(where + ".MoveSpeed", f.MoveSpeed, 0, false, limits::kMaxFishSpeed, limits::kBuiltInMoveSpeed,
             "the swimming speed in world units per second");
    l.Number(where + ".RushSpeed", f.RushSpeed, 0, false, limits::kMaxFishSpeed, limits::kBuiltInRushSpeed,
             "the rushing speed in world units per second");
    l.Whole(where + ".MaxEnergy", f.MaxEnergy, 1, kNoTopWhole, limits::kBuiltInMaxEnergy, "the energy capacity");
}

void Walk(FishDataConfig& t, Limiter& l) {
    for (size_t i = 0; i < t.FishDatas.size(); ++i) WalkSpecies(t.FishDatas[i], At("FishDatas", i), "fish", l);
    for (size_t i = 0; i < t.BossDatas.size(); ++i) WalkSpecies(t.BossDatas[i], At("BossDatas", i), "boss", l);
    WalkSpecies(t.CloneSmallBoss, "CloneSmallBoss", "boss clone", l);
    // Only its default BossScale is used, as the fallback for each ocean.
    const MapData fresh;
    for (size_t i = 0; i < t.MapDatas.size(); ++i) {
        l.Record("ocean \"" + t.MapDatas[i].Id + "\"");
        l.Finite(At("MapDatas", i) + ".BossScale", t.MapDatas[i].BossScale, fresh.BossScale);
    }
}

template <class Table>
std::vector<LimitProblem> Run(Table& table, bool repair) {
    // The type of table selects the Walk overload. It is taken by non-const reference even for a
    // check, because the Limiter's methods need one.
    Limiter l(repair);
    Walk(table, l);
    return l.Take();
}

}  // namespace

std::vector<LimitProblem> LimitProblems(const GamePlayConfig& config) {
    // The copy gives Run the mutable table it needs while the caller's config stays const.
    GamePlayConfig copy = config;
    return Run(copy, false);
}

std::vector<LimitProblem> LimitProblems(const FishDataConfig& table) {
    FishDataConfig copy = table;
    return Run(copy, false);
}

std::vector<LimitProblem> EnforceLimits(GamePlayConfig& config) { return Run(config, true); }
std::vector<LimitProblem> EnforceLimits(FishDataConfig& table) { return Run(table, true); }

// For a species this reads like: FishDatas[2].MaxEnergy: fish "eel" has 0; the energy capacity
// must be at least 1; using the built-in value, given as a number.
std::string DescribeFallback(const LimitProblem& problem) {
    return problem.where + ": " + problem.what + "; using the built-in " + problem.builtIn;
}

}  // namespace reef

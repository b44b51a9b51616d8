/*
 * Pins down the plain data records and their enums: stored numbers, defaults, cloning and the
 * kill-point lookup. Most tests build a record in code and check its fields directly, while the
 * gameplay constants are checked through the JSON text they produce. The clone tests share one
 * filled-in fish, and each test builds its own records, so no order between tests matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataJson.h"
#include "data/FishBase.h"
#include "data/FishPoint.h"
#include "data/GamePlayConfig.h"

namespace reef {
namespace {

TEST(DataEnums, ValuesAreTheStoredIntegers) {
    struct Case {
        int32_t actual;
        int32_t expected;
    };
    // The same name can carry a different number in another enum: VideoReward is 1 for UnlockType
    // and FishUnlockType but 0 for BladeUnlockType. Reordering enumerators would change what a
    // stored integer means, and the casts make that fail here.
    const Case cases[] = {
        {int32_t(UnlockType::None), 0}, {int32_t(UnlockType::VideoReward), 1}, {int32_t(UnlockType::Fragment), 2},
        {int32_t(FishUnlockType::Progression), 0}, {int32_t(FishUnlockType::VideoReward), 1},
        {int32_t(FishUnlockType::Free), 2}, {int32_t(BladeUnlockType::VideoReward), 0},
        {int32_t(BladeUnlockType::Progression), 1}, {int32_t(BladeUnlockType::Free), 2},
        {int32_t(MapUnlockType::Progression), 0}, {int32_t(MapUnlockType::ProgressionSkipReward), 1},
        {int32_t(MapUnlockType::Free), 2}, {int32_t(ShopItemType::Fish), 0}, {int32_t(ShopItemType::Blade), 1},
        {int32_t(ShopItemType::Map), 2}, {int32_t(TargetEnum::Fish), 0}, {int32_t(TargetEnum::Collectable), 1},
        {int32_t(TargetEnum::Moving), 2}, {int32_t(TargetEnum::Player), 3}, {int32_t(TargetEnum::None), 4},
        {int32_t(FishState::Idle), 0}, {int32_t(FishState::Move), 1}, {int32_t(FishState::Rush), 2},
        {int32_t(FishState::Rush_Lvl2), 3}, {int32_t(FishState::Rush_Lvl3), 4}, {int32_t(FishState::Dead), 5},
        {int32_t(SkillEnum::EncreaseDoubleEnergyGetShushi), 0}, {int32_t(SkillEnum::RushSpawnDart), 5},
        {int32_t(SkillEnum::GainShieldAfterKillEnemies_2), 18}, {int32_t(SkillEnum::FishClonePassive), 23},
        {int32_t(SkillEnum::FirstPlayImmortal5s), 100},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(DataEnums, SkillValuesAreContiguousThenHundred) {
    // The range steps just past both ends and through the gap, so -1, 24, 99 and 101 must be
    // refused while 0, 23 and 100 are accepted.
    for (int v = -1; v <= 101; ++v) {
        bool expected = (v >= 0 && v <= 23) || v == 100;
        EXPECT_EQ(IsDefined(SkillEnum{}, v), expected) << v;
        // Only defined numbers are cast and named. An enumerator added without a name would show
        // up here as an empty string.
        if (expected) EXPECT_FALSE(ToName(static_cast<SkillEnum>(v)).empty()) << v;
    }
    EXPECT_EQ(ToName(SkillEnum::GainShieldAfterKillEnemies_2), "GainShieldAfterKillEnemies_2");
    EXPECT_EQ(ToName(TargetEnum::Collectable), "Collectable");
}

TEST(DataRecords, NewRecordsHoldTheirDefaults) {
    FishData fish;
    EXPECT_TRUE(fish.Id.empty());
    EXPECT_TRUE(fish.AssetId.empty());
    EXPECT_EQ(fish.UnlockBy, UnlockType::None);
    EXPECT_EQ(fish.NumberFragment, 0);
    EXPECT_EQ(fish.MoveSpeed, 0);
    EXPECT_EQ(fish.RushSpeed, 0);
    EXPECT_EQ(fish.MaxEnergy, 0);
    EXPECT_FALSE(fish.Skills.has_value());
    EXPECT_FALSE(fish.ShopData.has_value());

    MapData map;
    // Unlike the numeric defaults above, this one is not zero, so a map that never sets it still
    // gets 70.
    EXPECT_EQ(map.BossScale, 70);
    EXPECT_TRUE(map.BossId.empty());
    EXPECT_FALSE(map.ShopData.has_value());

    EXPECT_EQ(FishShopItem{}.Type, ShopItemType::Fish);
    EXPECT_EQ(BladeShopItem{}.Type, ShopItemType::Blade);
    EXPECT_EQ(MapShopItem{}.Type, ShopItemType::Map);
    // Each default is the enumerator numbered 0 in its own enum, which is why a new blade item
    // starts at VideoReward while fish and map items start at Progression.
    EXPECT_EQ(FishShopItem{}.UnlockType, FishUnlockType::Progression);
    EXPECT_EQ(BladeShopItem{}.UnlockType, BladeUnlockType::VideoReward);
    EXPECT_EQ(MapShopItem{}.UnlockType, MapUnlockType::Progression);

    FishBase base;
    EXPECT_EQ(base.Id, 0);
    EXPECT_EQ(base.Point, 0);
    EXPECT_FALSE(base.IsBoss);
    EXPECT_FALSE(base.FishData.has_value());
    EXPECT_FALSE(base.BladeData.has_value());
}

// Every gameplay constant of a record made by code, as the written JSON shows it.
TEST(DataRecords, GamePlayConfigDefaults) {
    // Names are looked up as JSON keys, so their spelling must match the written text letter for
    // letter. EngergyValue (3) and EnergyValue (0) are two separate keys, as are EnergyShushiValue
    // and SushiValue.
    const std::pair<const char*, double> expected[] = {
        {"CameraSpeed", 24}, {"RotateSpeed", 750}, {"MaxEnergy", 30}, {"MaxBot", 10}, {"SpawnBotInterval", 2},
        {"Fg1Speed", 25}, {"Fg2Speed", 17}, {"EnergyShushiValue", 7}, {"EngergyValue", 3},
        {"EnvergySkillValue", 9}, {"TimeMatch", 120}, {"TimeMatchTuutorial", 30}, {"TotalRevivePerMap", 1},
        {"TimeplayToRevive", 15}, {"TimeoutRevive", 5}, {"TimetoSkipRevive", 3}, {"TimeDeadAnim", 3},
        {"ZoomDeadFactor", 0.7}, {"MaxNumberHeadAnim", 11}, {"SushiValue", 0}, {"EnergyValue", 0},
        {"ScalePerSushi", 0.005}, {"ScalePerKill", 0.01}, {"MaxScale", 3}, {"MaxScaleBoss", 2},
        {"MinScaleSpeed", 0.5}, {"MaxScaleSpeed", 1}, {"StepScaleSpeed", 0.1}, {"ExpandPerKillTimeout", 3},
        {"ExpandPerKillSize", 1.3}, {"DartFloatingTimeout", 4}, {"IntervalDartFloating", 0.5},
        {"DartForwardSpeed", 3}, {"DartForwardTimeout", 3}, {"IntervalInkFloating", 0.75},
        {"InkFloatingTimeout", 4}, {"PreExpandSkill", 0.3}, {"ReviveShieldTimeout", 2},
        {"NumberAlgaesToGainSize", 15}, {"SizeGainAfterEatAlgaes", 0.05}, {"NumberAlgaesToGainSpeed", 15},
        {"SpeedGainAfterEatAlgaes", 0.1}, {"NumberKillToGainSize", 5}, {"SizePercentGainAfterKillEnemies", 0.07},
        {"NumberKillToResetSize", 20}, {"NumberKillToGainShield", 3}, {"TimeoutShieldFromKillEnemies", 4},
        {"TimeoutShieldFromKillBoss", 6}, {"PercentFullManaToActiveSkill", 0.6}, {"SpeedGainWhenFullEnergy", 10},
        {"PercentEnergyCost", 1.1}, {"NumberSushiToActiveGainSpeed", 5}, {"SpeedPercentGainAfterEatSushi", 0.15},
        {"NumberKillToGainShield_2", 5}, {"TimeoutShieldFromKillEnemies_2", 6}, {"ChillyWaveTimeout", 4},
        {"IntervalChillyWaveFloating", 1}, {"ChillyWaveDebuffDuration", 2}, {"ChillyWaveReduceSpeedPercent", 0.3},
        {"IntervalRushSpawnClone", 1}, {"CloneRushSpawnScale", 0.75}, {"CloneRushSpawnAILevel", 5},
    };
    nlohmann::json j = nlohmann::json::parse(ToJsonText(GamePlayConfig{}));
    // Comparing sizes catches a key that is written but has no row above. A new constant therefore
    // needs a row here with its default.
    EXPECT_EQ(j.size(), std::size(expected) + 2);  // plus IsDebug and the kill-point list
    for (const auto& [name, value] : expected) {
        // A missing key has to end the test here, because indexing a non-const JSON object would
        // insert a null and the conversion to double would then throw.
        ASSERT_TRUE(j.contains(name)) << name;
        // The tolerance is only a few units in the last place of a double. A float widened before
        // writing, such as 0.7 turning into 0.699999988, would fail.
        EXPECT_DOUBLE_EQ(j[name].get<double>(), value) << name;
    }
    EXPECT_EQ(j["IsDebug"], false);
    EXPECT_TRUE(j["ListFishLevelUp"].is_array() && j["ListFishLevelUp"].empty());
}

TEST(DataRecords, AddPointAccumulates) {
    FishBase base;
    base.AddPoint(10);
    base.AddPoint(25);
    // A negative amount is subtracted with no special handling: 0 + 10 + 25 - 5 leaves 30.
    base.AddPoint(-5);
    EXPECT_EQ(base.Point, 30);
}

// Gives every field the clone tests look at a value other than its default, so a field that Clone
// drops, or one it copies when it should not, shows up as a difference.
FishData SampleFish() {
    FishData f;
    f.Id = "piranha";
    f.AssetId = "piranhaArt";
    f.UnlockBy = UnlockType::Fragment;
    f.NumberFragment = 12;
    f.MoveSpeed = 5.5f;
    f.RushSpeed = 11;
    f.MaxEnergy = 26;
    f.Skills = std::vector<SkillEnum>{SkillEnum::Gain4sShieldPerKill, SkillEnum::GainSpeedAfterEatSushi};
    // The optional must hold an item before the arrow accesses below may reach into it.
    f.ShopData = FishShopItem{};
    f.ShopData->UnlockType = FishUnlockType::VideoReward;
    f.ShopData->Description = "bites";
    return f;
}

// A clone carries identity, speeds, energy and skills. How the fish is unlocked and sold stays
// behind, so those fields are back at the defaults of a new record even though the source had
// Fragment, 12 and a shop item.
TEST(DataRecords, FishCloneCopiesPlayFieldsOnly) {
    FishData f = SampleFish();
    FishData c = f.Clone();
    EXPECT_EQ(c.Id, "piranha");
    EXPECT_EQ(c.AssetId, "piranhaArt");
    EXPECT_EQ(c.MoveSpeed, 5.5f);
    EXPECT_EQ(c.RushSpeed, 11);
    EXPECT_EQ(c.MaxEnergy, 26);
    // Stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(c.Skills.has_value());
    EXPECT_EQ(*c.Skills, *f.Skills);
    EXPECT_EQ(c.UnlockBy, UnlockType::None);
    EXPECT_EQ(c.NumberFragment, 0);
    EXPECT_FALSE(c.ShopData.has_value());
}

TEST(DataRecords, FishCloneIsIndependent) {
    FishData f = SampleFish();
    FishData c = f.Clone();
    // The clone is changed in three ways: its list grows, a plain field is overwritten and an
    // existing element is replaced. If the two records shared one list, the source would show
    // three skills or a different first one.
    c.AddSkill(SkillEnum::FirstPlayImmortal5s);
    c.MoveSpeed = 99;
    (*c.Skills)[0] = SkillEnum::RushSpawnInk;
    EXPECT_EQ(f.Skills->size(), 2u);
    EXPECT_EQ((*f.Skills)[0], SkillEnum::Gain4sShieldPerKill);
    EXPECT_EQ(f.MoveSpeed, 5.5f);
    EXPECT_FALSE(f.HasSkill(SkillEnum::FirstPlayImmortal5s));
    EXPECT_TRUE(c.HasSkill(SkillEnum::FirstPlayImmortal5s));
}

// No list and an empty list are different states, and Clone must not turn one into the other.
TEST(DataRecords, FishCloneKeepsAbsentAndEmptySkillListsApart) {
    FishData none;
    EXPECT_FALSE(none.Clone().Skills.has_value());
    FishData empty;
    // Puts an empty vector into the optional, so it has a value but no elements.
    empty.Skills.emplace();
    ASSERT_TRUE(empty.Clone().Skills.has_value());
    EXPECT_TRUE(empty.Clone().Skills->empty());
    // Adding to a record without a list makes one.
    none.AddSkill(SkillEnum::FishClonePassive);
    ASSERT_TRUE(none.Skills.has_value());
    EXPECT_EQ(none.Skills->size(), 1u);
}

// Blades keep less than fish do: the unlock kind and the shop item set here must not reach the
// clone.
TEST(DataRecords, BladeCloneCopiesIdAndAssetOnly) {
    BladeData b;
    b.Id = "katana";
    b.AssetId = "katanaArt";
    b.UnlockBy = UnlockType::VideoReward;
    b.ShopData = BladeShopItem{};
    BladeData c = b.Clone();
    EXPECT_EQ(c.Id, "katana");
    EXPECT_EQ(c.AssetId, "katanaArt");
    EXPECT_EQ(c.UnlockBy, UnlockType::None);
    EXPECT_FALSE(c.ShopData.has_value());
    c.Id = "changed";
    EXPECT_EQ(b.Id, "katana");
}

TEST(GamePlayConfig, GetFishPointWalksTheKillTable) {
    GamePlayConfig config;
    // With no steps in the table nothing can match, so any kill count earns 0.
    for (int kills : {0, 1, 5, 11, 100}) EXPECT_EQ(config.GetFishPoint(kills), 0) << "empty table, " << kills;

    // Each step is an upper kill bound, inclusive, and the points paid up to it. Kills 1 to 5 give
    // 10 and 6 to 10 give 30.
    config.ListFishLevelUp = {{5, 10}, {10, 30}};
    struct Case {
        int kills;
        int points;
    };
    // Both sides of each bound are covered: 5 still pays 10 while 6 pays 30, and 10 still pays 30.
    // Past the last bound the result falls to 0 instead of staying at 30.
    const Case cases[] = {{1, 10}, {2, 10}, {5, 10}, {6, 30}, {9, 30}, {10, 30}, {11, 0}, {50, 0}};
    for (const Case& c : cases) EXPECT_EQ(config.GetFishPoint(c.kills), c.points) << c.kills << " kills";
}

TEST(GamePlayConfig, GetFishPointTakesTheFirstMatchingStepInTableOrder) {
    GamePlayConfig config;
    // The lookup neither sorts nor seeks the tightest bound. Three kills already fit under 10, so
    // the first step answers 30 and the step for 5 is never reached. A table must list its bounds
    // in ascending order for the lower steps to count.
    config.ListFishLevelUp = {{10, 30}, {5, 10}};
    EXPECT_EQ(config.GetFishPoint(3), 30);
    EXPECT_EQ(config.GetFishPoint(10), 30);
}

}  // namespace
}  // namespace reef

/*
 * Checks the id lookups, copies and random draw of FishDataConfig against a small hand-built
 * table, so no delivered content is needed. Tables hands out a fresh value each time, which keeps
 * one test's edits away from the next. Two ways out of the table are told apart: a plain lookup
 * gives an optional copy without shop data, while a shop lookup gives a pointer to the table's own
 * record, through which edits stick. A miss gives an empty optional or a null pointer, except for
 * maps, where the first one stands in and an error is logged.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"
#include "data/FishDataConfig.h"
#include "platform/core/Random.h"

namespace reef {
namespace {

using test::LogCapture;

// Gives the record shop data and one skill, so that a copy has something to drop and a list that
// must not be shared with the table.
FishData Fish(std::string id, float speed) {
    FishData f;
    f.Id = id;
    f.AssetId = id + "Art";
    f.MoveSpeed = speed;
    f.Skills = std::vector<SkillEnum>{SkillEnum::Immortal10s};
    f.ShopData = FishShopItem{};
    return f;
}

FishDataConfig Tables() {
    FishDataConfig t;
    t.FishDatas = {Fish("Ryu", 5), Fish("nemo", 5.4f), Fish("nemo", 1)};  // a repeated id: first wins
    t.BossDatas = {Fish("kraken", 4.6f)};
    // "kraken" is a blade here but not a fish, so the lookup cases can expect fish index -1 beside
    // blade index 2.
    for (const char* id : {"Ryu", "nemo", "kraken"}) {
        BladeData b;
        b.Id = id;
        b.AssetId = std::string(id) + "Blade";
        b.ShopData = BladeShopItem{};
        t.BladeDatas.push_back(b);
    }
    // The first map is the one an unknown id falls back to. Its display name differs from its id
    // in the capital letter alone, which the map test uses to show that names don't match.
    t.MapDatas = {MapData{"atlantic", "atl", "Atlantic", "m", "kraken", 70, MapShopItem{}},
                  MapData{"pacific", "pac", "Pacific", "m", "kraken", 60, MapShopItem{}}};
    return t;
}

TEST(FishDataConfig, LookupsFindTheFirstExactMatch) {
    FishDataConfig t = Tables();
    struct Case {
        const char* id;
        int fishIndex;
        int bladeIndex;
    };
    // "ryu" and "Ryu " show that case and a trailing space count, and an empty id finds nothing.
    const Case cases[] = {{"Ryu", 0, 0}, {"nemo", 1, 1}, {"kraken", -1, 2}, {"ryu", -1, -1}, {"", -1, -1},
                          {"Ryu ", -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.GetFishIndexById(c.id), c.fishIndex) << c.id;
        EXPECT_EQ(t.GetBladeIndexById(c.id), c.bladeIndex) << c.id;
        EXPECT_EQ(t.GetFishById(c.id).has_value(), c.fishIndex >= 0) << c.id;
        EXPECT_EQ(t.GetFishShopById(c.id) != nullptr, c.fishIndex >= 0) << c.id;
        EXPECT_EQ(t.GetBladeById(c.id).has_value(), c.bladeIndex >= 0) << c.id;
        EXPECT_EQ(t.GetBladeShopById(c.id) != nullptr, c.bladeIndex >= 0) << c.id;
    }
    // 5.4 belongs to the first "nemo"; the repeated record has speed 1, so a lookup that took the
    // last match would fail here.
    EXPECT_FLOAT_EQ(t.GetFishById("nemo")->MoveSpeed, 5.4f);
    // Comparing addresses shows that the caller gets the table's record itself, not an equal copy.
    EXPECT_EQ(t.GetFishShopById("nemo"), &t.FishDatas[1]);
    EXPECT_TRUE(t.GetBossById("kraken").has_value());
    EXPECT_FALSE(t.GetBossById("Ryu").has_value());  // bosses come from the boss table only
    EXPECT_EQ(t.GetBladeById("kraken")->AssetId, "krakenBlade");
}

TEST(FishDataConfig, CopiesLeaveTheTableAloneAndOwnRecordsChangeIt) {
    FishDataConfig t = Tables();
    std::optional<FishData> copy = t.GetFishById("Ryu");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->ShopData.has_value());  // copies carry no shop data
    copy->MoveSpeed = 42;
    copy->AddSkill(SkillEnum::FirstPlayImmortal5s);
    EXPECT_EQ(t.FishDatas[0].MoveSpeed, 5);
    // AddSkill ran on the copy, so a size still at 1 means the skill list was copied and not
    // shared.
    EXPECT_EQ(t.FishDatas[0].Skills->size(), 1u);

    std::optional<FishData> boss = t.GetBossById("kraken");
    boss->MaxEnergy = 1;
    EXPECT_EQ(t.BossDatas[0].MaxEnergy, 0);

    std::optional<BladeData> blade = t.GetBladeById("Ryu");
    blade->AssetId = "other";
    EXPECT_EQ(t.BladeDatas[0].AssetId, "RyuBlade");

    FishData* own = t.GetFishShopById("Ryu");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->ShopData.has_value());
    own->ShopData->UnlockType = FishUnlockType::Free;
    own->MoveSpeed = 6;
    EXPECT_EQ(t.FishDatas[0].ShopData->UnlockType, FishUnlockType::Free);
    // A copy taken after the edit carries the new speed, because it is made from the table at the
    // time of the call.
    EXPECT_EQ(t.GetFishById("Ryu")->MoveSpeed, 6);

    t.GetBladeShopById("nemo")->AssetId = "changed";
    EXPECT_EQ(t.BladeDatas[1].AssetId, "changed");
}

TEST(FishDataConfig, CopiesWrittenOverAnEarlierRecordEqualFreshCopies) {
    FishDataConfig t = Tables();
    t.FishDatas[1].Skills.reset();  // "nemo" has no skill list at all
    // What a record may hold from the bot it made before: other texts, a skill list or
    // none, shop data and old unlock fields that a fresh copy never carries.
    FishData earlier = Fish("a much longer earlier fish id", 9);
    earlier.ShopData = FishShopItem{};
    earlier.UnlockBy = UnlockType::VideoReward;
    earlier.NumberFragment = 7;
    earlier.MaxEnergy = 99;
    for (const char* id : {"Ryu", "nemo", "missing"}) {
        for (bool engaged : {false, true}) {
            // Each id is tried with an empty target and with one already holding another record,
            // since the call has to fill the first and leave no trace of the old content in the
            // second.
            std::optional<FishData> into;
            if (engaged) into = earlier;
            t.CopyFishById(id, into);
            const std::optional<FishData> fresh = t.GetFishById(id);
            ASSERT_EQ(into.has_value(), fresh.has_value()) << id;
            // Both sides are known to be empty at this point ("missing"), so there are no members
            // to compare.
            if (!fresh) continue;
            EXPECT_EQ(into->Id, fresh->Id);
            EXPECT_EQ(into->AssetId, fresh->AssetId);
            EXPECT_EQ(into->MoveSpeed, fresh->MoveSpeed);
            EXPECT_EQ(into->MaxEnergy, fresh->MaxEnergy);
            // For "nemo" the fresh copy has no list at all, so the earlier record's skill has to
            // be cleared, not just overwritten.
            EXPECT_EQ(into->Skills, fresh->Skills) << id;
            EXPECT_EQ(into->UnlockBy, fresh->UnlockBy);
            EXPECT_EQ(into->NumberFragment, fresh->NumberFragment);
            EXPECT_FALSE(into->ShopData.has_value());
        }
    }
    // Starts as a straight copy of a table row, shop data included, so that losing the shop data
    // can be seen.
    std::optional<BladeData> blade = t.BladeDatas[2];
    t.CopyBladeById("Ryu", blade);
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->AssetId, "RyuBlade");
    EXPECT_FALSE(blade->ShopData.has_value());
    // A miss empties the target; a caller who reuses the optional must not expect the earlier
    // blade to remain.
    t.CopyBladeById("missing", blade);
    EXPECT_FALSE(blade.has_value());
}

TEST(FishDataConfig, UnknownMapFallsBackToTheFirstOceanAndLogs) {
    FishDataConfig t = Tables();
    {
        // The inner scope ends this capture before the misses are tried, so the two phases keep
        // separate logs.
        LogCapture log;
        EXPECT_EQ(t.GetMapById("pacific"), &t.MapDatas[1]);
        EXPECT_TRUE(log.lines.empty());
    }
    LogCapture log;
    EXPECT_EQ(t.GetMapById("mars"), &t.MapDatas[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Didn't found this map, id: mars"));
    // The result is the map of that name, but by way of the fallback to the first one; the error
    // line is what proves the id was not matched.
    EXPECT_EQ(t.GetMapById("Atlantic"), &t.MapDatas[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Didn't found this map, id: Atlantic"));
}

TEST(FishDataConfig, EmptyTablesGiveNothingInsteadOfCrashing) {
    FishDataConfig t;
    LogCapture log;
    // With no first map to fall back to, the result is null, and the miss is still logged.
    EXPECT_EQ(t.GetMapById("atlantic"), nullptr);
    EXPECT_TRUE(log.ContainsPart("Didn't found this map, id: atlantic"));
    EXPECT_FALSE(t.RandomBlade().has_value());
    EXPECT_FALSE(t.GetFishById("Ryu").has_value());
}

TEST(FishDataConfig, RandomBladeDrawsCopiesOfEveryBlade) {
    FishDataConfig t = Tables();
    // A fixed seed keeps the draws repeatable. With three blades, 200 even draws would miss a
    // given one with a chance of (2/3)^200, about 6e-36.
    Random random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::optional<BladeData> b = t.RandomBlade(random);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->ShopData.has_value());
        seen.insert(b->Id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Ryu", "nemo", "kraken"}));
}

}  // namespace
}  // namespace reef

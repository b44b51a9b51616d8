// What the shipped tables promise the rest of the game beyond the hard limits the
// content check enforces: enough variety, every skill in play, the named species.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "data/ContentFiles.h"
#include "data/DataJson.h"

namespace reef {
namespace {

// Reads one delivered table with unknown members reported, and expects no problems. On a failure
// it still returns the table, at its defaults or partly filled, so the calling test continues and
// may show further failures that follow from the first.
template <class Table>
Table Load(const char* resource) {
    Table table;
    std::vector<std::string> problems;
    std::optional<std::string> text = ContentFiles::ReadText(resource, REEF_SOURCE_CONTENT_DIR);
    // ASSERT cannot be used in a function that returns a value, hence EXPECT here and a separate
    // test of the optional before it is dereferenced.
    EXPECT_TRUE(text) << resource;
    if (text) EXPECT_TRUE(FromJsonText(*text, table, JsonReadContext{resource, &problems, true, false}));
    EXPECT_TRUE(problems.empty()) << resource << ": " << (problems.empty() ? "" : problems[0]);
    return table;
}

TEST(DeliveredContent, FishSpeciesAreVariedAndCoverEverySkill) {
    auto fish = Load<FishDataConfig>("configs/fishdataconfig");
    EXPECT_GE(fish.FishDatas.size(), 12u);
    for (const char* id : {"Ryu", "Iron", "Sanata", "Wobbo", "nemo", "piranha", "gold", "puffer"})
        EXPECT_NE(fish.GetFishShopById(id), nullptr) << id;

    std::set<SkillEnum> used;
    // Holds pairs of move and rush speed. Two species count as different when either number
    // differs, and at least 8 distinct pairs are required below.
    std::set<std::pair<float, float>> speeds;
    for (const std::vector<FishData>* table : {&fish.FishDatas, &fish.BossDatas})
        for (const FishData& f : *table) {
            if (f.Skills) used.insert(f.Skills->begin(), f.Skills->end());
        }
    // The boss clone is a single record outside both tables, so its skills have to be added
    // separately.
    if (fish.CloneSmallBoss.Skills) used.insert(fish.CloneSmallBoss.Skills->begin(), fish.CloneSmallBoss.Skills->end());
    for (const FishData& f : fish.FishDatas) {
        speeds.insert({f.MoveSpeed, f.RushSpeed});
        // ASSERT, because the next line dereferences ShopData.
        ASSERT_TRUE(f.ShopData) << f.Id;
        EXPECT_FALSE(f.ShopData->Description.empty()) << f.Id;
        // A fish with a MoveSpeed of 6 needs a RushSpeed above 9.
        EXPECT_GT(f.RushSpeed, f.MoveSpeed * 1.5f) << f.Id << ": a rush should feel like one";
        EXPECT_TRUE(f.Skills && !f.Skills->empty()) << f.Id << " has no passive skill";
    }
    // Walks the skill numbers 0 to 23, each of which must be used by some fish, boss or the clone.
    // A new skill past 23 needs a higher bound here to be covered.
    for (int v = 0; v <= 23; ++v) EXPECT_TRUE(used.count(static_cast<SkillEnum>(v))) << ToName(static_cast<SkillEnum>(v));
    // Its number is 100, outside the loop above, and no table may carry it.
    EXPECT_FALSE(used.count(SkillEnum::FirstPlayImmortal5s));
    EXPECT_GE(speeds.size(), 8u) << "species should not all move alike";
    // The progression ladder's named fish are earned, not free.
    for (const char* id : {"nemo", "piranha", "gold", "puffer"})
        EXPECT_EQ(fish.GetFishShopById(id)->ShopData->UnlockType, FishUnlockType::Progression) << id;
}

// The kill-counting skills share one counter on the fish, so a species with two of them
// would see the one with the higher count never fire.
TEST(DeliveredContent, NoSpeciesCarriesTwoKillCountingSkills) {
    auto fish = Load<FishDataConfig>("configs/fishdataconfig");
    const SkillEnum counting[] = {SkillEnum::GainSizeAfterKillEnemies, SkillEnum::ResetSizeAfterKillEnemies,
                                  SkillEnum::GainShieldAfterKillEnemies, SkillEnum::GainShieldAfterKillEnemies_2};
    for (const std::vector<FishData>* table : {&fish.FishDatas, &fish.BossDatas})
        for (const FishData& f : *table) {
            int n = 0;
            // HasSkill adds 1 for each listed skill the fish carries, so n is the number of skills
            // competing for the counter. A new skill that uses this counter belongs in the list
            // above.
            for (SkillEnum s : counting) n += f.HasSkill(s);
            EXPECT_LE(n, 1) << f.Id;
        }
}

TEST(DeliveredContent, BladesOceansAndBosses) {
    auto fish = Load<FishDataConfig>("configs/fishdataconfig");
    auto assets = Load<FishAssetsConfig>("configs/fishassetsconfig");
    // Species and blades are tied by equal ids. The lookup gives an index, so 0 or more means that
    // the blade was found.
    for (const FishData& f : fish.FishDatas) EXPECT_GE(fish.GetBladeIndexById(f.Id), 0) << f.Id;
    for (const FishData& b : fish.BossDatas) EXPECT_GE(fish.GetBladeIndexById(b.Id), 0) << b.Id;
    EXPECT_GT(fish.BladeDatas.size(), fish.FishDatas.size() + fish.BossDatas.size()) << "extra shop blades";
    bool progressionBlade = false;
    for (const BladeData& b : fish.BladeDatas) {
        // ShopData is tested first, since a blade may have none.
        progressionBlade = progressionBlade || (b.ShopData && b.ShopData->UnlockType == BladeUnlockType::Progression);
        // The look is found by the blade's AssetId, which may differ from its Id.
        const BladeAsset* look = assets.FindBladeAssetById(b.AssetId);
        ASSERT_NE(look, nullptr) << b.Id;
        // A set drops equal names, so a size of 3 means that the three levels each have a look of
        // their own.
        EXPECT_EQ(std::set<std::string>({look->Lv1.name, look->Lv2.name, look->Lv3.name}).size(), 3u) << b.Id;
    }
    EXPECT_TRUE(progressionBlade) << "the ladder's blade steps need progression blades";

    EXPECT_GE(fish.MapDatas.size(), 3u);
    EXPECT_NE(fish.GetMapById("atlantic"), nullptr);
    // The position matters here as well as the id: the first ocean must be this one, and it must
    // be free.
    EXPECT_EQ(fish.MapDatas[0].Id, "atlantic");
    EXPECT_EQ(fish.MapDatas[0].ShopData->UnlockType, MapUnlockType::Free);
    std::set<std::string> bosses;
    for (const MapData& m : fish.MapDatas) {
        EXPECT_FALSE(m.Title.empty()) << m.Id;
        EXPECT_FALSE(m.Message.empty()) << m.Id;
        EXPECT_TRUE(fish.GetBossById(m.BossId)) << m.Id;
        bosses.insert(m.BossId);
    }
    // Two oceans sharing a boss would make the set smaller than the table.
    EXPECT_EQ(bosses.size(), fish.MapDatas.size()) << "each ocean has a boss of its own";
    for (const FishData& b : fish.BossDatas) EXPECT_TRUE(b.HasSkill(SkillEnum::RushSpawnClone)) << b.Id;
    EXPECT_TRUE(fish.CloneSmallBoss.HasSkill(SkillEnum::FishClonePassive));
}

TEST(DeliveredContent, BotLevelsRunFromHarmlessToSharp) {
    auto levels = Load<BotLevelConfig>("configs/botlevelconfig");
    // ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_GE(levels.BotLevels.size(), 12u);
    EXPECT_GE(levels.BossLevels.size(), 3u);
    const BotLevelBase& first = levels.BotLevels.front();
    const BotLevelBase& last = levels.BotLevels.back();
    EXPECT_FALSE(first.CanActiveRush);
    EXPECT_TRUE(last.CanActiveRush);
    // Compares each level with the one before it, so it starts at 1. Equal neighbours are allowed:
    // levels may stay the same but must not become easier in these three values.
    for (size_t i = 1; i < levels.BotLevels.size(); ++i) {
        const BotLevelBase& a = levels.BotLevels[i - 1];
        const BotLevelBase& b = levels.BotLevels[i];
        EXPECT_LE(b.IntervalScan, a.IntervalScan) << b.Level << " scans less often than " << a.Level;
        EXPECT_GE(b.Range, a.Range) << b.Level;
        EXPECT_LE(b.IntervalMax, a.IntervalMax) << b.Level;
    }
    std::set<std::string> labels;
    for (const BotLevelBase& l : levels.BotLevels) labels.insert(l.Level);
    // Repeated labels collapse in the set, so equal sizes mean that each level has its own label.
    EXPECT_EQ(labels.size(), levels.BotLevels.size());
    int firstMatch = 0;
    // Each comparison adds 1 when true, which counts the species with Session 0.
    for (const BotAppearInfo& a : levels.BotAppears) firstMatch += a.Session == 0;
    EXPECT_GE(firstMatch, 4) << "several species from the first match";
}

TEST(DeliveredContent, NamesAndFlagsCoverTheWorld) {
    auto names = Load<BotNameConfig>("configs/botnameconfig");
    auto flags = Load<FlagAssetConfig>("configs/flagassetconfig");
    EXPECT_GE(names.BotNameList.size(), 20u);
    EXPECT_NE(names.FindCountry("us"), nullptr);
    EXPECT_GE(names.BossNameList.size(), 6u);
    for (const BotName& list : names.BotNameList) {
        EXPECT_EQ(list.Country.size(), 2u) << list.Country;
        // Counts distinct names, so repeating a name does not help a short list.
        EXPECT_GE(std::set<std::string>(list.NameList.begin(), list.NameList.end()).size(), 12u) << list.Country;
        std::string code = list.Country;
        // Name lists use lower-case codes and flags upper-case ones, so "us" is looked up as "US".
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values.
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(flags.GetSpriteByCountryCode(code, ""), nullptr) << code;
    }
    // Codes the language guess can produce: real ones have flags, odd ones fall back.
    const FlagSprite* us = flags.GetSpriteByCountryCode("US", "");
    // Without this stop a null us would equal a null result in the fallback loop below, and that
    // loop would pass without proving anything.
    ASSERT_NE(us, nullptr);
    for (const char* code : {"BJ", "HK", "ZA", "BY", "EE", "IL", "IS", "UA", "SA"}) {
        const FlagSprite* f = flags.GetSpriteByCountryCode(code, "US");
        ASSERT_NE(f, nullptr) << code;
        // With "US" as the fallback, a code without a flag would still give a result. Only the
        // name shows that the flag belongs to the code asked for.
        EXPECT_EQ(f->name, code);
    }
    for (const char* code : {"FU", "JR", "SP", "us", ""}) EXPECT_EQ(flags.GetSpriteByCountryCode(code, "US"), us) << code;
}

TEST(DeliveredContent, KillPointsGrowWithTheStreak) {
    auto gamePlay = Load<GamePlayConfig>("configs/gameplayconfig");
    ASSERT_FALSE(gamePlay.ListFishLevelUp.empty());
    int previous = 0;
    // Walks streaks of 1 to 60 kills. Equal points from one kill to the next are allowed, but a
    // drop or a value of 0 is not.
    for (int kills = 1; kills <= 60; ++kills) {
        int points = gamePlay.GetFishPoint(kills);
        EXPECT_GE(points, previous) << kills;
        EXPECT_GT(points, 0) << kills;
        previous = points;
    }
}

}  // namespace
}  // namespace reef

/*
 * Checks lookups in the flag and fish asset tables, which return a pointer to the first entry
 * whose id matches exactly, or null. Flags add a second step: if the code is not found, the
 * fallback code is tried. Results are compared by address, because an equal name would not show
 * which of two duplicate entries was returned.
 */
#include <gtest/gtest.h>

#include "data/FishAssetsConfig.h"
#include "data/FlagAssetConfig.h"

namespace reef {
namespace {

FlagAssetConfig Flags(std::initializer_list<const char*> names) {
    FlagAssetConfig flags;
    // Every flag gets the same content apart from its name, so only the position tells duplicates
    // apart.
    for (const char* n : names) flags.FlagSprites.push_back(FlagSprite{n, false, {"#FFFFFF"}, {}});
    return flags;
}

TEST(FlagAssetConfig, LooksUpExactCodesThenTheDefault) {
    // US stands at positions 1 and 3; the cases below expect 1, the first.
    FlagAssetConfig flags = Flags({"VN", "US", "JP", "US"});
    struct Case {
        const char* code;
        const char* fallback;
        int index;  // -1: none
    };
    // For example ZZ with fallback JP misses, then finds JP at position 2. An exact hit ignores
    // the fallback: US with JP gives 1.
    const Case cases[] = {
        {"JP", "US", 2}, {"VN", "US", 0}, {"US", "JP", 1},
        {"us", "US", 1},   // lower case finds nothing and falls back
        {"", "US", 1},     // empty code falls back
        {"ZZ", "US", 1}, {"ZZ", "JP", 2},
        {"ZZ", "XX", -1},  // neither exists
        {"ZZ", "", -1},
    };
    for (const Case& c : cases) {
        const FlagSprite* found = flags.GetSpriteByCountryCode(c.code, c.fallback);
        // The vector is not changed inside the loop, so addresses into it stay valid for the
        // comparison.
        const FlagSprite* expected = c.index < 0 ? nullptr : &flags.FlagSprites[c.index];
        EXPECT_EQ(found, expected) << c.code << " / " << c.fallback;
    }
    EXPECT_EQ(FlagAssetConfig{}.GetSpriteByCountryCode("US", "US"), nullptr);
}

TEST(FishAssetsConfig, FindsTheFirstEntryOfEachTable) {
    FishAssetsConfig a;
    a.FishAssets = {FishAsset{"nemo", "Nemo", {"nemoBody"}, {"nemoHead"}, "i", "c", "b"},
                    FishAsset{"nemo", "Second", {}, {}, "", "", ""}};
    a.BossAssets = {FishAsset{"kraken", "Kraken", {"krakenBody"}, {"krakenHead"}, "", "", ""}};
    // Uses the same id as a fish; each table is searched on its own, so the two do not clash.
    a.BladeAssets = {BladeAsset{"nemo", "Stripes", {"nemo_1"}, {"nemo_2"}, {"nemo_3"}, "img"}};
    a.MapAssets = {MapAsset{"atlantic", "cover", {"atlanticEnvironment"}, "img"}};

    ASSERT_NE(a.FindFishAssetById("nemo"), nullptr);
    EXPECT_EQ(a.FindFishAssetById("nemo")->DisplayName, "Nemo");
    EXPECT_EQ(a.FindFishAssetById("kraken"), nullptr);  // bosses are a table of their own
    EXPECT_EQ(a.FindBossAssetById("kraken"), &a.BossAssets[0]);
    EXPECT_EQ(a.FindBossAssetById("nemo"), nullptr);
    EXPECT_EQ(a.FindBladeAssetById("nemo")->Lv3.name, "nemo_3");
    // Ids are case-sensitive, as flag codes are.
    EXPECT_EQ(a.FindBladeAssetById("Nemo"), nullptr);
    EXPECT_EQ(a.FindMapAssetById("atlantic")->EnvTemplate.name, "atlanticEnvironment");
    EXPECT_EQ(a.FindMapAssetById(""), nullptr);
}

}  // namespace
}  // namespace reef

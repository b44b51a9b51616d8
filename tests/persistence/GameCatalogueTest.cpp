#include <gtest/gtest.h>

#include "PersistenceFixture.h"
#include "data/GameConfigManager.h"
#include "platform/system/Resources.h"

namespace reef {
namespace {

using GameCatalogueTest = testing::PersistenceTest;

const CatalogueItem* FindItem(const std::vector<CatalogueItem>& items, const std::string& id) {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// The catalogue made from the delivered tables keeps table order and reads the unlock
// kinds the way the ladder and the old-data conversion need them.
TEST_F(GameCatalogueTest, MadeFromTheDeliveredTables) {
    GameConfigManager* config = GameConfigManager::Instance();
    ASSERT_TRUE(config->deliveredTablesLoaded());
    GameCatalogue c = GameCatalogue::FromTables(config->FishDataConfig, config->GamePlayConfig);
    const auto& tables = config->FishDataConfig;
    ASSERT_EQ(c.fishes.size(), tables.FishDatas.size());
    ASSERT_EQ(c.blades.size(), tables.BladeDatas.size());
    ASSERT_EQ(c.maps.size(), tables.MapDatas.size());
    for (size_t i = 0; i < c.fishes.size(); ++i) {
        const FishData& f = tables.FishDatas[i];
        EXPECT_EQ(c.fishes[i].id, f.Id);
        EXPECT_EQ(c.fishes[i].progression, f.ShopData && f.ShopData->UnlockType == FishUnlockType::Progression) << f.Id;
        EXPECT_EQ(c.fishes[i].unlockBy, static_cast<int>(f.UnlockBy)) << f.Id;
        EXPECT_EQ(c.fishes[i].numberFragment, f.NumberFragment) << f.Id;
    }
    for (size_t i = 0; i < c.blades.size(); ++i) {
        const BladeData& b = tables.BladeDatas[i];
        EXPECT_EQ(c.blades[i].progression, b.ShopData && b.ShopData->UnlockType == BladeUnlockType::Progression) << b.Id;
    }
    for (size_t i = 0; i < c.maps.size(); ++i) {
        const MapData& m = tables.MapDatas[i];
        bool ladder = m.ShopData && m.ShopData->UnlockType != MapUnlockType::Free;
        EXPECT_EQ(c.maps[i].progression, ladder) << m.Id;
    }
    EXPECT_FLOAT_EQ(c.minScaleSpeed, config->GamePlayConfig.MinScaleSpeed);
    EXPECT_FLOAT_EQ(c.maxScaleSpeed, config->GamePlayConfig.MaxScaleSpeed);
}

// The game's ladder over the game's tables: thirty steps in, every step names an item
// of its tables that is still to earn, and the first steps name the ladder's own ids.
TEST_F(GameCatalogueTest, WithoutOneOfItsOwnItFollowsTheLiveTables) {
    GameCatalogue::ClearCurrent();
    EXPECT_TRUE(GameCatalogue::Current().fishes.empty());  // no configuration manager yet: none is made
    GameConfigManager* config = GameConfigManager::Instance();
    GameCatalogue c = GameCatalogue::Current();
    ASSERT_FALSE(c.fishes.empty());
    EXPECT_EQ(c.fishes.front().id, config->FishDataConfig.FishDatas.front().Id);
    // An edit to the tables (the developer editor's overrides) shows at once.
    config->FishDataConfig.FishDatas.front().Id = "renamed";
    EXPECT_EQ(GameCatalogue::Current().fishes.front().id, "renamed");
    EXPECT_EQ(UserData().FishIdSelected, "renamed");
}

TEST_F(GameCatalogueTest, TheGamesLadderRunsOverTheGamesTables) {
    GameCatalogue::ClearCurrent();
    GameConfigManager* config = GameConfigManager::Instance();
    ProgressionMapManager::SetResourceLoader([](const std::string& path) { return Resources::LoadText(path); });
    UserData& record = Record();
    EXPECT_EQ(record.FishIdSelected, config->FishDataConfig.FishDatas.front().Id);
    EXPECT_EQ(record.MapIdSelected, config->FishDataConfig.MapDatas.front().Id);
    ProgressionMapManager* ladder = ProgressionMapManager::Instance();
    ladder->Init();
    ASSERT_TRUE(ladder->progressMap.has_value());
    const GameCatalogue c = GameCatalogue::Current();
    const size_t ordered = ladder->progressMap->ListProgressUnlockInOrder.size();
    int totalHeads = 0;
    for (int step = 0; step < 30 && !ladder->isFinishProgressMap; ++step) {
        const std::string& type = record.CurrentTypeProgression;
        const auto& items = type == "Hero" ? c.fishes : type == "Glove" ? c.blades : c.maps;
        const CatalogueItem* item = FindItem(items, record.CurrentIDProgression);
        ASSERT_NE(item, nullptr) << "step " << step << ": " << record.CurrentIDProgression << " (" << type << ")";
        if (static_cast<size_t>(step) < ordered && ladder->progressMap->ListProgressUnlockInOrder[step].hasId())
            EXPECT_EQ(record.CurrentIDProgression, ladder->progressMap->ListProgressUnlockInOrder[step].id) << step;
        EXPECT_GT(record.TargetFragmentProgression, 0) << step;
        totalHeads += record.TargetFragmentProgression;
        Users().AddFragmentToProgress(record.TargetFragmentProgression);
        ladder->RefreshProgressStatus(true);
    }
    EXPECT_GT(totalHeads, 0);
    EXPECT_TRUE(record.IsActiveMapOcean);  // the ladder opens the oceans along the way
}

}  // namespace
}  // namespace reef

/*
 * Flattens the fish, blade and map tables into lists that share one row shape, and decides which
 * catalogue a caller gets. A catalogue placed in the slot wins; otherwise Current builds a new one
 * from the configuration manager's tables on each call, so a caller holds a snapshot and must ask
 * again to see later edits.
 */
#include "persistence/GameCatalogue.h"

#include <optional>

#include "data/FishDataConfig.h"
#include "data/GameConfigManager.h"
#include "data/GamePlayConfig.h"

namespace reef {

namespace {
std::optional<GameCatalogue>& Slot() {
    static std::optional<GameCatalogue> catalogue;
    return catalogue;
}
}  // namespace

// CatalogueItem keeps the unlock kind as a plain int, so these two checks tie the enum's numbers
// to the header's constants. Renumbering the enum then stops the build instead of silently
// swapping the kinds.
static_assert(static_cast<int>(UnlockType::VideoReward) == GameCatalogue::kUnlockByVideoReward);
static_assert(static_cast<int>(UnlockType::Fragment) == GameCatalogue::kUnlockByFragment);

GameCatalogue GameCatalogue::FromTables(const FishDataConfig& fishData, const GamePlayConfig& gamePlay) {
    GameCatalogue c;
    // An item without shop data counts as not earned by progression; the null test has to stand
    // before UnlockType is read.
    for (const FishData& f : fishData.FishDatas)
        c.fishes.push_back({f.Id, f.ShopData && f.ShopData->UnlockType == FishUnlockType::Progression,
                            static_cast<int>(f.UnlockBy), f.NumberFragment});
    for (const BladeData& b : fishData.BladeDatas)
        c.blades.push_back({b.Id, b.ShopData && b.ShopData->UnlockType == BladeUnlockType::Progression,
                            static_cast<int>(b.UnlockBy), 0});
    // Maps get 0 for the unlock kind, which matches neither kUnlockByVideoReward (1) nor
    // kUnlockByFragment (2).
    for (const MapData& m : fishData.MapDatas)
        c.maps.push_back({m.Id,
                          m.ShopData && (m.ShopData->UnlockType == MapUnlockType::Progression ||
                                         m.ShopData->UnlockType == MapUnlockType::ProgressionSkipReward),
                          0, 0});
    c.minScaleSpeed = gamePlay.MinScaleSpeed;
    c.stepScaleSpeed = gamePlay.StepScaleSpeed;
    c.maxScaleSpeed = gamePlay.MaxScaleSpeed;
    return c;
}

GameCatalogue GameCatalogue::Current() {
    if (Slot()) return *Slot();
    GameConfigManager* config = GameConfigManager::GetInstance(false);
    if (!config)
        if (Engine* engine = Engine::TryCurrent()) config = engine->FindObjectOfType<GameConfigManager>(true);
    // The empty result still has usable speed numbers from the field defaults: minimum 1, step 0,
    // maximum 1.
    if (!config) return {};
    return FromTables(config->FishDataConfig, config->GamePlayConfig);
}

void GameCatalogue::SetCurrent(GameCatalogue catalogue) { Slot() = std::move(catalogue); }
void GameCatalogue::ClearCurrent() { Slot().reset(); }

}  // namespace reef

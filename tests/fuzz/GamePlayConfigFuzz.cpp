// configs/gameplayconfig.json: the gameplay constants, then what the game derives from
// them (the kill points of a level-up ladder, the speed scale of a player level, the
// catalogue the user record is made from).
#include "TableFuzz.h"
#include "data/FishDataConfig.h"
#include "data/GamePlayConfig.h"
#include "persistence/GameCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<GamePlayConfig> config = fuzz::ReadTable<GamePlayConfig>(fuzz::Text(data, size));
    if (!config) return 0;
    for (int32_t kills : {-1, 0, 1, 5, 100, 1 << 30}) (void)config->GetFishPoint(kills);
    for (int level : {0, 1, 50, 1 << 20})
        (void)ScaleSpeedForLevel(config->MinScaleSpeed, config->StepScaleSpeed, config->MaxScaleSpeed, level);
    GameCatalogue catalogue = GameCatalogue::FromTables(FishDataConfig{}, *config);
    (void)catalogue;
    return 0;
}

// What the user record and the progression ladder need from the game's tables: the
// fish, blades and maps in table order with their unlock kinds, and the speed-scale
// constants. Read from the live configuration tables, so edits to them show at once;
// tests and tools may set a catalogue of their own instead.
#pragma once

#include <string>
#include <vector>

namespace reef {

struct FishDataConfig;
struct GamePlayConfig;

struct CatalogueItem {
    std::string id;
    // Earned on the progression ladder: a fish or blade whose shop unlock type is
    // Progression, a map whose type is Progression or ProgressionSkipReward.
    bool progression = false;
    // How earlier versions unlocked it (FishBase.UnlockBy): 1 = video reward, 2 = fragments.
    int unlockBy = 0;
    int numberFragment = 0;
};

struct GameCatalogue {
    static constexpr int kUnlockByVideoReward = 1;
    static constexpr int kUnlockByFragment = 2;

    std::vector<CatalogueItem> fishes, blades, maps;
    float minScaleSpeed = 1, stepScaleSpeed = 0, maxScaleSpeed = 1;

    // From the game's configuration tables, in table order.
    static GameCatalogue FromTables(const FishDataConfig& fishData, const GamePlayConfig& gamePlay);

    // The catalogue set with SetCurrent, else the one of the running configuration
    // manager's tables (none is created for it), else an empty one.
    static GameCatalogue Current();
    static void SetCurrent(GameCatalogue catalogue);
    // Back to the configuration manager's tables.
    static void ClearCurrent();
};

}  // namespace reef

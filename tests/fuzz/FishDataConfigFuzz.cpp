// configs/fishdataconfig.json: the fish, boss, blade and ocean tables, then their
// lookups, clones, random draws and the catalogue the user record is made from.
#include "TableFuzz.h"
#include "data/FishDataConfig.h"
#include "data/GamePlayConfig.h"
#include "persistence/GameCatalogue.h"
#include "platform/core/Random.h"

// Parses the input into one table and stops early when none comes out. The table's own ids, with
// three fixed ones ahead of them, then drive the lookups, and each answer is compared with the
// vectors it came from. Blade draws and the catalogue are checked last, against the same table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::optional<FishDataConfig> table = fuzz::ReadTable<FishDataConfig>(fuzz::Text(data, size));
    if (!table) return 0;
    // Seeded from the input alone, so running an input again starts its draws from the same seed.
    Random random(size);
    std::vector<std::string> ids = {"", "Ryu", "atlantic"};
    for (const FishData& f : table->FishDatas) ids.push_back(f.Id);
    for (const FishData& f : table->BossDatas) ids.push_back(f.Id);
    for (const BladeData& b : table->BladeDatas) ids.push_back(b.Id);
    for (const MapData& m : table->MapDatas) ids.push_back(m.Id), ids.push_back(m.BossId);
    // Bounds the lookup work: with 70 fish, the three fixed ids and the first 61 fish are tried,
    // and no boss, blade or map id.
    if (ids.size() > 64) ids.resize(64);
    for (const std::string& id : ids) {
        if (auto fish = table->GetFishById(id)) {
            FUZZ_CHECK(fish->Id == id);
            (void)fish->HasSkill(SkillEnum::Immortal10s);
            fish->AddSkill(SkillEnum::Immortal10s);
            FUZZ_CHECK(fish->HasSkill(SkillEnum::Immortal10s));
        }
        if (auto boss = table->GetBossById(id)) FUZZ_CHECK(boss->Id == id);
        if (auto blade = table->GetBladeById(id)) FUZZ_CHECK(blade->Id == id);
        int fi = table->GetFishIndexById(id);
        FUZZ_CHECK(fi < 0 || table->FishDatas[static_cast<size_t>(fi)].Id == id);
        int bi = table->GetBladeIndexById(id);
        FUZZ_CHECK(bi < 0 || table->BladeDatas[static_cast<size_t>(bi)].Id == id);
        const MapData* map = table->GetMapById(id);
        // An unknown id must still give some map, so null is right only when the table has none.
        FUZZ_CHECK((map == nullptr) == table->MapDatas.empty());
    }
    for (int i = 0; i < 4; ++i) {
        std::optional<BladeData> blade = table->RandomBlade(random);
        FUZZ_CHECK(blade.has_value() != table->BladeDatas.empty());
    }
    GameCatalogue catalogue = GameCatalogue::FromTables(*table, GamePlayConfig{});
    FUZZ_CHECK(catalogue.fishes.size() == table->FishDatas.size());
    return 0;
}

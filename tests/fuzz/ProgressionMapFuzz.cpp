// configs/progressionmap.json, the progression ladder (ProgressionMap::Parse): its
// steps, then the ladder owner walking it for a new player, for one who owns the
// ladder's named items already (so those steps are swapped for substitutes) and for one
// who has passed every fish and blade.
#include <climits>

#include "PlayerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    std::string error;
    std::optional<ProgressionMap> map = ProgressionMap::Parse(text, &error);
    if (!map) {
        FUZZ_CHECK(!error.empty());
    } else {
        const size_t ordered = map->ListProgressUnlockInOrder.size(), loop = map->ListProgressLoop.size();
        for (int i : {-1, 0, 1, 2, static_cast<int>(ordered), static_cast<int>(ordered + loop) + 1, INT_MAX}) {
            const ProgressUnlockItem* step = map->Step(i);
            if (i < 0) FUZZ_CHECK(step == nullptr);
            else if (static_cast<size_t>(i) < ordered) FUZZ_CHECK(step == &map->ListProgressUnlockInOrder[static_cast<size_t>(i)]);
            else FUZZ_CHECK((step != nullptr) == (loop > 0));
        }
    }

    {
        fuzz::Player newcomer;
        newcomer.ladder().InitFromText(text);
        newcomer.FinishSteps(12);
    }
    // A player who got the ladder's named items elsewhere (the shop, a video): each such
    // step is swapped for the first catalogue item still to earn, with the extra heads.
    {
        fuzz::Player owner;
        UserDataService& users = owner.users();
        if (map)
            for (const auto* list : {&map->ListProgressUnlockInOrder, &map->ListProgressLoop})
                for (const ProgressUnlockItem& s : *list) {
                    if (!s.hasId()) continue;
                    if (s.type == ProgressUnlockItem::Fish) users.UnlockFish(s.id);
                    else if (s.type == ProgressUnlockItem::Blade) users.UnlockBlade(s.id);
                    else users.UnlockMap(s.id);
                }
        owner.ladder().InitFromText(text);
        owner.FinishSteps(6);
    }
    // A player who has passed every fish and blade of the catalogue: only oceans are left.
    {
        fuzz::Player collector;
        UserDataService& users = collector.users();
        for (const CatalogueItem& f : GameCatalogue::Current().fishes) users.PassProgressFish(f.id);
        for (const CatalogueItem& b : GameCatalogue::Current().blades) users.PassProgressBlade(b.id);
        collector.ladder().InitFromText(text);
        collector.FinishSteps(6);
    }
    return 0;
}

/*
 * Finds rows of the content tables by id and hands them out in two ways: as copies that a match
 * may alter, or as pointers to the table's own rows. All lookups rest on IndexById, so they agree
 * on which row wins when an id occurs twice. The pointers stay valid only while the table's vector
 * is not resized or replaced.
 */
#include "data/FishDataConfig.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace reef {

namespace {

template <typename Record>
int IndexById(const std::vector<Record>& table, std::string_view id) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Id == id) return static_cast<int>(i);
    return -1;
}

// An unknown id empties the target, so a reused record never keeps the row of its previous use.
template <typename Row>
void CopyRow(const std::vector<Row>& rows, std::string_view id, std::optional<Row>& into) {
    const int i = IndexById(rows, id);
    if (i < 0) {
        into.reset();
        return;
    }
    // Only an empty target is constructed anew; a filled one is overwritten in place to keep its
    // strings' and lists' storage.
    if (!into) into.emplace();
    rows[static_cast<size_t>(i)].CloneInto(*into);
}

// Draws come from the running engine's generator when there is one, and from the shared generator
// otherwise, so blades can be drawn without an engine.
Random& GameRandom() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->random() : Random::Shared();
}

}  // namespace

std::optional<FishData> FishDataConfig::GetFishById(std::string_view id) const {
    int i = IndexById(FishDatas, id);
    if (i < 0) return std::nullopt;
    return FishDatas[i].Clone();
}

std::optional<FishData> FishDataConfig::GetBossById(std::string_view id) const {
    int i = IndexById(BossDatas, id);
    if (i < 0) return std::nullopt;
    return BossDatas[i].Clone();
}

std::optional<BladeData> FishDataConfig::GetBladeById(std::string_view id) const {
    int i = IndexById(BladeDatas, id);
    if (i < 0) return std::nullopt;
    return BladeDatas[i].Clone();
}

void FishDataConfig::CopyFishById(std::string_view id, std::optional<FishData>& into) const { CopyRow(FishDatas, id, into); }
void FishDataConfig::CopyBladeById(std::string_view id, std::optional<BladeData>& into) const { CopyRow(BladeDatas, id, into); }

std::optional<BladeData> FishDataConfig::RandomBlade() const { return RandomBlade(GameRandom()); }

std::optional<BladeData> FishDataConfig::RandomBlade(Random& random) const {
    // Without this check the draw would have an empty range and the index would have no row to
    // name.
    if (BladeDatas.empty()) {
        Log::Error("RandomBlade: the blade table is empty");
        return std::nullopt;
    }
    return BladeDatas[random.RangeInt(0, static_cast<int>(BladeDatas.size()))].Clone();
}

FishData* FishDataConfig::GetFishShopById(std::string_view id) {
    int i = IndexById(FishDatas, id);
    return i < 0 ? nullptr : &FishDatas[i];
}

const FishData* FishDataConfig::GetFishShopById(std::string_view id) const {
    // The cast is sound only because the non-const overload merely searches; it must never modify
    // the table.
    return const_cast<FishDataConfig*>(this)->GetFishShopById(id);
}

BladeData* FishDataConfig::GetBladeShopById(std::string_view id) {
    int i = IndexById(BladeDatas, id);
    return i < 0 ? nullptr : &BladeDatas[i];
}

const BladeData* FishDataConfig::GetBladeShopById(std::string_view id) const {
    return const_cast<FishDataConfig*>(this)->GetBladeShopById(id);
}

int FishDataConfig::GetFishIndexById(std::string_view id) const { return IndexById(FishDatas, id); }
int FishDataConfig::GetBladeIndexById(std::string_view id) const { return IndexById(BladeDatas, id); }

MapData* FishDataConfig::GetMapById(std::string_view id) {
    int i = IndexById(MapDatas, id);
    if (i >= 0) return &MapDatas[i];
    // The error is logged even when the first ocean stands in, so a caller that needs the exact
    // ocean must compare the returned Id.
    Log::Error(std::string("Didn't found this map, id: ").append(id));
    // An empty ocean table has no first ocean; callers get none instead of a crash.
    return MapDatas.empty() ? nullptr : &MapDatas.front();
}

const MapData* FishDataConfig::GetMapById(std::string_view id) const {
    return const_cast<FishDataConfig*>(this)->GetMapById(id);
}

}  // namespace reef

// Faults the fuzz targets found in files that other work owns, not fixed here yet. Each
// guard names the fault and skips only the call that would meet it, so that the rest of
// the target keeps fuzzing; the inputs that showed them stay in the seed corpora.
// Remove a guard when its fix lands (`make fuzz` then confirms it).
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/BotLevelConfig.h"
#include "persistence/UserData.h"
#include "platform/art/VectorArt.h"
#include "platform/render/Rasterizer.h"

namespace reef::fuzz::pending {

// ArtEntry::baked() (src/platform/art/VectorArt.cpp) turns the scaled bounds into int
// pixel sizes without a check: art whose bounds are infinite or NaN (points near
// +-3e38, so that the width overflows float; an outline 1e38 wide) is undefined
// behaviour there. (Finite bounds are safe since Rasterizer::FitScale always fits them.)
inline bool BakeOverflowsInt(const ArtEntry& entry) {
    Rect b = entry.Bounds();
    float scale = Rasterizer::FitScale(std::clamp(entry.bakeScale, 8.0f, 1024.0f), b.width, b.height, 2);
    for (float side : {b.width, b.height, b.width * scale + 4, b.height * scale + 4})
        if (!std::isfinite(side) || side >= 2.0e9f) return true;
    return false;
}

// BotLevelConfig::RandomBotAppear (src/data/BotLevelConfig.cpp) puts Ratio copies of a
// species id in the match's draw list and nothing caps Ratio (the content check only
// refuses a negative one): a Ratio of 2^31 - 1 asks for gigabytes at the start of a match.
inline bool DrawListTooLong(const BotLevelConfig& table) {
    for (const BotAppearInfo& a : table.BotAppears)
        if (a.Ratio > 10000) return true;
    return false;
}

// UserDataService::AddLevel and AddFragmentToProgress (src/persistence/UserDataService.cpp)
// add to the stored level and heads in int: a stored record holding a number near the
// int limit overflows them. The fix being made elsewhere clamps every stored count to
// 0..1,000,000 when the record is read; a record outside that range skips the play step.
inline bool CountsNearIntLimit(const UserData& r) {
    for (int v : {r.Level, r.LoseMatch, r.CurrentIndexProgression, r.CurrentFragmentProgression,
                  r.TargetFragmentProgression, r.GameCountBetweenLevelProgress})
        if (v > 1'000'000 || v < -1'000'000) return true;
    return false;
}

}  // namespace reef::fuzz::pending

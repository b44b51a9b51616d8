// The live ranking panel: the first rows of the sorted points table.
#pragma once

#include <span>

#include "data/FishPoint.h"

namespace reef {

class IRankingPanel {
public:
    virtual ~IRankingPanel() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void SetInputAlpha(float alpha) = 0;
    virtual void UpdateRanking(std::span<const FishPoint> top) = 0;
};

}  // namespace reef

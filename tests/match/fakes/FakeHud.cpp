#include "FakeHud.h"

namespace reef {

void FakeHud::UpdateRanking(std::span<const FishPoint> top) {
    rowCount_ = std::min(top.size(), rows_.size());
    for (size_t i = 0; i < rowCount_; ++i) {
        rows_[i].fID = top[i].fID;
        rows_[i].fPoint = top[i].fPoint;
        // Names change only when a new fish enters the rows.
        if (rows_[i].FishName != top[i].FishName) rows_[i].FishName = top[i].FishName;
    }
}

}  // namespace reef

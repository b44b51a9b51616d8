#include "platform/physics/PhysicsQueryGrid.h"

#include <algorithm>

namespace reef {

void PhysicsQueryGrid::Reserve(size_t items) {
    if (items <= reserved_) return;
    reserved_ = items;
    items_.reserve(items);
    large_.reserve(items);
    entries_.reserve(items * static_cast<size_t>(kMaxCellsPerItem));
    cellStart_.reserve(kGroupCount * static_cast<size_t>(CellBudget(items)) + 1);
}

void PhysicsQueryGrid::Build() {
    large_.clear();
    columns_ = rows_ = 0;
    if (items_.empty()) return;

    float minX = items_[0].minX, minY = items_[0].minY, maxX = items_[0].maxX, maxY = items_[0].maxY;
    for (const Entry& e : items_) {
        minX = std::min(minX, e.minX), minY = std::min(minY, e.minY);
        maxX = std::max(maxX, e.maxX), maxY = std::max(maxY, e.maxY);
    }
    originX_ = minX, originY_ = minY, boundsMaxX_ = maxX, boundsMaxY_ = maxY;
    // Cells of the base size unless the items are spread so thin that the grid would
    // be mostly empty cells.
    const double cellBudget = CellBudget(items_.size());
    cell_ = baseCell_;
    for (;;) {
        const double cols = std::floor((static_cast<double>(maxX) - minX) / cell_) + 1;
        const double rows = std::floor((static_cast<double>(maxY) - minY) / cell_) + 1;
        if (cols * rows <= cellBudget && cols <= kMaxCellsPerAxis && rows <= kMaxCellsPerAxis) {
            columns_ = static_cast<int32_t>(cols);
            rows_ = static_cast<int32_t>(rows);
            break;
        }
        cell_ *= 2;
    }
    inverseCell_ = 1.0f / cell_;

    // Headroom on growth, so a grid whose size wanders a little stops allocating.
    auto reserveFor = [](auto& v, size_t n) {
        if (n > v.capacity()) v.reserve(n + n / 2);
    };
    // A run a group in every cell: run kGroupCount * c + group.
    const size_t runCount = kGroupCount * static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    reserveFor(cellStart_, runCount + 1);
    cellStart_.assign(runCount + 1, 0);
    const auto run = [this](int32_t x, int32_t y, const Entry& e) {
        return kGroupCount * (static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)) + e.group();
    };
    size_t total = 0;
    for (Entry& e : items_) {
        const int32_t x0 = Column(e.minX), y0 = Row(e.minY), x1 = Column(e.maxX), y1 = Row(e.maxY);
        e.SetFirstCell(x0, y0);
        const int64_t cells = static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1);
        if (cells > kMaxCellsPerItem) {
            large_.push_back(e);
            continue;
        }
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) ++cellStart_[run(x, y, e) + 1];
        total += static_cast<size_t>(cells);
    }
    for (size_t r = 0; r < runCount; ++r) cellStart_[r + 1] += cellStart_[r];
    // Entries are read only through the cells' runs, so a longer array from an earlier
    // build is kept as it is rather than cleared and filled with zeros again.
    if (entries_.size() < total) {
        reserveFor(entries_, total);
        entries_.resize(total);
    }
    // Fill with the starts as write cursors; each then stands at the next run's start.
    for (const Entry& e : items_) {
        const int32_t x0 = e.firstColumn(), y0 = e.firstRow(), x1 = Column(e.maxX), y1 = Row(e.maxY);
        if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) continue;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) entries_[cellStart_[run(x, y, e)]++] = e;
    }
    for (size_t r = runCount; r > 0; --r) cellStart_[r] = cellStart_[r - 1];
    cellStart_[0] = 0;
}

}  // namespace reef

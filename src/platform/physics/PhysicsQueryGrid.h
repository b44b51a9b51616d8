// A uniform grid over the colliders' world boxes for overlap queries. It is rebuilt in
// one pass (its owner decides when); its cells are stored row by row, so a query reads
// one contiguous run of entries per row it covers, each entry carrying the collider's
// box (and circle). The grid spans the items' bounds; its cells grow when the items are
// spread thin, and an item covering too many cells goes on a short list that every
// query visits. Each item is visited once per query, except items whose key is past the
// query's cut-off. Each item belongs to one of four groups, stored in group order within
// every cell, so a query may read any run of neighbouring groups alone (the owner
// decides what the groups mean). Storage is reused between builds: nothing is allocated
// once it has grown.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace reef {

class PhysicsQueryGrid {
public:
    static constexpr uint8_t kGroupCount = 4;
    static constexpr int32_t kMaxCellsPerAxis = 4096;
    // Half a cache line: builds write one for every cell an item covers, and queries read
    // them all. A circle's box is the circle's: its centre and radius come from the box.
    struct Entry {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // world box
        uint64_t key = 0;                              // the owner's sort key
        int32_t id = 0;                                // names the owner's item
        // The group and the circle flag, and (set by Build) the first column and row the
        // item covers.
        uint32_t bits = 0;

        static Entry Of(float minX, float minY, float maxX, float maxY, uint64_t key, int32_t id, bool circle = false,
                        uint8_t group = 0) {
            Entry e;
            e.minX = minX, e.minY = minY, e.maxX = maxX, e.maxY = maxY;
            e.key = key;
            e.id = id;
            e.bits = (static_cast<uint32_t>(group < kGroupCount ? group : kGroupCount - 1) << kGroupShift) |
                     (circle ? 1u << kCircleShift : 0u);
            return e;
        }
        uint8_t group() const { return static_cast<uint8_t>((bits >> kGroupShift) & kGroupMask); }
        bool circle() const { return (bits >> kCircleShift) & 1u; }
        int32_t firstColumn() const { return static_cast<int32_t>(bits & kCellMask); }
        int32_t firstRow() const { return static_cast<int32_t>((bits >> kCellBits) & kCellMask); }
        void SetFirstCell(int32_t column, int32_t row) {
            bits = (bits & ~(kCellMask | (kCellMask << kCellBits))) | static_cast<uint32_t>(column) |
                   (static_cast<uint32_t>(row) << kCellBits);
        }

        static constexpr uint32_t kCellBits = 12, kCellMask = (1u << kCellBits) - 1;
        static constexpr uint32_t kGroupShift = 2 * kCellBits, kGroupMask = 3u, kCircleShift = kGroupShift + 2;
    };
    static_assert(kMaxCellsPerAxis <= (1 << Entry::kCellBits) && kGroupCount <= Entry::kGroupMask + 1);
    static_assert(sizeof(Entry) == 32);
    // Which items a query reads: those of groups first to last.
    struct Groups {
        uint8_t first, last;
    };
    static constexpr Groups kAllGroups{0, kGroupCount - 1};

    explicit PhysicsQueryGrid(float cellSize = 2.0f) : baseCell_(cellSize) {}

    // A rebuild: Begin, Add every item (with a finite box), Build.
    void Begin() { items_.clear(); }
    void Add(const Entry& entry) { items_.push_back(entry); }
    void Build();
    // Room for builds of up to `items` items, whatever their spread, so that no later
    // Begin, Add or Build with that many allocates.
    void Reserve(size_t items);
    size_t reservedItems() const { return reserved_; }
    // The cell size the next Build starts from (it still grows for thin spreads).
    void SetBaseCellSize(float size) { baseCell_ = size; }

    // Calls visit(entry) once for each item of the asked groups whose box touches the
    // query box, except items whose key is not below cutOff() (asked now and then; it
    // may only fall).
    template <typename CutOff, typename Visit>
    void Query(float minX, float minY, float maxX, float maxY, CutOff&& cutOff, Visit&& visit,
               Groups groups = kAllGroups) const;

    float cellSize() const { return cell_; }
    size_t itemCount() const { return items_.size(); }

private:
    static constexpr int64_t kMaxCellsPerItem = 32;
    // Build stops doubling the cell once the grid fits this many cells.
    static double CellBudget(size_t items) { return 4.0 * static_cast<double>(items) + 1024.0; }
    int32_t Column(float x) const { return ClampCell((x - originX_) * inverseCell_, columns_); }
    int32_t Row(float y) const { return ClampCell((y - originY_) * inverseCell_, rows_); }
    static int32_t ClampCell(float c, int32_t count) {
        c = std::floor(c);
        return c <= 0 ? 0 : (c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int32_t>(c));
    }
    static bool Touches(const Entry& e, float minX, float minY, float maxX, float maxY) {
        return e.minX <= maxX && e.maxX >= minX && e.minY <= maxY && e.maxY >= minY;
    }

    float baseCell_;
    size_t reserved_ = 0;
    float cell_ = 1, inverseCell_ = 1, originX_ = 0, originY_ = 0, boundsMaxX_ = 0, boundsMaxY_ = 0;
    int32_t columns_ = 0, rows_ = 0;
    std::vector<Entry> items_;
    // Cell c holds group g in entries_[start[4c + g], start[4c + g + 1]).
    std::vector<uint32_t> cellStart_;
    std::vector<Entry> entries_;
    std::vector<Entry> large_;
};

template <typename CutOff, typename Visit>
void PhysicsQueryGrid::Query(float minX, float minY, float maxX, float maxY, CutOff&& cutOff, Visit&& visit,
                             Groups groups) const {
    if (groups.first > groups.last || groups.first >= kGroupCount) return;
    uint64_t limit = cutOff();
    for (const Entry& e : large_) {
        const uint8_t group = e.group();
        if (group >= groups.first && group <= groups.last && e.key < limit && Touches(e, minX, minY, maxX, maxY)) {
            visit(e);
            limit = cutOff();
        }
    }
    if (columns_ == 0 || maxX < originX_ || maxY < originY_ || minX > boundsMaxX_ || minY > boundsMaxY_) return;
    const int32_t x0 = Column(minX), y0 = Row(minY), x1 = Column(maxX), y1 = Row(maxY);
    // Candidates are gathered without branches (the tests are coin flips for the
    // predictor), then visited in batches; the cut-off is read again after each batch.
    constexpr int kBatch = 64;
    const Entry* batch[kBatch];
    int n = 0;
    // The run of a cell's entries to read: from the start of its first group asked for
    // to the end of its last.
    const size_t first = groups.first, last = std::min<size_t>(groups.last, kGroupCount - 1) + 1u;
    for (int32_t y = y0; y <= y1; ++y) {
        const uint32_t* start = cellStart_.data() + kGroupCount * static_cast<size_t>(y) * static_cast<size_t>(columns_);
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t cell = kGroupCount * static_cast<size_t>(x);
            for (uint32_t k = start[cell + first], end = start[cell + last]; k < end; ++k) {
                const Entry& e = entries_[k];
                // An item in several cells is taken only from the first cell it shares
                // with the query.
                const int32_t firstX = e.firstColumn() > x0 ? e.firstColumn() : x0;
                const int32_t firstY = e.firstRow() > y0 ? e.firstRow() : y0;
                const bool take = (e.minX <= maxX) & (e.maxX >= minX) & (e.minY <= maxY) & (e.maxY >= minY) &
                                  (firstX == x) & (firstY == y) & (e.key < limit);
                batch[n] = &e;
                n += take;
                if (n == kBatch) {
                    for (int i = 0; i < n; ++i) visit(*batch[i]);
                    n = 0;
                    limit = cutOff();
                }
            }
        }
    }
    for (int i = 0; i < n; ++i) visit(*batch[i]);
}

}  // namespace reef

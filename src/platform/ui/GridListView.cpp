/*
 * Shows a long list through a small set of cell objects that are reused as the view scrolls.
 * Refresh sizes the content for all items, works out which indices are in view, frees cells
 * outside that range and binds free or new ones to the items that came in. A cell index of -1
 * marks a free cell. Changes to the count or the data set rebindAll_, which makes the next full
 * Refresh bind the visible cells again.
 */
#include "platform/ui/GridListView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace reef::ui {

ScrollRect* GridListView::scroll() const { return GetComponent<ScrollRect>(); }

void GridListView::SetItemCount(int count) {
    itemCount_ = std::max(0, count);
    rebindAll_ = true;
    Refresh();
    // A shorter list may leave the content scrolled past its end.
    if (ScrollRect* s = scroll()) {
        s->ScrollBy({0, 0});
        Refresh();
    }
}

void GridListView::RefreshAll() {
    rebindAll_ = true;
    Refresh();
}

int GridListView::liveCellCount() const {
    int n = 0;
    for (const Cell& c : cells_) n += c.index >= 0 ? 1 : 0;
    return n;
}

GameObject* GridListView::CellFor(int index) const {
    for (const Cell& c : cells_)
        if (c.index == index) return c.object;
    return nullptr;
}

void GridListView::Place(Cell& c) {
    int cols = std::max(1, columns);
    // With 2 columns, index 5 lands in row 2, column 1. The y below is negative because rows run
    // down from the top left corner.
    int row = c.index / cols, col = c.index % cols;
    c.rect->SetAnchor({0, 1});
    c.rect->pivot = {0, 1};
    c.rect->sizeDelta = cellSize;
    c.rect->anchoredPosition = {paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x),
                                -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y))};
}

void GridListView::ScrollToIndex(int index) {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    int cols = std::max(1, columns);
    // The integer division picks the row before the conversion to float: index 7 in 3 columns is
    // row 2. An empty list gives row 0.
    float y = paddingTop + static_cast<float>(std::clamp(index, 0, std::max(itemCount_ - 1, 0)) / cols) *
                               (cellSize.y + spacing.y);
    s->content->anchoredPosition.y = y;
    s->ScrollBy({0, 0});
    Refresh();
}

void GridListView::Refresh() {
    ScrollRect* s = scroll();
    if (!s || !s->content) return;
    RectTransform& content = *s->content;
    int cols = std::max(1, columns);
    // Rounds up, so 7 items in 3 columns take 3 rows.
    int rows = (itemCount_ + cols - 1) / cols;
    float rowStep = cellSize.y + spacing.y;
    // The content hangs from the top of the viewport and grows downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta.x = 0;
    // Takes off the gap after the last row: 3 rows with step 110 and spacing 10 need 320 plus
    // padding.
    content.sizeDelta.y = rows > 0 ? paddingTop + static_cast<float>(rows) * rowStep - spacing.y + paddingBottom : 0;

    float viewH = s->ViewBounds().height;
    float scrolled = std::max(0.0f, content.anchoredPosition.y);
    int firstRow = rowStep > 0 ? static_cast<int>(std::floor((scrolled - paddingTop) / rowStep)) : 0;
    firstRow = std::clamp(firstRow, 0, std::max(rows - 1, 0));
    // One row more than fits, since a partly scrolled view can cut a row at both ends: a view of
    // 300 with step 100 gets 4.
    int visibleRows = rowStep > 0 ? static_cast<int>(std::ceil(viewH / rowStep)) + 1 : rows;
    int first = firstRow * cols;
    int last = std::min(itemCount_, (firstRow + visibleRows) * cols);  // exclusive

    // Free the cells that left the range.
    for (Cell& c : cells_)
        if (c.index >= 0 && (c.index < first || c.index >= last || c.index >= itemCount_)) c.index = -1;
    // Runs after the freeing above so that cells which just left the range can be reused before
    // new ones are made.
    for (int i = first; i < last; ++i) {
        Cell* cell = nullptr;
        for (Cell& c : cells_)
            if (c.index == i) { cell = &c; break; }
        bool fresh = false;
        if (!cell) {
            for (Cell& c : cells_)
                if (c.index < 0) { cell = &c; break; }
            if (!cell) {
                if (!createCell) return;
                GameObject* made = createCell(content);
                if (!made) return;
                RectTransform* rt = made->GetComponent<RectTransform>();
                if (!rt) rt = made->AddComponent<RectTransform>();
                cells_.push_back({made, rt, -1});
                // Taken after push_back, which may move the cells to new storage.
                cell = &cells_.back();
            }
            cell->index = i;
            fresh = true;
        }
        // Cells that kept their item are left alone, so scrolling binds only the items that came
        // into range.
        if (fresh || rebindAll_) {
            Place(*cell);
            if (bindCell) bindCell(*cell->object, i);
            ++bindCount_;
        }
    }
    rebindAll_ = false;
    for (Cell& c : cells_) {
        bool live = c.index >= 0;
        // Visibility is settled last, so a cell freed and reused in the same pass isn't switched
        // off and on again.
        if (c.object->activeSelf() != live) c.object->SetActive(live);
    }
}

}  // namespace reef::ui

// A long grid of items inside a scroll view that keeps only the cells it can show:
// as the content scrolls, cells leaving the view are re-bound to the items entering
// it, so a list of thousands of items lives on a few dozen cells. Binding happens only
// when a cell changes item, and nothing is allocated once the pool has grown.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

class RectTransform;
class ScrollRect;

class GridListView : public Component {
public:
    Vector2 cellSize{200, 200};
    Vector2 spacing{10, 10};
    int columns = 1;
    float paddingTop = 0, paddingLeft = 0, paddingBottom = 0;
    // Makes a new cell under the content (called while the pool grows).
    std::function<GameObject*(RectTransform& content)> createCell;
    // Shows item `index` in `cell`.
    std::function<void(GameObject& cell, int index)> bindCell;

    void SetItemCount(int count);
    int itemCount() const { return itemCount_; }
    // Re-binds every live cell (the items changed).
    void RefreshAll();
    // Lays the visible cells out for the content's current scroll position.
    void Refresh();
    void ScrollToIndex(int index);

    int liveCellCount() const;
    int pooledCellCount() const { return static_cast<int>(cells_.size()); }
    int bindCount() const { return bindCount_; }
    // The cell showing item `index`, if it is live.
    GameObject* CellFor(int index) const;

protected:
    void LateUpdate() override { Refresh(); }

private:
    struct Cell {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        int index = -1;
    };
    ScrollRect* scroll() const;
    void Place(Cell& c);
    std::vector<Cell> cells_;
    int itemCount_ = 0;
    int bindCount_ = 0;
    bool rebindAll_ = false;
};

}  // namespace reef::ui

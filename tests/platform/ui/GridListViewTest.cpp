/*
 * Checks a scrolling grid that keeps cell objects just for the rows near the viewport and reuses
 * them as the content moves. SetUp supplies two callbacks: createCell makes a cell and counts it,
 * bindCell writes the item's number into the label and records it. The tests then set an item
 * count, scroll or drag, run a frame, and compare the live cells and the recorded bindings with
 * what the scroll offset calls for. The frame has to come first, since that is when the grid
 * catches up.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace reef::test {
namespace {

// A 600 x 800 viewport showing a 3-column grid of 180 x 180 cells with 20 spacing
// (200 per row: four rows fit, five are live while a row is partly scrolled).
class GridListViewTest : public UiTest {
protected:
    void SetUp() override {
        GameObject* root = engine_.CreateObject("Shop");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
        ui::Image& view = ui::CreateImage(canvas.gameObject(), "Scroll View", Color(0, 0, 0, 0.2f), {600, 800});
        view.gameObject().AddComponent<ui::RectMask>();
        scroll_ = view.gameObject().AddComponent<ui::ScrollRect>();
        // Without inertia the content stays where a scroll or drag leaves it, so offsets can be
        // compared exactly.
        scroll_->inertia = false;
        scroll_->content = &ui::CreateElement(view.gameObject(), "Content");
        grid_ = view.gameObject().AddComponent<ui::GridListView>();
        grid_->cellSize = {180, 180};
        grid_->spacing = {20, 20};
        grid_->columns = 3;
        grid_->createCell = [this](ui::RectTransform& content) {
            ++created_;
            ui::Image& cell = ui::CreateImage(content.gameObject(), "Cell", Color::White(), {180, 180});
            ui::CreateText(cell.gameObject(), "Label", "", 30, Color::Black());
            auto* button = cell.gameObject().AddComponent<ui::Button>();
            // One counter serves all cells: the tests ask whether a click happened, not where.
            button->onClick.AddListener([this] { ++clicks_; });
            return &cell.gameObject();
        };
        grid_->bindCell = [this](GameObject& cell, int index) {
            cell.GetChild(0)->GetComponent<ui::Text>()->text = "Item " + std::to_string(index);
            bound_.push_back(index);
        };
        Frame();
    }
    // Besides collecting indices, this checks that each live cell is active and labelled with its
    // own item, which catches a recycled cell that was not bound again. The set is sorted, so its
    // ends are the first and last live items.
    std::set<int> LiveIndices() const {
        std::set<int> out;
        for (int i = 0; i < grid_->itemCount(); ++i)
            if (GameObject* c = grid_->CellFor(i)) {
                EXPECT_TRUE(c->activeSelf());
                EXPECT_EQ(c->GetChild(0)->GetComponent<ui::Text>()->text, "Item " + std::to_string(i));
                out.insert(i);
            }
        return out;
    }
    ui::ScrollRect* scroll_ = nullptr;
    ui::GridListView* grid_ = nullptr;
    int created_ = 0;
    int clicks_ = 0;
    std::vector<int> bound_;
};

TEST_F(GridListViewTest, ShowsOnlyTheVisibleRowsAndRecyclesCellsWhileScrolling) {
    grid_->SetItemCount(1000);
    Frame();
    // Five rows of three are live even at rest.
    EXPECT_EQ(grid_->liveCellCount(), 15);
    EXPECT_EQ(*LiveIndices().begin(), 0);
    EXPECT_EQ(*LiveIndices().rbegin(), 14);
    // 1000 items in threes need 334 rows, and the last row has no spacing after it: 66780.
    EXPECT_NEAR(scroll_->content->sizeDelta.y, 334 * 200 - 20, 0.01f);

    struct Step {
        float scrollTo;
        int first, last;
    };
    // The first live row is the offset divided by 200, rounded down: 250 gives row 1, items 3 to
    // 17. The largest offset is 66780 - 800 = 65980, so the two big values both end at row 329,
    // item 987. The last row holds a single item, 999.
    const Step steps[] = {{250, 3, 17}, {4000, 60, 74}, {66000, 987, 999}, {100000, 987, 999}, {0, 0, 14}};
    for (const Step& s : steps) {
        // Written directly, so it can lie beyond the end until the next call pulls it back.
        scroll_->content->anchoredPosition.y = s.scrollTo;
        scroll_->ScrollBy({0, 0});  // clamps
        Frame();
        std::set<int> live = LiveIndices();
        ASSERT_FALSE(live.empty());
        EXPECT_EQ(*live.begin(), s.first) << s.scrollTo;
        EXPECT_EQ(*live.rbegin(), s.last) << s.scrollTo;
        EXPECT_LE(grid_->liveCellCount(), 15);
    }
    EXPECT_EQ(created_, 15) << "cells are recycled, never made again";
    // The pool count includes cells in use: items 0 to 14 are on show here.
    EXPECT_EQ(grid_->pooledCellCount(), 15);
}

TEST_F(GridListViewTest, BindsOnlyCellsThatChangeItemAndPlacesThemOnTheGrid) {
    grid_->SetItemCount(40);
    Frame();
    // Forgets the bindings of the first fill, so that later ones stand out.
    bound_.clear();
    Frames(5);
    EXPECT_TRUE(bound_.empty()) << "a still list binds nothing";
    scroll_->ScrollBy({0, 200});  // one row down
    Frame();
    // Row 0 left and row 5 came in: its three cells are bound to the new items while the other
    // twelve keep theirs.
    EXPECT_EQ(bound_, (std::vector<int>{15, 16, 17}));
    GameObject* cell = grid_->CellFor(16);
    ASSERT_NE(cell, nullptr);
    Frame();
    const Rect view = scroll_->GetComponent<ui::RectTransform>()->worldRect();
    const Rect r = cell->GetComponent<ui::RectTransform>()->worldRect();
    // Item 16: row 5, column 1, one row scrolled away: 4 rows below the top.
    EXPECT_NEAR(r.x, view.x + 200, 0.01f);
    // World y points up, so yMax is a cell's top edge.
    EXPECT_NEAR(r.yMax(), view.yMax() - 4 * 200, 0.01f);

    grid_->SetItemCount(2);  // the list shrinks: extra cells go idle
    Frame();
    EXPECT_EQ(grid_->liveCellCount(), 2);
    EXPECT_EQ(LiveIndices(), (std::set<int>{0, 1}));
}

TEST_F(GridListViewTest, DragsScrollTheContentAndCancelTheCellPress) {
    grid_->SetItemCount(100);
    Frame();
    const Rect view = scroll_->GetComponent<ui::RectTransform>()->worldRect();
    // Pointer positions count y downwards while world rects count it upwards, hence the
    // subtraction.
    Vector2 start{view.center().x, 1080 - view.center().y};
    input_.PushPointer(InputEventType::PointerDown, 0, start);
    Frame();
    input_.PushPointer(InputEventType::PointerMove, 0, start + Vector2{0, -300});  // finger up: content up
    Frame();
    input_.PushPointer(InputEventType::PointerUp, 0, start + Vector2{0, -300});
    Frame();
    EXPECT_NEAR(scroll_->content->anchoredPosition.y, 300, 0.01f);
    EXPECT_EQ(clicks_, 0) << "a drag is not a click on the cell under it";
    // At offset 300 the first live row is row 1, which starts with item 3.
    EXPECT_EQ(*LiveIndices().begin(), 3);
    EXPECT_LT(scroll_->normalizedPosition().y, 1);
    // Vertically 1 is the top and 0 the bottom, so this jumps to the last item.
    scroll_->SetNormalizedPosition({0, 0});
    Frame();
    EXPECT_EQ(*LiveIndices().rbegin(), 99);

    input_.PushPointer(InputEventType::PointerDown, 0, start);
    // Down and up at the same point, with no move between them, make a tap even within one frame.
    input_.PushPointer(InputEventType::PointerUp, 0, start);
    Frame();
    EXPECT_EQ(clicks_, 1) << "a tap still clicks";
}

}  // namespace
}  // namespace reef::test

/*
 * Checks where UI elements end up in screen pixels. The scaler is tested alone first, as a
 * function from screen size to scale. The other tests build a canvas and elements, set anchors,
 * sizes, transforms or layout groups, call Layout() and read the world rects. Those rects are
 * refreshed by the layout pass, so it has to be run again after each change. World rects count y
 * upwards from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace reef::test {
namespace {

// Compares position and size separately, so a failure shows which part is off. The text names the
// case.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

TEST(CanvasScalerTest, MatchesWidthHeightOrALogarithmicMix) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The mix is done on logarithms: with 1920 x 540 the ratios are 1 and 0.5, and halfway gives
    // the square root of 0.5, 0.7071, where a plain average would give 0.75.
    const Case cases[] = {
        {{1920, 1080}, 0, 1},          // reference size
        {{960, 540}, 0.5f, 0.5f},      // half in both
        {{1920, 540}, 0, 1},           // width only
        {{1920, 540}, 1, 0.5f},        // height only
        {{1920, 540}, 0.5f, 0.7071f},  // geometric mean
        {{3840, 1080}, 1, 1},
    };
    for (const Case& c : cases) {
        ui::CanvasScaler s;
        s.referenceResolution = {1920, 1080};
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.screen), c.expected, 1e-3f) << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
    ui::CanvasScaler constant;
    // In this mode the screen size plays no part: the fixed factor comes back.
    constant.uiScaleMode = ui::ScaleMode::ConstantPixelSize;
    constant.scaleFactor = 2;
    EXPECT_FLOAT_EQ(constant.ComputeScale({100, 100}), 2);
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceElementsInScreenPixels) {
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
    GameObject& c = canvas.gameObject();

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // world, pixels, y up
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot lies at the anchor
    // point plus anchoredPosition. For the top-left corner the pivot is at 10, 1060, so a height
    // of 50 puts the bottom at 1010. Stretched, 1920 - 40 leaves 1880, with 20 on either side. For
    // the right pivot, 1920 - 5 - 300 = 1615.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1010, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1920, 120}},
        {"right pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {300, 80}, {1615, 500, 300, 80}},
    };
    // Kept in the order of the cases, so one layout pass serves them all and index i matches both
    // lists.
    std::vector<ui::RectTransform*> rts;
    for (const Case& k : cases) {
        ui::RectTransform& rt = ui::CreateElement(c, k.name);
        rt.anchorMin = k.anchorMin;
        rt.anchorMax = k.anchorMax;
        rt.pivot = k.pivot;
        rt.anchoredPosition = k.anchoredPosition;
        rt.sizeDelta = k.sizeDelta;
        rts.push_back(&rt);
    }
    ui_.Layout();
    for (size_t i = 0; i < rts.size(); ++i) ExpectRect(rts[i]->worldRect(), cases[i].expected.x, cases[i].expected.y,
                                                      cases[i].expected.width, cases[i].expected.height, cases[i].name);
}

TEST_F(LayoutTest, ScalerShrinksTheCanvasAndOwnTransformOffsetsFromTheLaidOutPlace) {
    ui_.SetScreenSize({960, 540});
    GameObject* root = engine_.CreateObject("Screen");
    // The last argument is the match value: 1 follows the height, 540 / 1080 = 0.5.
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 1);
    ui::RectTransform& panel = ui::CreateElement(canvas.gameObject(), "Panel");
    panel.sizeDelta = {400, 200};
    ui::RectTransform& child = ui::CreateElement(panel.gameObject(), "Child");
    // Anchors at opposite corners and a zero sizeDelta make the child take its parent's rect.
    child.SetAnchors({0, 0}, {1, 1});
    child.sizeDelta = {0, 0};
    ui_.Layout();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // 400 x 200 units become 200 x 100 pixels around the screen centre 480, 270, so the corner is
    // at 380, 220.
    ExpectRect(panel.worldRect(), 380, 220, 200, 100, "scaled panel");
    ExpectRect(child.worldRect(), 380, 220, 200, 100, "child fills panel");

    panel.gameObject().localPosition = {100, 0, 0};  // canvas units
    panel.gameObject().localScale = {2, 2, 1};
    ui_.Layout();
    // The offset of 100 units is 50 pixels, which moves the centre to 530, 270. Doubled to 400 x
    // 200 about that point, the rect starts at 330, 170.
    ExpectRect(panel.worldRect(), 330, 170, 400, 200, "moved and zoomed about the pivot");
    ExpectRect(child.worldRect(), 330, 170, 400, 200, "child follows");
    // Ten pixels inside the left edge at 330, and ten outside it in the next check: hit tests
    // follow the zoomed rect.
    EXPECT_TRUE(child.ContainsScreenPoint({340, 180}));
    EXPECT_FALSE(child.ContainsScreenPoint({320, 180}));

    // Sending the child's pivot to a screen point through its local position.
    child.gameObject().localPosition = child.LocalPositionForScreenPoint({100, 50});
    ui_.Layout();
    EXPECT_NEAR(child.screenPosition().x, 100, 0.01f);
    EXPECT_NEAR(child.screenPosition().y, 50, 0.01f);
}

TEST_F(LayoutTest, LayoutGroupsArrangeActiveChildren) {
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
    ui::RectTransform& row = ui::CreateElement(canvas.gameObject(), "Row");
    row.sizeDelta = {1000, 200};
    auto* h = row.gameObject().AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = 20;
    h->padding = {10, 10, 10, 10};
    h->childAlignment = ui::TextAnchor::MiddleCenter;
    ui::RectTransform* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &ui::CreateElement(row.gameObject(), "Item");
        items[i]->sizeDelta = {100, 50};
    }
    ui::RectTransform& hidden = ui::CreateElement(row.gameObject(), "Hidden");
    // Inactive children take no room, so the sums below count three items.
    hidden.gameObject().SetActive(false);
    ui_.Layout();
    // 3 x 100 + 2 x 20 = 340 wide, centred in the 980 inner width of a row at x 460.
    const Rect rowRect = row.worldRect();
    EXPECT_NEAR(items[0]->worldRect().x, rowRect.x + 10 + (980 - 340) / 2.0f, 0.01f);
    // One item and one gap: 100 + 20.
    EXPECT_NEAR(items[1]->worldRect().x - items[0]->worldRect().x, 120, 0.01f);
    EXPECT_NEAR(items[2]->worldRect().center().y, rowRect.center().y, 0.01f);

    ui::RectTransform& grid = ui::CreateElement(canvas.gameObject(), "Grid");
    grid.sizeDelta = {500, 500};
    auto* g = grid.gameObject().AddComponent<ui::GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 5};
    // Three columns, so the fourth cell starts a second row.
    g->constraintCount = 3;
    ui::RectTransform* cells[5];
    // The loop variable is a reference to the array slot, so the assignment stores the new element
    // in the array.
    for (auto*& cell : cells) cell = &ui::CreateElement(grid.gameObject(), "Cell");
    ui::RectTransform& column = ui::CreateElement(canvas.gameObject(), "Column");
    // Starts with no height: fitContent has to make it grow to its lines.
    column.sizeDelta = {300, 0};
    auto* v = column.gameObject().AddComponent<ui::VerticalLayoutGroup>();
    v->spacing = 10;
    v->fitContent = true;
    // The lines are made 10 wide, so a width of 300 at the end can come from this stretching and
    // not from their own size.
    v->childControlWidth = v->childForceExpandWidth = true;
    for (int i = 0; i < 4; ++i) ui::CreateElement(column.gameObject(), "Line").sizeDelta = {10, 40};
    ui_.Layout();
    ui_.Layout();  // the fitted size shows on the next pass
    const Rect gr = grid.worldRect();
    EXPECT_NEAR(cells[0]->worldRect().x, gr.x, 0.01f);
    EXPECT_NEAR(cells[0]->worldRect().yMax(), gr.yMax(), 0.01f);
    // Two steps of 100 + 10 to the right.
    EXPECT_NEAR(cells[2]->worldRect().x, gr.x + 220, 0.01f);
    EXPECT_NEAR(cells[3]->worldRect().x, gr.x, 0.01f);
    // One row down is the cell height plus the spacing: 80 + 5 = 85.
    EXPECT_NEAR(cells[4]->worldRect().yMax(), gr.yMax() - 85, 0.01f);
    // Four lines and the three gaps between them: 190.
    EXPECT_NEAR(column.rect().height, 4 * 40 + 3 * 10, 0.01f);
    EXPECT_NEAR(column.gameObject().GetChild(0)->GetComponent<ui::RectTransform>()->rect().width, 300, 0.01f);
}

}  // namespace
}  // namespace reef::test

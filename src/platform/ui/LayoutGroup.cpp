/*
 * Places the children of a layout group in a row, a column or a grid. Both Arrange methods go over
 * the children twice, first to measure or count them and then to position them through
 * PlaceTopLeft, so both passes must select the same children in the same order. Positions are
 * worked out from the top left corner with y growing downwards, and only PlaceTopLeft converts
 * them to anchors and pivot. With fitContent, the group finally resizes itself around the result.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

namespace {

struct Child {
    RectTransform* rt;
    const LayoutElement* le;
};

// Visits active children that have a RectTransform and do not opt out, in child order. The
// LayoutElement is optional, so callers must expect le to be null.
template <typename F>
void ForEachLaidOutChild(GameObject& go, F&& f) {
    for (size_t i = 0; i < go.childCount(); ++i) {
        GameObject* c = go.GetChild(i);
        if (!c->activeSelf()) continue;
        RectTransform* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* le = c->GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        f(Child{rt, le});
    }
}

Vector2 Preferred(const Child& c) {
    Vector2 s = c.rt->sizeDelta;
    if (c.le) {
        // A negative preferred size means unset and leaves the child's own sizeDelta in force; 0
        // is a real size.
        if (c.le->preferredWidth >= 0) s.x = c.le->preferredWidth;
        if (c.le->preferredHeight >= 0) s.y = c.le->preferredHeight;
    }
    return s;
}

// 0 start, 0.5 middle, 1 end along x (left to right) and y (top to bottom).
Vector2 AlignFactors(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: 5 gives 5 % 3 = 2 and 5 / 3
    // = 1, so factors 1 and 0.5, the right end of the middle row.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void PlaceTopLeft(RectTransform& rt, float x, float yFromTop, Vector2 size) {
    rt.SetAnchor({0, 1});
    rt.sizeDelta = size;
    // The anchored position refers to the pivot, not the corner. A 100 by 40 child with a centred
    // pivot at x 10, 20 from the top, gets (60, -40).
    rt.anchoredPosition = {x + size.x * rt.pivot.x, -yFromTop - size.y * (1 - rt.pivot.y)};
}

}  // namespace

void LinearLayoutGroup::Arrange(RectTransform& self) {
    const Rect r = self.rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    int n = 0;
    float total = 0, flexTotal = 0;
    ForEachLaidOutChild(self.gameObject(), [&](const Child& c) {
        Vector2 p = Preferred(c);
        total += vertical_ ? p.y : p.x;
        if (c.le) flexTotal += vertical_ ? c.le->flexibleHeight : c.le->flexibleWidth;
        ++n;
    });
    // Leaves before the division by n and before fitContent, so a group with no children keeps its
    // size.
    if (n == 0) return;
    total += spacing * static_cast<float>(n - 1);
    // Three children of 60 with spacing 10 in 300 leave 300 - 200 = 100. Flexible weights 1, 0 and
    // 3 share that as 25, 0 and 75; without weights, force expand gives each a third. Negative
    // room shrinks nobody.
    float room = (vertical_ ? innerH : innerW) - total;
    bool forceMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    float extraEach = (controlMain && room > 0 && forceMain && flexTotal <= 0) ? room / static_cast<float>(n) : 0;
    Vector2 align = AlignFactors(childAlignment);
    // Once the room is handed out the children fill the group, so nothing is left for the
    // alignment to shift.
    float used = total + (controlMain && room > 0 ? (flexTotal > 0 || forceMain ? room : 0) : 0);
    float start = (vertical_ ? innerH : innerW) - used;
    float cursor = std::max(0.0f, start) * (vertical_ ? align.y : align.x);
    ForEachLaidOutChild(self.gameObject(), [&](const Child& c) {
        Vector2 size = Preferred(c);
        // References into size, so changing main or cross changes what PlaceTopLeft receives.
        float& main = vertical_ ? size.y : size.x;
        float& cross = vertical_ ? size.x : size.y;
        if (controlMain && room > 0) {
            float flex = c.le ? (vertical_ ? c.le->flexibleHeight : c.le->flexibleWidth) : 0;
            main += flexTotal > 0 ? room * flex / flexTotal : extraEach;
        }
        bool controlCross = vertical_ ? childControlWidth : childControlHeight;
        bool forceCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
        float crossRoom = vertical_ ? innerW : innerH;
        if (controlCross && forceCross) cross = crossRoom;
        float crossOffset = (crossRoom - cross) * (vertical_ ? align.x : align.y);
        if (vertical_) PlaceTopLeft(*c.rt, padding.left + crossOffset, padding.top + cursor, size);
        else PlaceTopLeft(*c.rt, padding.left + cursor, padding.top + crossOffset, size);
        cursor += main + spacing;
    });
    if (fitContent) {
        // The cursor has moved one spacing beyond the last child, which is taken off again.
        float needed = cursor - spacing + (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
        // For a stretched group sizeDelta is only the part added to the anchors' span: a height of
        // 500 with sizeDelta 100 has a span of 400, so a needed 450 sets sizeDelta to 50.
        float span = vertical_ ? r.height - self.sizeDelta.y : r.width - self.sizeDelta.x;  // anchors' part
        if (vertical_) self.sizeDelta.y = needed - span;
        else self.sizeDelta.x = needed - span;
    }
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const Rect r = self.rect();
    float innerW = r.width - padding.left - padding.right;
    // One spacing is added because the last column has no gap after it: 430 wide with cells of 100
    // and spacing 10 gives 440 / 110 = 4. At least one column is kept, however narrow the group.
    int cols = constraintCount > 0
                   ? constraintCount
                   : std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x))));
    int n = 0;
    ForEachLaidOutChild(self.gameObject(), [&](const Child&) { ++n; });
    if (n == 0) return;
    // A single short row is aligned by the columns it really fills.
    int usedCols = std::min(cols, n);
    // Rounds up: 7 children in 3 columns need 9 / 3 = 3 rows.
    int rows = (n + cols - 1) / cols;
    float gridW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    float gridH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    Vector2 align = AlignFactors(childAlignment);
    float x0 = padding.left + std::max(0.0f, innerW - gridW) * align.x;
    float innerH = r.height - padding.top - padding.bottom;
    float y0 = padding.top + std::max(0.0f, innerH - gridH) * align.y;
    int i = 0;
    ForEachLaidOutChild(self.gameObject(), [&](const Child& c) {
        int row = i / cols, col = i % cols;
        PlaceTopLeft(*c.rt, x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
                     y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
        ++i;
    });
    // Only the height is fitted, because the width may have decided the column count.
    if (fitContent) {
        float span = r.height - self.sizeDelta.y;
        self.sizeDelta.y = gridH + padding.top + padding.bottom - span;
    }
}

}  // namespace reef::ui

/*
 * Fits a popup's panel to the upright screen by the tighter of two scales, width or height, and
 * hands the result to the canvas's OrientationLayout.
 */
#include "ui/popups/PopupPortrait.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/OrientationLayout.h"

namespace reef::ui::popup {

namespace {
constexpr float kSideMargin = 30, kTopMargin = 200;
}  // namespace

void PortraitPopup(GameObject& canvas, const char* panel) {
    menu::OrientationLayout& layout = menu::PortraitLayoutOf(canvas);
    if (!panel) return;
    GameObject* o = menu::OrientationLayout::FindPath(canvas, panel);
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt || rt->sizeDelta.x <= 0 || rt->sizeDelta.y <= 0) {
        layout.Portrait(panel, {});  // logs the missing name
        return;
    }
    const Vector2 ref = menu::OrientationLayout::kPortraitReference;
    // The smaller ratio wins so that neither side overflows: a 900 x 860 panel gets min(1020 /
    // 900, 1520 / 860), about 1.13.
    float scale = std::min((ref.x - 2 * kSideMargin) / rt->sizeDelta.x, (ref.y - 2 * kTopMargin) / rt->sizeDelta.y);
    layout.Portrait(*rt, menu::PortraitPlace::Moved({0, 0}).Scale(scale));
}

}  // namespace reef::ui::popup

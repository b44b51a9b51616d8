#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ads/BannerStrip.h"
#include "ui/menus/MenuPortrait.h"
#include "ui/menus/OrientationLayout.h"

namespace reef::menu {

namespace {
// The room a dialog may take on the upright canvas: the width less a margin each side,
// the height less the banner strip and a margin.
constexpr float kSideMargin = 40, kTopMargin = 160;
}  // namespace

void PortraitDialog(GameObject& canvas, GameObject& card) {
    auto* rt = card.GetComponent<ui::RectTransform>();
    if (!rt) return;
    const Vector2 size = rt->sizeDelta;
    if (size.x <= 0 || size.y <= 0) return;
    const Vector2 room{OrientationLayout::kPortraitReference.x - 2 * kSideMargin,
                       OrientationLayout::kPortraitReference.y - ads::kBannerStripHeight - 2 * kTopMargin};
    float scale = std::min(room.x / size.x, room.y / size.y);
    PortraitLayoutOf(canvas).Portrait(*rt, PortraitPlace::Moved({0, ads::kBannerStripHeight / 2}).Scale(scale));
}

}  // namespace reef::menu

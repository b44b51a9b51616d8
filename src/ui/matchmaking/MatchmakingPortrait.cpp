/*
 * Places the upright matchmaking hint 50 units above the banner strip's height and limits it to
 * 1000 units wide.
 */
#include "ui/matchmaking/MatchmakingPortrait.h"

#include "ui/ads/BannerStrip.h"
#include "ui/menus/OrientationLayout.h"

namespace reef {

void PortraitMatchmaking(GameObject& canvas) {
    menu::PortraitLayoutOf(canvas).Portrait(
        "SafeArea/Hint", menu::PortraitPlace::Moved({0, ads::kBannerStripHeight + 50}).Size({1000, 60}));
}

}  // namespace reef

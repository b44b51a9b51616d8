/*
 * Gives the canvas's portrait layout a place for the parts of the house ad. The paths are the
 * object names set in HouseAdScreen::Build, so a rename there must be repeated here. The banner
 * has no "HouseAd/" prefix because it sits beside the full-screen ad, not inside it.
 */
#include "ui/ads/HouseAdPortrait.h"

#include "ui/ads/BannerStrip.h"
#include "ui/menus/OrientationLayout.h"

namespace reef::ads {

void PortraitHouseAd(GameObject& canvas) {
    using menu::PortraitPlace;
    menu::PortraitLayoutOf(canvas)
        .Portrait("HouseAd/Kind", PortraitPlace::Moved({0, 560}))
        .Portrait("HouseAd/Fish", PortraitPlace::Moved({0, 160}).Scale(1.25f))
        .Portrait("HouseAd/Pitch", PortraitPlace::Moved({0, -230}).Size({1040, 110}).Scale(0.8f))
        .Portrait("HouseAd/PlayNow", PortraitPlace::Moved({0, -420}).Scale(1.25f))
        .Portrait("HouseAd/Timer", PortraitPlace::Moved({-240, -120}))
        .Portrait("HouseAd/CloseAdButton", PortraitPlace::Moved({-70, -120}))
        .Portrait("HouseAd/AdTag", PortraitPlace::Moved({210, -120}))
        // Registered unmoved so it rides above a home bar like the menus over it.
        .Portrait("HouseBanner", PortraitPlace::Moved({0, kBannerStripHeight / 2}));
}

}  // namespace reef::ads

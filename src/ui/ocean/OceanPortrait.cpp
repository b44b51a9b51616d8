/*
 * Gives the canvas's portrait layout a place for the tutorial and title objects, each addressed by
 * its object path, so a renamed object needs its path changed here too.
 */
#include "ui/ocean/OceanPortrait.h"

#include <string>

#include "ui/ads/BannerStrip.h"
#include "ui/menus/OrientationLayout.h"

namespace reef {

namespace {
// Right of the presenter, under the title ribbon.
constexpr float kBubbleTop = -180;
constexpr float kBubbleWidth = 760, kBubbleHeight = 180;
}  // namespace

void PortraitOcean(GameObject& canvas) {
    using menu::PortraitPlace;
    menu::OrientationLayout& layout = menu::PortraitLayoutOf(canvas);
    // The skip button takes 40 off this, which still leaves it 80 beyond the strip's height.
    const float above = ads::kBannerStripHeight + 120;
    for (const char* step : {"Step1Home", "Step1EndGame", "Step2", "Step3", "Step4"}) {
        const std::string at = std::string("OceanTutorial/") + step;
        // The text box is 700 by 160 inside the 760 by 180 bubble, so the words keep clear of its
        // edge.
        layout.Portrait(at + "/Bubble", PortraitPlace::Moved({140, kBubbleTop}).Size({kBubbleWidth, kBubbleHeight}))
            .Portrait(at + "/Bubble/Text", PortraitPlace::Moved({0, 0}).Size({kBubbleWidth - 60, kBubbleHeight - 20}))
            .Portrait(at + "/SkipTutorialButton", PortraitPlace::Moved({-30, above - 40}));
    }
    // A narrower title, so the close button beside it stays whole.
    layout.Portrait("Control/SafeArea/TitleRibbon", PortraitPlace::Moved({-40, -40}).Scale(0.86f))
        .Portrait("Control/SafeArea/CloseButton", PortraitPlace::Moved({-66, -100}))
        .Portrait("OceanTutorial/Step2/NextButton", PortraitPlace::Moved({0, above}))
        .Portrait("OceanTutorial/Presenter", PortraitPlace::Moved({10, kBubbleTop + 10}));
}

}  // namespace reef

// Where the local ad network puts its ads on screen: a full-screen house ad with a
// countdown (an interstitial can be closed once it ends; a rewarded video can be closed
// at any time, and pays only when watched to the end) and a house banner.
#pragma once

#include <functional>
#include <string>

namespace reef {

struct HouseAdRequest {
    bool rewarded = false;
    std::string fishId;     // the game's own fish the ad is for
    float seconds = 5;      // the countdown
    std::function<void()> onClicked;
    // The player closed the ad; `watchedToEnd` when the countdown had run out.
    std::function<void(bool watchedToEnd)> onClosed;
};

class IAdDisplay {
public:
    virtual ~IAdDisplay() = default;
    // False when the ad cannot be put on screen.
    virtual bool ShowFullScreen(HouseAdRequest request) = 0;
    virtual void SetBannerShown(bool shown, const std::string& fishId) = 0;
};

}  // namespace reef

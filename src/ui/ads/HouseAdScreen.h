// The local ad network's screen: a full-screen house ad for one of the game's own
// fish, clearly labelled as an ad, with its countdown. An interstitial can be closed
// once the countdown ends; a rewarded video can be closed at any time but pays only
// when the countdown has run out. The house banner sits at the bottom centre. The ad
// counts real time, so a slowed world does not stretch it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "services/ads/IAdDisplay.h"

namespace reef {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class HouseAdScreen : public Component, public IAdDisplay {
public:
    static constexpr int kSortingOrder = 200;

    bool ShowFullScreen(HouseAdRequest request) override;
    void SetBannerShown(bool shown, const std::string& fishId) override;

    bool showing() const { return showing_; }
    bool rewarded() const { return request_.rewarded; }
    // The countdown has run out (a rewarded video has earned its reward).
    bool finished() const { return showing_ && left_ <= 0; }
    bool closable() const { return showing_ && (request_.rewarded || left_ <= 0); }
    bool bannerShown() const { return bannerShown_; }
    float secondsLeft() const { return left_; }
    const std::string& fishId() const { return request_.fishId; }
    // The player's close; refused (false) while an interstitial counts down.
    bool Close();
    void Click();

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void Refresh();
    GameObject* full_ = nullptr;
    GameObject* banner_ = nullptr;
    ui::Image* fishImage_ = nullptr;
    ui::Image* bannerFish_ = nullptr;
    ui::Text* pitch_ = nullptr;
    ui::Text* bannerText_ = nullptr;
    ui::Text* countdown_ = nullptr;
    ui::Text* kind_ = nullptr;
    ui::Button* close_ = nullptr;
    HouseAdRequest request_;
    bool showing_ = false;
    bool bannerShown_ = false;
    float left_ = 0;
    int shownSeconds_ = -2;
};

}  // namespace reef

/*
 * Builds the full-screen ad and the banner once, both hidden, and afterwards just switches them on
 * and fills in their texts. ShowFullScreen stores the request and starts the countdown, Update
 * runs it down, and Refresh brings the labels and the close button in line with the time left.
 * Close ends the ad and reports through the request's callback whether it was watched to the end.
 * The banner has its own state and can be shown or hidden while a full-screen ad is open.
 */
#include "ui/ads/HouseAdScreen.h"

#include <cmath>

#include "data/GameConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/ads/BannerStrip.h"
#include "ui/ads/HouseAdPortrait.h"
#include "ui/match/MatchUiKit.h"
#include "ui/menus/MenuKit.h"
#include "ui/popups/PopupKit.h"

namespace reef {

namespace {
struct FishLook {
    std::string img;
    std::string name;
};

// Follows the fish id to its shop entry and from there to its asset, which holds the picture and
// display name. If a link is missing, the picture stays empty and the id itself serves as the
// name, so the ad still has a text.
FishLook LookOf(const std::string& fishId) {
    FishLook look{"", fishId};
    if (!GameConfigManager::IsInstanceValid()) return look;
    GameConfigManager* configs = GameConfigManager::Instance();
    const FishData* fish = configs->FishDataConfig.GetFishShopById(fishId);
    const FishAsset* asset = fish ? configs->FishAssetsConfig.FindFishAssetById(fish->AssetId) : nullptr;
    if (asset) {
        look.img = asset->Img;
        if (!asset->DisplayName.empty()) look.name = asset->DisplayName;
    }
    return look;
}
}  // namespace

void HouseAdScreen::Awake() { Build(); }

void HouseAdScreen::Build() {
    using namespace ui;
    Canvas& canvas = CreateCanvas(gameObject(), "HouseAdCanvas", kSortingOrder, {1920, 1080}, 1);
    GameObject& c = canvas.gameObject();
    // Scaled like the menus it covers, so the banner keeps its place on any screen shape.
    c.AddComponent<menu::MenuCanvasFit>();

    Image& back = CreateImage(c, "HouseAd", Color(0.05f, 0.02f, 0.2f), {0, 0});
    RectOf(back.gameObject()).Stretch();
    back.fill = ImageFill::VerticalGradient;
    back.gradientColor = Color(0.1f, 0.55f, 0.8f);
    // The parts of the full-screen ad are children of this object, so one SetActive shows or hides
    // them together.
    full_ = &back.gameObject();
    popup::Rays(*full_, 1400, {0, 40}, Color(1, 0.9f, 0.5f, 0.35f));
    // The label every ad carries.
    Image& tag = CreateImage(*full_, "AdTag", Color(1, 0.86f, 0.22f), {360, 70});
    RectOf(tag.gameObject()).SetAnchor({0, 1});
    RectOf(tag.gameObject()).anchoredPosition = {220, -60};
    tag.cornerRadius = 18;
    Text& tagText = CreateText(tag.gameObject(), "Text", "AD - HOUSE AD", 36, Color(0.2f, 0.1f, 0), {360, 70});
    tagText.bold = true;
    kind_ = &hud::Label(*full_, "Kind", "", 36, Color(0.85f, 0.95f, 1), {900, 60}, {0, 470});
    kind_->bold = false;

    Image& fish = CreateImage(*full_, "Fish", Color::Clear(), {720, 460}, {0, 90});
    // The picture takes no pointer hits, so it cannot swallow a press.
    fish.raycastTarget = false;
    fish.gameObject().AddComponent<Pulse>()->amount = 0.04f;
    fishImage_ = &fish;
    pitch_ = &hud::Label(*full_, "Pitch", "", 70, hud::kYellow, {1500, 110}, {0, -200});
    Button& play = popup::CandyButton(*full_, "PlayNow", "PLAY NOW", popup::kGreen, {460, 130}, {0, -340});
    play.gameObject().AddComponent<Pulse>();
    play.onClick.AddListener([this] { Click(); });

    Image& timer = CreateImage(*full_, "Timer", Color(0, 0, 0, 0.45f), {150, 150});
    RectOf(timer.gameObject()).SetAnchor({1, 1});
    RectOf(timer.gameObject()).anchoredPosition = {-300, -90};
    // Half of the 150 side, which rounds the square into a circle.
    timer.cornerRadius = 75;
    countdown_ = &hud::Label(timer.gameObject(), "Seconds", "5", 70, Color::White(), {150, 150});
    Button& close = CreateButton(*full_, "CloseAdButton", "X", Color(0, 0, 0, 0.55f), {120, 120});
    RectOf(close.gameObject()).SetAnchor({1, 1});
    RectOf(close.gameObject()).anchoredPosition = {-110, -90};
    close.onClick.AddListener([this] { Close(); });
    close_ = &close;
    full_->SetActive(false);

    // The size comes from the shared strip constants, so the banner covers the same area that
    // other screens keep clear.
    Image& banner = CreateImage(c, "HouseBanner", Color(0.08f, 0.2f, 0.4f, 0.95f), {ads::kBannerStripWidth, ads::kBannerStripHeight});
    RectOf(banner.gameObject()).SetAnchor({0.5f, 0});
    RectOf(banner.gameObject()).anchoredPosition = {0, ads::kBannerStripHeight / 2};
    banner.cornerRadius = 16;
    banner.outlineColor = Color(1, 0.86f, 0.22f);
    banner.outlineWidth = 3;
    banner.raycastTarget = false;
    Image& bannerFish = CreateImage(banner.gameObject(), "Fish", Color::Clear(), {120, 80}, {-240, 0});
    bannerFish.raycastTarget = false;
    bannerFish_ = &bannerFish;
    bannerText_ = &CreateText(banner.gameObject(), "Text", "", 32, Color::White(), {460, 90}, {60, 0});
    bannerText_->bold = true;
    Text& adMark = CreateText(banner.gameObject(), "Ad", "AD", 22, Color(1, 0.86f, 0.22f), {60, 30}, {295, 30});
    adMark.bold = true;
    banner_ = &banner.gameObject();
    banner_->SetActive(false);
    // Comes last, when the objects its paths name exist.
    ads::PortraitHouseAd(c);
}

bool HouseAdScreen::ShowFullScreen(HouseAdRequest request) {
    // One ad at a time: a second request is refused and dropped, and its onClosed is not called
    // here. The same happens before Build has run.
    if (showing_ || !full_) return false;
    request_ = std::move(request);
    showing_ = true;
    left_ = request_.seconds;
    // A value the countdown cannot produce, so the Refresh below writes its texts even for an ad
    // of 0 seconds.
    shownSeconds_ = -2;
    FishLook look = LookOf(request_.fishId);
    if (fishImage_) fishImage_->artKey = look.img;
    if (pitch_) pitch_->text = "Play as " + look.name + " in Reefclash!";
    if (kind_) kind_->text = request_.rewarded ? "Watch to the end for your reward" : "Sponsored by Reefclash";
    full_->SetActive(true);
    Log::Info(std::string("[HouseAd] ") + (request_.rewarded ? "Rewarded video" : "Interstitial") + " for " + request_.fishId);
    Refresh();
    return true;
}

void HouseAdScreen::Refresh() {
    // Rounded up, so 4.2 s shows 5 and 0.3 s still shows 1. Zero appears exactly when the time is
    // out, in step with closable() and finished().
    int secs = left_ > 0 ? static_cast<int>(std::ceil(left_)) : 0;
    // The texts are rewritten when the whole second changes, not on each frame.
    if (secs != shownSeconds_) {
        shownSeconds_ = secs;
        if (countdown_) countdown_->text = secs > 0 ? text::Format("{0}", secs) : "OK";
        // An interstitial keeps the line it got in ShowFullScreen.
        if (request_.rewarded && kind_)
            kind_->text = secs > 0 ? text::Format("Reward in {0} s", secs) : "Reward earned! Close the ad";
    }
    // Outside the check above, because it depends on the exact time left and not on the second
    // shown.
    if (close_) close_->gameObject().SetActive(closable());
}

void HouseAdScreen::Update() {
    if (!showing_) return;
    // A long frame stops at 0: with 0.2 s left and a step of 0.5 s the result is 0, not -0.3.
    if (left_ > 0) left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
    Refresh();
}

bool HouseAdScreen::Close() {
    if (!closable()) return false;
    // A rewarded ad closed with 3 s left reports false. An interstitial gets past the check above
    // just when its time is out, so it reports true.
    bool watched = left_ <= 0;
    showing_ = false;
    full_->SetActive(false);
    Log::Info(std::string("[HouseAd] Closed ") + (watched ? "after the end" : "early"));
    // The request is moved out and the state cleared before the callback runs. A callback may
    // therefore open the next ad at once: showing_ is already false, and the new request is not
    // wiped afterwards.
    HouseAdRequest r = std::move(request_);
    request_ = {};
    if (r.onClosed) r.onClosed(watched);
    return true;
}

// A click leaves the ad open and the countdown running, and a further click reports again.
void HouseAdScreen::Click() {
    if (!showing_) return;
    Log::Info("[HouseAd] Clicked");
    if (request_.onClicked) request_.onClicked();
}

void HouseAdScreen::SetBannerShown(bool shown, const std::string& fishId) {
    // Stored before the check, so bannerShown() gives the last wish even when there is no banner
    // object yet.
    bannerShown_ = shown;
    if (!banner_) return;
    banner_->SetActive(shown);
    // Hiding leaves the old picture and text in place; the next showing replaces them.
    if (shown) {
        FishLook look = LookOf(fishId);
        if (bannerFish_) bannerFish_->artKey = look.img;
        if (bannerText_) bannerText_->text = "Try " + look.name + " now!";
    }
}

}  // namespace reef

/*
 * Looks each frame for one screen that needs an answer, in a fixed order from the ad down to the
 * end screen, and presses at most one button. A branch that presses asks Ready first and calls
 * Answered afterwards, so a screen that stays up gets a fresh pause before its next answer. While
 * a screen higher in the order is showing, the ones below it wait.
 */
#include "PopupPilot.h"

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "platform/core/Time.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/match/TutorialChangeFish.h"
#include "ui/match/UITutorial.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/RevivePopup.h"
#include "ui/popups/TryAndOffer.h"

namespace reef {

// Writes out only for one of the three known words; on false the caller's old policy stays in
// place.
bool PopupPilot::ParsePolicy(const std::string& text, AdsPolicy& out) {
    if (text == "watch") out = AdsPolicy::Watch;
    else if (text == "skip") out = AdsPolicy::Skip;
    else if (text == "close-early") out = AdsPolicy::CloseEarly;
    else return false;
    return true;
}

// Adds up unscaled time, so a change of time scale does not slow the pilot, and starts again from
// zero when another object is passed. With pause 0.5 and frames of 0.25 s, the second call in a
// row returns true.
bool PopupPilot::Ready(const void* what) {
    if (what != seen_) {
        seen_ = what;
        waited_ = 0;
    }
    waited_ += Time::unscaledDeltaTime();
    return waited_ >= pause;
}

void PopupPilot::Answered() {
    ++answers_;
    seen_ = nullptr;
    waited_ = 0;
}

void PopupPilot::Update() {
    // An ad on screen comes first: it covers everything.
    if (HouseAdScreen* ad = ads; ad && ad->showing()) {
        bool close = ad->rewarded() ? (policy == AdsPolicy::CloseEarly ? ad->closable() : ad->finished()) : ad->closable();
        // Ready keeps adding to waited_ after the pause has passed, so the close comes at the
        // longer of the two waits: with 0.5 and 1, after one second.
        if (ad->rewarded() && policy == AdsPolicy::CloseEarly && ad->secondsLeft() > 0) {
            if (!Ready(ad)) return;
            if (waited_ < closeEarlyAfter) return;
        } else if (!close || !Ready(ad)) {
            return;
        }
        ad->Close();
        Answered();
        return;
    }
    if (!GUIManagerBase::IsInstanceValid()) return;
    GUIManagerBase* screens = GUIManagerBase::Instance();
    if (screens->IsShowed(GUIName::GUI_LoadingAdsHandler)) return;  // a video is on its way
    const bool videos = policy != AdsPolicy::Skip;

    if (screens->IsShowed(GUIName::GUI_ReviveHandler)) {
        auto* revive = screens->GetGUI<RevivePopup>(GUIName::GUI_ReviveHandler);
        if (!revive || revive->countdownPaused()) return;
        if (!videos) {
            // The skip button is tested before Ready, so the pause counts from when the button
            // appears, not from when the popup opens.
            if (!revive->skipShown() || !Ready(revive)) return;
            revive->OnClickSkip();
        } else {
            if (!Ready(revive)) return;
            revive->OnClickRevive();
        }
        Answered();
        return;
    }
    if (screens->IsShowed(GUIName::GUI_TryAndOfferHandler)) {
        auto* offer = screens->GetGUI<TryAndOffer>(GUIName::GUI_TryAndOfferHandler);
        if (!offer || !offer->data || !Ready(offer)) return;
        if (offer->data->PopupType == TryAndOfferType::Try) {
            if (videos) offer->OnTryClicked();
            else offer->OnCloseClicked();
        } else if (videos && askedOn_ != offer) {
            askedOn_ = offer;
            offer->OnUnlockClicked();
        } else {
            offer->OnCloseClicked();
        }
        Answered();
        return;
    }
    if (screens->IsShowed(GUIName::GUI_OfferProgressionHandler)) {
        auto* offer = screens->GetGUI<OfferProgressionPopup>(GUIName::GUI_OfferProgressionHandler);
        if (!offer || !Ready(offer)) return;
        // An unset item or a Map is not claimable and goes straight to the close branch, whatever
        // the policy.
        bool claimable = offer->getShopItem && *offer->getShopItem != ShopItemType::Map;
        if (videos && claimable && askedOn_ != offer) {
            askedOn_ = offer;
            offer->OnClickAdsReward();
        } else {
            offer->OnClickClose();
            askedOn_ = nullptr;
        }
        Answered();
        return;
    }
    // The scripted sessions' fish-change panel: the pilot goes on with the fish it offers.
    if (auto* tutorial = screens->GetGUI<UITutorial>(GUIName::GUI_TutorialHandler);
        tutorial && tutorial->FishChange && tutorial->FishChange->shown()) {
        if (!Ready(tutorial->FishChange)) return;
        tutorial->FishChange->OnContinue();
        Answered();
        return;
    }
    if (screens->IsShowed(GUIName::GUI_EndGameV2Handler)) {
        auto* end = screens->GetGUI<EndGameV2>(GUIName::GUI_EndGameV2Handler);
        if (!end || end->headsFlying() || !end->buttonsReady() || !Ready(end)) return;
        // With videos on, an offered double takes two answers: the first asks for it and remembers
        // this screen, the next finds it remembered and plays again.
        if (videos && end->doubleOffered() && doubledOn_ != end) {
            doubledOn_ = end;
            end->OnClickDoubleReward();
        } else {
            doubledOn_ = nullptr;
            // Forgotten between matches, so a popup at the same address can be asked for a video
            // again.
            askedOn_ = nullptr;
            end->OnClickPlayAgain();
        }
        Answered();
    }
}

}  // namespace reef

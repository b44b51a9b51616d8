// The parameter records of the screens the end of a match opens (revive question,
// end screen) and the try offer, so the match can open them by slot without knowing
// the views: each view takes its record as its nested Data.
#pragma once

#include <functional>
#include <string>

namespace reef {

struct RevivePopupData {
    std::function<void()> OnSkip;
    std::function<void()> OnRevive;
};

enum class TryAndOfferType { Try = 0, Offer = 1 };

struct TryAndOfferData {
    TryAndOfferType PopupType = TryAndOfferType::Try;
    std::string FishId;
    std::function<void()> OnClose;
    std::function<void()> OnTry;
    std::function<void()> OnUnlock;
};

struct EndGameData {
    bool IsWin = false;
    std::function<void()> OnHome;
    std::function<void()> OnRetry;
    std::function<void()> OnShop;
};

}  // namespace reef

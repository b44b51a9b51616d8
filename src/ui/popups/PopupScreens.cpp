/*
 * Hands the engine to the register function of each end-of-match screen in turn; a new screen of
 * this group joins by adding its call here.
 */
#include "ui/popups/PopupScreens.h"

#include "ui/endgame/EndGameV2.h"
#include "ui/popups/LoadingAdsPopup.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/RevivePopup.h"
#include "ui/popups/TryAndOffer.h"

namespace reef {

void RegisterPopupScreens(Engine& engine) {
    RegisterReviveScreen(engine);
    RegisterTryAndOfferScreen(engine);
    RegisterOfferProgressionScreen(engine);
    RegisterLoadingAdsScreen(engine);
    RegisterEndGameScreen(engine);
}

}  // namespace reef

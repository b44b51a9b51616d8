/*
 * Passes an offer to its screen, or answers it here by running the close callback a frame later.
 * Hide reaches the screen only after a Show that succeeded.
 */
#include "match/TryOfferDoor.h"

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Log.h"

namespace reef {

void TryOfferDoor::Show(TryAndOfferData data) {
    lastOffered_ = data.FishId;
    ++offersShown_;
    const int slot = GUIName::GUI_TryAndOfferHandler;
    if (GUIManagerBase::IsInstanceValid() && GUIScreenRegistry::Instance().Find(slot)) {
        // The offer is moved into the ShowGUI call, so the callback is copied beforehand and put
        // back if the screen does not open.
        std::function<void()> onClose = data.OnClose;
        if (GUIManagerBase::Instance()->ShowGUI(slot, {std::move(data)})) {
            onScreen_ = true;
            return;
        }
        data.OnClose = std::move(onClose);
    }
    Log::Info("[GamePlay] No try-and-offer screen; the offer of " + lastOffered_ + " is declined");
    StartCoroutine(IDeclineNextFrame(std::move(data.OnClose)));
}

void TryOfferDoor::Hide() {
    if (onScreen_ && GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_TryAndOfferHandler);
    onScreen_ = false;
}

// Waiting a frame lets Show return before the callback runs; an empty callback is skipped.
Routine TryOfferDoor::IDeclineNextFrame(std::function<void()> onClose) {
    co_await NextFrame();
    if (onClose) onClose();
}

}  // namespace reef

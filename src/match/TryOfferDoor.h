// Opens the try-and-offer screen for the match. Without that screen (a match built
// without its screens) the offer is logged and declined on the next frame, so the
// match goes on as if the player closed it.
#pragma once

#include <string>

#include "match/ui/ITryOfferPopup.h"
#include "platform/core/Component.h"

namespace reef {

class TryOfferDoor : public Component, public ITryOfferPopup {
public:
    void Show(TryAndOfferData data) override;
    void Hide() override;

    const std::string& lastOffered() const { return lastOffered_; }
    int offersShown() const { return offersShown_; }

private:
    Routine IDeclineNextFrame(std::function<void()> onClose);
    std::string lastOffered_;
    int offersShown_ = 0;
    bool onScreen_ = false;
};

}  // namespace reef

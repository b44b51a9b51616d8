// The least try-and-offer popup: it declines every offer on the next frame, so a match
// that is due an offer goes on as if the player closed it.
#pragma once

#include <string>

#include "match/ui/ITryOfferPopup.h"
#include "platform/core/Component.h"

namespace reef {

class StandInTryOffer : public Component, public ITryOfferPopup {
public:
    void ShowTry(const std::string& fishId, TryOfferCallbacks callbacks) override;
    void Hide() override { shown_ = false; }

    const std::string& lastOffered() const { return lastOffered_; }
    int offersShown() const { return offersShown_; }

private:
    Routine ICloseNextFrame();
    TryOfferCallbacks callbacks_;
    std::string lastOffered_;
    int offersShown_ = 0;
    bool shown_ = false;
};

}  // namespace reef

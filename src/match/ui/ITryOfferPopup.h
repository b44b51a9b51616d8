// The popup that offers to try a locked fish for one match, and at the end of a match
// in which it was tried, to unlock it.
#pragma once

#include "match/ui/MatchEndScreens.h"

namespace reef {

class ITryOfferPopup {
public:
    virtual ~ITryOfferPopup() = default;
    virtual void Show(TryAndOfferData data) = 0;
    virtual void Hide() = 0;
};

}  // namespace reef

// The popup that offers to try a locked fish for one match.
#pragma once

#include <functional>
#include <string>

namespace reef {

struct TryOfferCallbacks {
    std::function<void()> OnClose;
    std::function<void()> OnTry;
    std::function<void()> OnUnlock;
};

class ITryOfferPopup {
public:
    virtual ~ITryOfferPopup() = default;
    virtual void ShowTry(const std::string& fishId, TryOfferCallbacks callbacks) = 0;
    virtual void Hide() = 0;
};

}  // namespace reef

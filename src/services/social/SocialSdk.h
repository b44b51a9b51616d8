// The social network's SDK, started once at boot. No social network is wired into the
// desktop game: Init reports completion on the next frame and nothing else happens.
#pragma once

#include <functional>

namespace reef {

class SocialSdk {
public:
    static void Init(std::function<void()> onInitComplete);
    static bool IsInitialized() { return initialized_; }

private:
    static inline bool initialized_ = false;
};

}  // namespace reef

// The menus' door to rewarded videos: the ad service's ShowRewardVideoAds, unless a
// test put a player of its own in front of it (to answer success, failure or an early
// close without an ad network).
#pragma once

#include <functional>
#include <string>

namespace reef {

class MenuVideo {
public:
    using Done = std::function<void(bool rewarded)>;
    using Player = std::function<void(const std::string& placement, Done done)>;

    static void Show(const std::string& placement, Done done);
    // Tests: answer videos with `player` instead of the ad service; empty restores it.
    static void SetPlayerForTests(Player player);

private:
    static inline Player player_;
};

}  // namespace reef

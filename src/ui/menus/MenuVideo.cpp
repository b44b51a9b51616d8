/*
 * Sends each video request to the injected player if one is set, otherwise to the ad service,
 * handing over the callback.
 */
#include "ui/menus/MenuVideo.h"

#include "services/ads/AdsMAXManager.h"

namespace reef {

void MenuVideo::Show(const std::string& placement, Done done) {
    if (player_) {
        player_(placement, std::move(done));
        return;
    }
    AdsMAXManager::Instance()->ShowRewardVideoAds(placement, std::move(done));
}

void MenuVideo::SetPlayerForTests(Player player) { player_ = std::move(player); }

}  // namespace reef

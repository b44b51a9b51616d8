/*
 * Handles choosing a shop item and unlocking one through a rewarded video. The unlock calls start
 * the video and leave the work to its answer, which on a reward unlocks, selects, saves and then
 * tells the caller. Selection updates shared static values as well as the user record, then sends
 * a message so that listeners can redraw.
 */
#include "ui/menus/ShopUnlock.h"

#include "core/MessageBus.h"
#include "persistence/UserDataService.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticService.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/MenuVideo.h"

namespace reef {

namespace {
void Announce() { MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem)); }
}  // namespace

void ShopUnlock::SelectFish(const std::string& id, int index) {
    ChoseFish::lastSelectFishId = id;
    // A negative index leaves the shown item as it was, while the id is still stored.
    if (index >= 0) UserDataService::fishAssetIndex = index;
    UserDataService* users = UserDataService::GetInstance(false);
    // The record is marked as changed only when the id differs, so choosing the same fish again
    // causes no needless save.
    if (UserData* record = users ? users->userData() : nullptr; record && record->FishIdSelected != id) {
        record->FishIdSelected = id;
        users->SetDirty();
    }
    // Sent even if the choice did not change, because after a video the item's lock may have
    // changed while its id was already selected.
    Announce();
}

void ShopUnlock::SelectBlade(const std::string& id, int index) {
    ChoseFish::lastSelectBladeId = id;
    if (index >= 0) UserDataService::bladeAssetIndex = index;
    UserDataService* users = UserDataService::GetInstance(false);
    if (UserData* record = users ? users->userData() : nullptr; record && record->BladeIdSelected != id) {
        record->BladeIdSelected = id;
        users->SetDirty();
    }
    Announce();
}

void ShopUnlock::Fish(const std::string& id, int index, std::function<void(bool)> done) {
    AnalyticService::LogEvent("af_rewarded_ad_eligible", {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // The id is copied into the callback because the caller's string may be gone by the time the
    // video ends.
    MenuVideo::Show(kFishPlacement, [id, index, done = std::move(done)](bool rewarded) {
        if (rewarded) {
            // The service is looked up when the answer arrives, not kept from the request, since
            // it may have gone in between.
            if (UserDataService* users = UserDataService::GetInstance(false)) {
                // Unlocking comes before selecting, so listeners told by SelectFish already find
                // the fish unlocked. Saving comes last so that one write holds both changes.
                users->UnlockFish(id);
                SelectFish(id, index);
                users->Save(true);
            }
            Log::Info("[Shop] Fish " + id + " unlocked by a video");
        }
        // Called for both outcomes, so a caller can restore its button after a refused or failed
        // video.
        if (done) done(rewarded);
    });
}

void ShopUnlock::Blade(const std::string& id, int index, std::function<void(bool)> done) {
    AnalyticService::LogEvent("af_rewarded_ad_eligible", {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // Follows the same steps as Fish with the blade placement, so a change to the order in one
    // belongs in the other too.
    MenuVideo::Show(kBladePlacement, [id, index, done = std::move(done)](bool rewarded) {
        if (rewarded) {
            if (UserDataService* users = UserDataService::GetInstance(false)) {
                users->UnlockBlade(id);
                SelectBlade(id, index);
                users->Save(true);
            }
            Log::Info("[Shop] Blade " + id + " unlocked by a video");
        }
        if (done) done(rewarded);
    });
}

}  // namespace reef

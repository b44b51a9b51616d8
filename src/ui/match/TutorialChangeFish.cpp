/*
 * Lets the player pick another fish between tutorial rounds. Show opens the panel, Step moves
 * through the fish still on offer, and OnContinue or OnHome closes it and reports through the
 * callback given to Show: true with an id, or false with an empty one.
 */
#include "ui/match/TutorialChangeFish.h"

#include <algorithm>

#include "data/GameConfigManager.h"
#include "match/MatchRules.h"
#include "persistence/UserDataService.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace reef {

void TutorialChangeFish::Show(bool isDead, Callback callback) {
    callback_ = std::move(callback);
    fishIndexSelected = 0;
    if (messageText)
        messageText->text = isDead ? "Unlucky ! Let try again with new Fish" : "Amazing! Become champion with other Fish";
    // Built on the first Show only; later calls reuse what is left after OnContinue removes each
    // chosen fish. With no user record, every fish counts as unplayed.
    if (!listMade_) {
        listMade_ = true;
        fishList.clear();
        const UserDataService* users = MatchRules::FindUserService();
        const UserData* user = users ? users->UserDataRecord() : nullptr;
        for (const FishData& fish : GameConfigManager::Instance()->FishDataConfig.FishDatas) {
            bool played = user && std::find(user->TutorialFishPlayedList.begin(), user->TutorialFishPlayedList.end(),
                                            fish.Id) != user->TutorialFishPlayedList.end();
            if (!played) fishList.push_back(fish.Id);
        }
    }
    // With nothing to offer, the answer is given at once and the panel is not opened.
    if (fishList.empty()) {
        if (callback_) callback_(false, std::string());
        return;
    }
    for (GameObject* b : btnChoses)
        if (b) b->SetActive(fishList.size() > 1);
    Preview();
    if (panel) panel->SetActive(true);
}

bool TutorialChangeFish::shown() const { return panel && panel->activeSelf(); }

const std::string& TutorialChangeFish::selectedId() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return fishIndexSelected >= 0 && fishIndexSelected < static_cast<int>(fishList.size())
               ? fishList[static_cast<size_t>(fishIndexSelected)]
               : kNone;
}

void TutorialChangeFish::Step(int by) {
    int n = static_cast<int>(fishList.size());
    if (n <= 1) return;
    // Adding n before the second remainder keeps a step back in range: with 3 fish, -1 from 0
    // gives 2.
    fishIndexSelected = ((fishIndexSelected + by) % n + n) % n;
    Preview();
}

void TutorialChangeFish::Preview() {
    if (!fishRenderer) return;
    const FishData* fish = nullptr;
    for (const FishData& f : GameConfigManager::Instance()->FishDataConfig.FishDatas)
        if (f.Id == selectedId()) fish = &f;
    fishRenderer->artKey = fish ? "art/fish/" + fish->AssetId : std::string();
}

void TutorialChangeFish::OnContinue() {
    if (fishList.empty()) return;
    // A copy, since selectedId refers into the list and the erase below would invalidate it.
    std::string id = selectedId();
    fishList.erase(fishList.begin() + fishIndexSelected);
    fishIndexSelected = 0;
    if (panel) panel->SetActive(false);
    // Called through a copy, so a callback that calls Show again can replace callback_ while this
    // one is still running.
    Callback cb = callback_;
    if (cb) cb(true, id);
}

void TutorialChangeFish::OnHome() {
    if (panel) panel->SetActive(false);
    Callback cb = callback_;
    if (cb) cb(false, std::string());
}

}  // namespace reef

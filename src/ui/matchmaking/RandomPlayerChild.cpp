/*
 * Takes one slot from its turning mark to a shown flag and name. Init fills in the flag art and
 * the name while both are hidden, sets the countdown and clears isStop; Update then turns the mark
 * and counts down until it swaps what is visible. The countdown and ForceStop both end in
 * Complete, so the owner's callback runs at most once per Init.
 */
#include "ui/matchmaking/RandomPlayerChild.h"

#include "data/FlagArt.h"
#include "data/GameConfigManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/screen/MovingTextHelper.h"

namespace reef {

void RandomPlayerChild::Init(const std::string& countryCode, const std::string& playerName, float timeAppear,
                             std::function<void()> onCompleteCallback) {
    if (LoadingGo) LoadingGo->SetActive(true);
    if (WaitingGo) WaitingGo->SetActive(true);
    if (FlagImage) {
        FlagImage->gameObject().SetActive(false);
        const FlagSprite* flag = nullptr;
        if (GameConfigManager* config = GameConfigManager::GetInstance(false))
            flag = config->FlagAssetsConfig.GetSpriteByCountryCode(countryCode, "US");
        FlagImage->artKey = flag ? FlagArt::Key(flag->name) : std::string();
    }
    if (PlayerNameText) PlayerNameText->text = playerName;
    ShowName(false);
    if (NameMarquee) NameMarquee->SetSongNameAndInit(playerName);
    onComplete = std::move(onCompleteCallback);
    // The time must be above zero: Update counts down only from a positive value, so a slot
    // started at 0 would turn until ForceStop.
    currentTime = timeAppear;
    angle = LoadingGo ? LoadingGo->localEulerAngles.z : 0;
    isStop = false;
}

void RandomPlayerChild::Complete() {
    // Set before the callback runs, so a callback that calls Init again leaves the slot running
    // with its new callback.
    isStop = true;
    // The callback may start the match: take it out first, so it runs once.
    std::function<void()> done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done();
}

void RandomPlayerChild::ForceStop() { Complete(); }

// The scrolling box stands for the name when there is one.
GameObject* RandomPlayerChild::NameGo() const {
    if (NameMarquee) return &NameMarquee->gameObject();
    return PlayerNameText ? &PlayerNameText->gameObject() : nullptr;
}

void RandomPlayerChild::ShowName(bool shown) {
    if (GameObject* go = NameGo()) go->SetActive(shown);
}

bool RandomPlayerChild::filled() const {
    GameObject* go = NameGo();
    return go && go->activeSelf();
}

void RandomPlayerChild::Update() {
    if (isStop) return;
    float dt = Time::deltaTime();
    angle -= kSpinDegreesPerSecond * dt;
    if (LoadingGo) LoadingGo->localEulerAngles.z = angle;
    if (currentTime > 0) {
        currentTime -= dt;
        if (currentTime <= 0) {
            if (LoadingGo) LoadingGo->SetActive(false);
            if (WaitingGo) WaitingGo->SetActive(false);
            if (FlagImage) FlagImage->gameObject().SetActive(true);
            ShowName(true);
            Complete();
        }
    }
}

}  // namespace reef

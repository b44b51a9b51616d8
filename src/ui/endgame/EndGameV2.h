// The end screen of a match: a victory or game-over banner, the player's fish with
// the heads of its kills on its blade, kills and rank, and (after the scripted
// sessions) the progression panel whose bar the heads fly into one by one. It offers
// the double prize for a video, opens the progression offer when the bar fills, and
// leads home, to a new match, to the shop or to the ocean map.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"
#include "match/ui/MatchEndScreens.h"
#include "platform/core/Math.h"

namespace reef {

class PlayerController;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
class SparkBurst;
}  // namespace ui

class EndGameV2 : public GUIBase {
public:
    using Data = EndGameData;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr int kDefaultMaxHead = 7;

    ui::Text* numberKilled = nullptr;
    ui::Text* numberCurRanking = nullptr;
    GameObject* PosClone = nullptr;
    GameObject* homeGo = nullptr;
    GameObject* retryGo = nullptr;
    GameObject* shopGo = nullptr;
    ui::Text* retryTxt = nullptr;
    GameObject* winGo = nullptr;
    GameObject* gameoverGo = nullptr;
    GameObject* rewardGo = nullptr;
    std::optional<Data> data;
    bool isDoubleReward = true;
    ui::Image* cloneFishImage = nullptr;
    ui::Image* cloneBladeImage = nullptr;
    GameObject* headLayer = nullptr;
    GameObject* posHeadCollected = nullptr;
    ui::Image* fishImgCurrentProgress = nullptr;
    ui::Image* gloveImgCurrentProgress = nullptr;
    ui::Slider* sliderProgress = nullptr;
    ui::Text* txtProgress = nullptr;
    ui::Text* txtNumberHeadDouble = nullptr;
    ui::SparkBurst* particleHeadCollected = nullptr;
    ui::Text* TitleProgress = nullptr;
    ui::Text* NoProgress = nullptr;
    GameObject* FinishAllProgress = nullptr;
    GameObject* FishHeadContent = nullptr;
    GameObject* UnlockDescription = nullptr;
    GameObject* LockIconProgress = nullptr;
    ui::Button* mapButton = nullptr;
    int LastFragmentCount = 0;
    int fishHeadRequire = 0;
    int TotalFragmentCollected = 0;
    PlayerController* player = nullptr;
    std::vector<GameObject*> listHeadGo;
    std::vector<GameObject*> listHeadAnim;
    bool isFinishAnim = true;

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override;
    void OnEndShowing() override;
    void OnBeginHidding() override;
    void OnClickPlayAgain();
    void OnClickHome();
    void OnClickShop();
    void OnMapOceanClicked();
    void OnClickDoubleReward();
    void OnCompletedDoubleReward(bool isSuccess);
    void CloseOffer();
    void ShowUnlockedItem();
    bool isSkipOffer() const;

    // For the pilot and tests: heads still flying, heads that arrived, offers opened.
    bool headsFlying() const { return !flying_.empty() || !isFinishAnim; }
    int headsArrived() const { return arrived_; }
    int offersOpened() const { return offersOpened_; }
    bool doubleOffered() const;
    bool buttonsReady() const;
    float barValue() const;
    // Puts the heads on the blade where the blade now is.
    void LayOutHeads();

protected:
    void Update() override;

private:
    struct Flying {
        GameObject* go;
        Vector2 from, to;
        float t;
        bool last;
    };
    void RunAnimProgression();
    // The panel set up for the ladder's current item, its bar at `shownCount`.
    void ShowCurrentStep(int shownCount);
    Routine ICollectFishHead();
    void AddHeadToList(const std::vector<std::string>& entries, int& index, int count);
    void OnHeadArrived(bool last);
    void OnCompleteAnimHead();
    void ReachedTarget(const char* debugLine);
    void RefreshDoubleReward();
    void SetBar(int count);
    void SetButtonsInteractable(bool on);
    void ClearHeads();

    RoutineHandle animCollectedHead_;
    std::vector<Flying> flying_;
    int arrived_ = 0;
    int offersOpened_ = 0;
    bool leaving_ = false;
};

class EndGameV2Handler : public GUIHandlerBase {};

void RegisterEndGameScreen(Engine& engine);

}  // namespace reef

// The home screen between matches (slot GUI_ChoseFishHandler): the chosen fish holding
// the chosen blade in a live preview, arrows to step through fish and blades, the
// player's name, the ladder step, badges with the usable counts, the unlock controls
// of a locked choice, the settings and ocean buttons, the shop (a second view of the
// same screen) and the play button that starts the next match.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Message.h"
#include "data/BladeData.h"
#include "data/FishData.h"
#include "gui/GUIBase.h"

namespace reef {

class FishRenderTexture;
class GUI_BladeItem;
class GUI_FishItem;
class GUI_ShopController;
class NotificationIcon;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace ui

class ChoseFish : public GUIBase {
public:
    // The choice, shared with the shop, the popups and the match flow.
    static inline std::string lastSelectFishId;
    static inline std::string lastSelectBladeId;
    // The ids, first filled from the user record while empty.
    static const std::string& LastSelectFishAssetID();
    static const std::string& LastSelectBladeAssetID();
    // Whether the rating rule asks for a rating now (the rating service sets it; unset:
    // never).
    static inline std::function<bool()> IsRatingDue;
    // Whether the ocean tutorial is done (ocean selection sets it; unset: done, so the
    // screen never opens ocean selection on its own).
    static inline std::function<bool()> IsOceanTutorialDone;

    FishRenderTexture* FishRender = nullptr;
    ui::InputField* YourNameInput = nullptr;
    ui::Image* FishRenderImg = nullptr;
    NotificationIcon* fishNoti = nullptr;
    NotificationIcon* bladeNoti = nullptr;
    ui::Button* btnPlay = nullptr;
    GUI_ShopController* shopController = nullptr;
    ui::CanvasGroup* ChoseFishCanvas = nullptr;
    ui::CanvasGroup* ShopCanvas = nullptr;
    GameObject* PopupUnlock = nullptr;
    ui::Text* PopupUnlockText = nullptr;
    ui::Text* txtRank = nullptr;
    std::vector<FishData> fishDataList;
    std::vector<BladeData> bladeDataList;
    GUI_FishItem* fishCanUnlock = nullptr;
    GUI_BladeItem* bladeCanUnlock = nullptr;
    bool isFishPlayable = true;
    bool isBladePlayable = true;
    ui::Button* btnCreateShortcut = nullptr;
    ui::Button* btnInviteFriend = nullptr;
    int countListFishPlayable = 0;
    int countListBladePlayable = 0;
    ui::Button* MapButton = nullptr;

    // Scene parts the builder wires.
    ui::Text* fishNameText = nullptr;
    ui::Text* skillText = nullptr;
    ui::Text* bladeNameText = nullptr;
    GameObject* fishLock = nullptr;        // the chosen fish is locked: how to open it
    ui::Text* fishLockText = nullptr;
    ui::Button* fishVideoButton = nullptr;
    GameObject* bladeLock = nullptr;
    ui::Text* bladeLockText = nullptr;
    ui::Button* bladeVideoButton = nullptr;
    GameObject* canUnlockPanel = nullptr;  // holds the two highlights
    ui::RectTransform* previewHolder = nullptr;

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override;
    void OnEndShowing() override;
    void ShowWebExtras();
    void OnBeginHidding() override;
    // The back key closes the shop view; on the selection view it is left to the game.
    void OnBackKeyAndroid() override;

    void OnPlayClicked();
    void OnNextFishClicked() { StepFish(1); }
    void OnPrevFishClicked() { StepFish(-1); }
    void OnNextBladeClicked() { StepBlade(1); }
    void OnPrevBladeClicked() { StepBlade(-1); }
    void OnClickOpenShop(int ForceTabOpen);
    void OnClickCloseShop();
    void OnClickFishWatchVideo();
    void OnClickBladeWatchVideo();
    void OnMapOceanClicked();
    void OnSettingClicked();
    void CheckItemCanUnlock();
    void OpenCheckUnlockPopup();
    void OnUpdateShopItem(const Message& message);
    void OnNameEdited(const std::string& text);

    bool shopShown() const { return shopShown_; }
    const std::string& shownFishId() const;
    const std::string& shownBladeId() const;
    // The locked-choice notice's text for the two flags.
    static std::string UnlockNotice(bool fishPlayable, bool bladePlayable);

protected:
    void Update() override;

private:
    void RefreshPreview();
    void RefreshBadges();
    void RefreshLocks();
    void ShowNotice();
    void StepFish(int by);
    void StepBlade(int by);
    void SetView(bool shop);
    bool subscribed_ = false;
    bool shopShown_ = false;
    bool ratingAsked_ = false;
    // Alive as long as the screen: a host answer that comes after the screen went away
    // finds it expired and touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Registers the template ("ChoseFish") and the handler of slot GUI_ChoseFishHandler.
void RegisterChoseFishScreen(Engine& engine);
void BuildChoseFishScreen(GameObject& root);

}  // namespace reef

// The hidden developer screen (screen slot GUI_GameConfigHandler), behind an access
// code (the `dev_editor_code` setting): edit the gameplay constants and the fish speeds
// and energy live and keep them as stored overrides, switch the ads, input-button and
// theme flags, skip the tutorial, unlock everything, or wipe all stored data and quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameFlowTypes.h"
#include "gui/GUIBase.h"

namespace reef {

class FishDataChild;
class GameObject;
namespace ui {
class InputField;
class Text;
class Toggle;
}  // namespace ui

class GameConfig : public GUIBase {
public:
    // Back to the home screen (the flow sets it: GameService::Home).
    static inline std::function<void()> OnGoHome;

    static bool EnableAds();
    static void SetEnableAds(bool value);
    static bool EnableUI();
    static void SetEnableUI(bool value);
    static bool EnableTansy();
    static void SetEnableTansy(bool value);

    GameObject* PassGo = nullptr;
    GameObject* MenuGo = nullptr;
    GameObject* GamePlayGo = nullptr;
    GameObject* FishDataGo = nullptr;
    GameObject* ConfirmClearGo = nullptr;
    ui::Toggle* EnableAdsToggle = nullptr;
    ui::Toggle* ToggleInput = nullptr;
    ui::Toggle* TansyToggleInput = nullptr;
    ui::InputField* passwordInput = nullptr;
    ui::Text* noticeText = nullptr;
    ui::InputField* cameraSpeedInput = nullptr;
    ui::InputField* rotationSpeedInput = nullptr;
    ui::InputField* energyValueInput = nullptr;
    ui::InputField* maxEnergyInput = nullptr;
    ui::InputField* maxBotInput = nullptr;
    ui::InputField* spawnBotIntervalInput = nullptr;
    ui::InputField* fg1SpeedInput = nullptr;
    ui::InputField* fg2SpeedInput = nullptr;
    ui::InputField* cloneSkillTimeInterval = nullptr;
    ui::InputField* cloneSkillStartScale = nullptr;
    ui::InputField* cloneSkillMaxAILevel = nullptr;
    ui::Toggle* debugToggle = nullptr;
    GameObject* fishChildContent = nullptr;
    std::string rowTemplate;
    std::vector<FishDataChild*> fishChildList;
    int index = 0;
    GameObject* lastGo = nullptr;

    // Whether `entry` (trimmed) is the access code; compares in constant time.
    static bool IsAccessCode(const std::string& entry);

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override;
    void OnShowPasswordClicked();
    void OnPassConfirmClicked();
    void OnShowMenuGoClicked();
    void OnShowGamePlayGoClicked();
    void OnShowFishDataGoClicked();
    void OnApplyClicked();
    void OnApplyFishDataClicked();
    void OnChangeToggleUIGame(bool isOn);
    void OnCloseClicked();
    // The back key cancels the clear-cache question first, else closes the screen.
    void OnBackKeyAndroid() override;
    // Asks first; ClearCacheConfirmed deletes every preference and quits.
    void ClearCacheClicked();
    void ClearCacheConfirmed();
    void OnSkipTutorialClick();
    void UnlockAllClicked();

private:
    void ShowPanel(GameObject* panel);
    void Notice(const std::string& text);
    void CloseAndGoHomeIfPlaying();
    GameState stateBefore_ = GameState::Playing;
};

void RegisterGameConfigScreen(Engine& engine);
void BuildGameConfigScreen(GameObject& root);
void BuildFishDataRow(GameObject& root);

}  // namespace reef

// The pause screen over a match (slot GUI_PauseGameHandler): the three toggles, resume,
// and home (not during the scripted first matches). What resume and home do is the
// HUD's, handed over in the screen's Data record. The back key resumes.
#pragma once

#include <functional>

#include "ui/menus/SettingsToggles.h"

namespace reef {

class PauseGame : public SettingsToggles {
public:
    struct Data {
        std::function<void()> OnHomeClicked;
        std::function<void()> OnResumClicked;
    };

    GameObject* HomeGo = nullptr;
    Data data;

    bool Show(const GUIArgs& parameter) override;
    void OnEndShowing() override;
    void OnBeginHidding() override;
    void OnBackKeyAndroid() override { OnResumeClicked(); }

    void OnHomeClicked();
    void OnResumeClicked();

protected:
    void OnConfigOpening() override;
};

void RegisterPauseGameScreen(Engine& engine);
void BuildPauseGameScreen(GameObject& root);

}  // namespace reef

// The settings screen over fish selection (slot GUI_SettingsHandler): music, sound and
// haptic switches, the config button, and close (also the back key).
#pragma once

#include "ui/menus/SettingsToggles.h"

namespace reef {

class Settings : public SettingsToggles {
public:
    void OnClose() { Hide({}); }
    void OnBackKeyAndroid() override { OnClose(); }
};

void RegisterSettingsScreen(Engine& engine);
void BuildSettingsScreen(GameObject& root);

}  // namespace reef

// What the pause and settings screens share: the music, sound and haptic toggles that
// write the user record, and the config button whose fifth tap opens the developer
// screen. Each showing reads the toggles from the record; hiding saves it (not forced).
#pragma once

#include "gui/GUIBase.h"

namespace reef {

namespace ui {
class TwoStateVisual;
}

class SettingsToggles : public GUIBase {
public:
    static constexpr int kConfigTaps = 5;

    ui::TwoStateVisual* MusicState = nullptr;
    ui::TwoStateVisual* SoundState = nullptr;
    ui::TwoStateVisual* HapticState = nullptr;
    bool enableMusic = true;
    bool enableSound = true;
    bool enableHaptic = true;
    int count = 0;

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override;

    void OnMusicClicked();
    void OnSoundClicked();
    void OnHapticClicked();
    void OnShowConfigClicked();

protected:
    // The fifth tap, before the developer screen opens (the pause screen resumes).
    virtual void OnConfigOpening() {}

private:
    void AfterToggle();
};

}  // namespace reef

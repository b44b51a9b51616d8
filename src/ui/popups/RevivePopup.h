// The revive question after the player's fish died: a countdown ring and bar, a
// revive button that asks for a rewarded video, and a skip button that shows once
// CountdownSkip seconds have passed (or at once when the revive was pressed). The
// countdown runs in game time; its end counts as a skip.
#pragma once

#include <optional>

#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"
#include "match/ui/MatchEndScreens.h"

namespace reef {

namespace ui {
class Button;
class Slider;
class Text;
class SparkBurst;
}  // namespace ui

class RevivePopup : public GUIBase {
public:
    using Data = RevivePopupData;

    ui::Text* txtCountdown = nullptr;
    ui::Button* btnRevive = nullptr;
    ui::Button* btnSkip = nullptr;
    ui::Slider* sliderCountdown = nullptr;
    ui::SparkBurst* tickBurst = nullptr;
    float Countdown = 5;
    float curCountdown = 0;
    float CountdownSkip = 3;
    std::optional<Data> data;

    bool Show(const GUIArgs& parameter) override;
    void OnClickRevive();
    void OnClickSkip();
    // The countdown is held while a video is asked for.
    bool countdownPaused() const { return paused_; }
    bool skipShown() const;
    int secondsShown() const { return shownSeconds_; }

protected:
    void Update() override;

private:
    void StartCountdown();
    void Refresh();
    bool running_ = false;
    bool paused_ = false;
    bool answered_ = false;
    int shownSeconds_ = -1;
};

class ReviveHandler : public GUIHandlerBase {};

void RegisterReviveScreen(Engine& engine);

}  // namespace reef

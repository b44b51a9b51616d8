// What the match controller asks of the in-match HUD: clock, kills, energy, the short
// full-screen effects, the joystick and the rush button.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace reef {

class IGamePlayHud {
public:
    virtual ~IGamePlayHud() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void SetInputAlpha(float alpha) = 0;
    // Shows or hides the joystick and the rush button.
    virtual void ShowInputBtn(bool isActive) = 0;
    virtual void UpdateTimeSurvive(float secondsLeft) = 0;
    virtual void UpdateKill(int kill) = 0;
    virtual void UpdateEnergy(int current, int max) = 0;
    virtual void StartBossAppearEffect() = 0;
    virtual void StarWinEffect() = 0;
    virtual void StartInkEffect() = 0;
    virtual void StopAllEffect() = 0;
    // The joystick: its direction and whether a finger holds the handle.
    virtual Vector2 JoystickDirection() const = 0;
    virtual bool JoystickOnHandle() const = 0;
    // The rush button; connecting again replaces the earlier connection.
    virtual void ConnectRush(std::function<void(bool)> onRush) = 0;
    // A hand in code (the headless pilot): while set, it holds the joystick in the
    // direction it returns; PressRush presses or releases the rush button.
    virtual void SetPilot(std::function<Vector2()> pilot) = 0;
    virtual void PressRush(bool on) = 0;
};

}  // namespace reef

// What the match controller asks of the in-match HUD: clock, kills, energy, the
// joystick and the rush button.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace reef {

class IGamePlayHud {
public:
    virtual ~IGamePlayHud() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void SetInputAlpha(float alpha) = 0;
    virtual void UpdateTimeSurvive(float secondsLeft) = 0;
    virtual void UpdateKill(int kill) = 0;
    virtual void UpdateEnergy(int current, int max) = 0;
    // The joystick: its direction and whether a finger holds the handle.
    virtual Vector2 JoystickDirection() const = 0;
    virtual bool JoystickOnHandle() const = 0;
    // The rush button; connecting again replaces the earlier connection.
    virtual void ConnectRush(std::function<void(bool)> onRush) = 0;
    // The warning before a boss comes; a HUD without one shows nothing.
    virtual void StartBossAppearEffect() {}
};

}  // namespace reef

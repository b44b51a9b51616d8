// The guided overlay of a new player's first match: it drives the steps and hands the
// match its joystick and rush button while it runs.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace reef {

class ITutorialOverlay {
public:
    using StepCallback = std::function<void(const std::string& step, bool isPauseGame)>;
    virtual ~ITutorialOverlay() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void Init(StepCallback onStep) = 0;
    virtual Vector2 JoystickDirection() const = 0;
    virtual bool JoystickOnHandle() const = 0;
    // Connects the overlay's rush button (an empty function disconnects it).
    virtual void ConnectRush(std::function<void(bool)> onRush) = 0;
    // Headless runs: the overlay presses its own way through the steps.
    virtual void SetAutoPlay(bool on) = 0;
    // Offers the fish not yet played after a scripted session: answers (true, fish id) on
    // Continue, (false, "") on Home, or (false, "") at once when no fish is left (as an
    // overlay without the panel does).
    virtual void ShowFishChange(bool /*isDead*/, std::function<void(bool isContinue, const std::string& fishId)> onAnswer) {
        if (onAnswer) onAnswer(false, std::string());
    }
};

}  // namespace reef

// The least tutorial overlay that lets a first match run: it walks through the steps
// on a timer of real time and holds its joystick to the right.
#pragma once

#include <functional>
#include <string_view>

#include "match/ui/ITutorialOverlay.h"
#include "platform/core/Component.h"

namespace reef {

class StandInTutorial : public Component, public ITutorialOverlay {
public:
    static constexpr float kStepSeconds = 0.5f;

    void SetShown(bool shown) override { shown_ = shown; }
    void Init(StepCallback onStep) override;
    Vector2 JoystickDirection() const override { return {1, 0}; }
    bool JoystickOnHandle() const override { return true; }
    void ConnectRush(std::function<void(bool)> onRush) override { rush_ = std::move(onRush); }
    void SetAutoPlay(bool) override {}  // it always plays itself

    bool shown() const { return shown_; }
    bool rushConnected() const { return static_cast<bool>(rush_); }

private:
    Routine ISteps();
    StepCallback onStep_;
    std::function<void(bool)> rush_;
    bool shown_ = false;
};

}  // namespace reef

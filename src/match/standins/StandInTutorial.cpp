#include "match/standins/StandInTutorial.h"

namespace reef {

void StandInTutorial::Init(StepCallback onStep) {
    onStep_ = std::move(onStep);
    StopAllCoroutines();
    StartCoroutine(ISteps());
}

Routine StandInTutorial::ISteps() {
    // The order in which the overlay reports its steps.
    struct Step {
        const char* name;
        bool pause;
    };
    static constexpr Step kSteps[] = {
        {"step2_joystick", true}, {"step2_joystick", false}, {"step3_btnrush", true},
        {"step3_btnrush", false}, {"step4", true},           {"finishTutorial", false},
    };
    for (const Step& step : kSteps) {
        co_await RealSeconds(kStepSeconds);
        if (std::string_view(step.name) == "step4" && rush_) rush_(true);  // the player tried the rush
        if (onStep_) onStep_(step.name, step.pause);
    }
    shown_ = false;
}

}  // namespace reef

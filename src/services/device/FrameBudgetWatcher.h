// Lowers the quality of Auto when the frames stay over their budget: after five real
// seconds in which nine frames in ten took longer than the frame-rate cap allows (with
// a quarter of slack), the hardware score's frame-time penalty rises by 0.1 (stored),
// and Auto's profile is taken again. A choice other than Auto is left alone, and the
// first seconds of a run (start-up, first bakes) do not count.
#pragma once

#include "platform/core/Component.h"

namespace reef {

class FrameBudgetWatcher : public Component {
public:
    static constexpr float kWindowSeconds = 5;
    static constexpr float kPenaltyStep = 0.1f;
    static constexpr float kWarmUpSeconds = 5;
    int penaltiesApplied() const { return penalties_; }

protected:
    void Update() override;

private:
    float warmUp_ = 0;
    float windowTime_ = 0;
    int frames_ = 0, slowFrames_ = 0;
    int penalties_ = 0;
};

}  // namespace reef

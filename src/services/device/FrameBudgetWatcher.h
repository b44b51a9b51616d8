// Lowers the quality of Auto when the frames stay over their budget: after five real
// seconds in which nine frames in ten took longer than the frame-rate cap allows (with
// a quarter of slack), the hardware score's frame-time penalty rises by 0.1 (stored),
// and Auto's profile is taken again. A choice other than Auto is left alone.
#pragma once

#include "platform/core/Component.h"

namespace reef {

class FrameBudgetWatcher : public Component {
public:
    static constexpr float kWindowSeconds = 5;
    static constexpr float kPenaltyStep = 0.1f;
    int penaltiesApplied() const { return penalties_; }

protected:
    void Update() override;

private:
    float windowTime_ = 0;
    int frames_ = 0, slowFrames_ = 0;
    int penalties_ = 0;
};

}  // namespace reef

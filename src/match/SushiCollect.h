// A sushi piece spilled by a dying fish: it drifts to a resting place (not catchable
// on the way), is worth 10 points there, and vanishes after a while of real time.
#pragma once

#include "match/Collectable.h"
#include "platform/core/Routine.h"

namespace reef {

class Renderer;

class SushiCollect : public Collectable {
public:
    static constexpr int32_t kRestingPoints = 10;
    static constexpr int kOnTopOrder = 99;
    static constexpr float kOnTopSeconds = 4;

    Renderer* spriteRenderer = nullptr;

    bool IsSushi() const override { return true; }

    void InitWithDriftDelay(int32_t energyValue, Vector2 centerPos, float timeFloat, float angleMin, float angleMax,
                            float lengthMin, float lengthMax);
    // Catches it after `time` seconds of real time (nothing when it was eaten before).
    void DisableAfter(float time);
    // Draws it above everything for a few seconds of real time.
    void ShowOnTop();

    bool isDrifting() const { return drifting_; }

protected:
    void OnDisable() override;
    void Destroy() override;

private:
    Routine IDisableAfter(float time, uint64_t life);
    Routine IShowOnTop(uint64_t life);
    bool drifting_ = false;
    bool onTop_ = false;
    bool counted_ = false;  // counted in the match's sushi number until removed
    int savedOrder_ = 0;
    int32_t driftEnergy_ = 0;
};

}  // namespace reef

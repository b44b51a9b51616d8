// The world slow-down: the player's death drops the time scale to a fraction and
// ramps it back to normal over a few seconds of real time; the pause stops time.
// Nothing else changes the engine's time scale.
#pragma once

#include "core/SingletonMono.h"

namespace reef {

class TimeManager : public SingletonMono<TimeManager> {
public:
    float SlowdownFactor = 0.05f;
    float SlowdownDuration = 2.0f;  // real seconds of the ramp from 0 to the normal speed
    bool isSlowdown = false;
    float lastFixedDeltaTime = 0.02f;  // the speed to come back to
    float lastTimeScale = 1.0f;

    void StartSlowdownWorld(float duration, float factor);
    void StopTime();
    void ResumeTime();
    bool isStopped() const { return isStopped_; }

protected:
    void Update() override;
    // Going away in the middle of a slow-down or a stop (a scene load), it puts the
    // engine back to the saved speed rather than leave the next scene slowed.
    void OnDestroy() override;

private:
    void SaveEngineSpeed();
    void RestoreEngineSpeed();
    bool isStopped_ = false;
};

}  // namespace reef

#include "core/TimeManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace reef {

namespace {
constexpr float kBaseFixedStep = 0.02f;
constexpr float kStoppedScale = 0.01f;
}  // namespace

void TimeManager::SaveEngineSpeed() {
    lastFixedDeltaTime = Time::fixedDeltaTime();
    lastTimeScale = Time::timeScale();
}

void TimeManager::RestoreEngineSpeed() {
    Time::SetTimeScale(lastTimeScale);
    Time::SetFixedDeltaTime(lastFixedDeltaTime);
}

void TimeManager::StartSlowdownWorld(float duration, float factor) {
    SlowdownFactor = factor;
    SlowdownDuration = duration;
    if (isSlowdown) {
        Log::Error("Is on Slowdown");  // the first call's saved speed stays the one to return to
    } else if (!isStopped_) {
        SaveEngineSpeed();
    }
    isStopped_ = false;
    isSlowdown = true;
    Time::SetTimeScale(factor);
    Time::SetFixedDeltaTime(Time::timeScale() * kBaseFixedStep);
}

void TimeManager::Update() {
    if (!isSlowdown) return;
    if (SlowdownDuration <= 0) {  // no ramp: straight back
        RestoreEngineSpeed();
        isSlowdown = false;
        return;
    }
    Time::SetTimeScale(Time::timeScale() + (1.0f / SlowdownDuration) * Time::unscaledDeltaTime());
    if (Time::timeScale() > lastTimeScale) {
        RestoreEngineSpeed();
        isSlowdown = false;
    }
}

void TimeManager::OnDestroy() {
    if (!isSlowdown && !isStopped_) return;
    RestoreEngineSpeed();
    isSlowdown = false;
    isStopped_ = false;
}

void TimeManager::StopTime() {
    // Stopped during a slow-down (or twice), the speed to come back to is still the
    // normal one saved before, not the slowed or stopped one.
    if (!isSlowdown && !isStopped_) SaveEngineSpeed();
    isSlowdown = false;
    isStopped_ = true;
    Time::SetTimeScale(kStoppedScale);
}

void TimeManager::ResumeTime() {
    Time::SetTimeScale(kStoppedScale);
    isStopped_ = false;
    isSlowdown = true;
    SlowdownDuration = 0.5f;
}

}  // namespace reef

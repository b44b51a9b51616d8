/*
 * Forwards every call to the clock of the current engine and caches nothing, so the values follow
 * whichever engine is current.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace reef {

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::timeScale() { return C().timeScale; }
// A negative scale is stored as 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { C().fixedDeltaTime = step; }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
// Keeps the precision the float version loses: past 131072 seconds, floats are 1/64 second apart.
double Time::realtimeSinceStartupAsDouble() { return C().realtimeSinceStartup; }
double Time::realtimeNow() { return C().realtimeNow(); }
int64_t Time::frameCount() { return C().frameCount; }
int Time::targetFrameRate() { return C().targetFrameRate; }
// Zero or a negative rate selects 60.
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps > 0 ? fps : 60; }

}  // namespace reef

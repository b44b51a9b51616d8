// The engine's one clock: game time (scaled by the time scale), unscaled frame time,
// real time since start-up, the fixed physics step and the target frame rate.
// In headless runs real time is simulated, so every run is repeatable.
//
// Game code reads these, never the wall clock. The only way to see real time move
// inside a frame is realtimeNow(), which reads the host's real-time source: the windowed
// host sets one, headless runs and tests do not, and then it is the simulated
// realtimeSinceStartup, which stands still within a frame.
#pragma once

#include <cstdint>

namespace reef {

struct Clock {
    float deltaTime = 0;           // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;   // real seconds of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // game seconds per physics step
    double time = 0;               // game seconds since start-up
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never runs more game time than this
    bool inFixedStep = false;
    // The host's real-time source: real seconds on a clock of its own (any origin, only
    // differences count), read at the moment of the call. Null headless.
    double (*realtimeSource)() = nullptr;

    // Real seconds now: the host's source when it set one, else realtimeSinceStartup
    // (simulated headless, standing still within a frame). Only differences count.
    double realtimeNow() const { return realtimeSource ? realtimeSource() : realtimeSinceStartup; }
};

// Static view of the current engine's clock, the way game code reads time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // See Clock::realtimeNow: moves inside a frame only where the host has a real clock.
    static double realtimeNow();
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace reef

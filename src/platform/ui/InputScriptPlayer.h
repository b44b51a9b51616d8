// Plays an input script (platform/system/InputScript.h) into the input layer, as if a
// person did it: pointer steps are the mouse's left button, `stick` is controller 0's
// left stick (connected on first use), `press` finds the widget through the engine's UI
// system. BeforeFrame runs the steps that are due at the top of a frame, after the
// backend's own events; AfterFrame takes the screenshots of that frame once it is drawn.
//
// A step that cannot be done, and each bad line of the script, goes to onFailure with
// its line, and the script goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/system/InputScript.h"

namespace reef {

class Engine;
class Input;

class InputScriptPlayer {
public:
    InputScriptPlayer(Engine& engine, Input& input, InputScript script);

    std::function<void(int line, const std::string& error)> onFailure;

    // `frameSeconds`: the unscaled time the coming frame advances the clock by.
    void BeforeFrame(double frameSeconds);
    void AfterFrame();

    // A `quit` step ran: the run ends after this frame.
    bool quitRequested() const { return quit_; }
    // Every step has run (and every bad line has been reported).
    bool finished() const {
        return next_ >= script_.steps.size() && nextError_ >= script_.errors.size() && !waiting_ && !waitingFor_;
    }
    // The script takes screenshots, so the run must draw real pixels.
    bool wantsPixels() const;
    // This frame ends on a screenshot (a screenshot step ran at its top).
    bool screenshotDue() const { return !screenshots_.empty(); }

    // The size, in pixels, that script fractions and input positions refer to: what
    // the UI lays out for, else the graphics device's output.
    static Vector2 ScreenSizeOf(const Engine& engine);
    // Where a tap on the widget `name` lands (screen pixels, y down), when it could be
    // pressed now; else false and why not (not there, not shown, covered).
    static bool Locate(Engine& engine, const std::string& name, Vector2& at, std::string& error);

private:
    void Run(const InputStep& step);
    void Press(const InputStep& step);
    // A waitfor step: counts the last frame off its time; false once the widget is
    // there or the time is up (then reported).
    bool StillWaitingFor(const InputStep& step);
    void Fail(int line, const std::string& error);
    void ReportErrorsBefore(int line);

    Engine& engine_;
    Input& input_;
    InputScript script_;
    size_t next_ = 0, nextError_ = 0;
    bool waiting_ = false;
    const InputStep* waitingFor_ = nullptr;
    double remaining_ = 0, lastFrame_ = 0;
    bool quit_ = false;
    std::vector<const InputStep*> screenshots_;
};

}  // namespace reef

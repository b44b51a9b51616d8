// What the desktop and the web shells share: the seeded engine on its clock, the input
// layer with a scripted or recorded input session, the frame trace, the art library,
// the sound player and the drawing; one frame of the game between the backend's
// events and the present; and the end of a run. Each shell keeps its own backends
// (window, device, text, audio output) and its own pacing.
#pragma once

#include <functional>
#include <memory>

#include "AppOptions.h"
#include "host/FrameTrace.h"
#include "host/InputSession.h"
#include "platform/art/ArtLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Input.h"

namespace reef {

class AudioBackend;
class GraphicsDevice;

class ShellCore {
public:
    // The engine, seeded. `wallClock` drives its real time unless the run is a
    // fixed-step headless one, which stays simulated and repeatable. False when the
    // input script or recording cannot be opened.
    bool Open(const AppOptions& options, double (*wallClock)());
    // The sound player (silent without a backend) with the sound bank, the drawing on
    // `device` and the art library from its folder.
    void OpenSoundAndDrawing(AudioBackend* backend, GraphicsDevice* device);
    // The systems leave the engine while it is alive, then the engine goes, while the
    // backends behind them are still there.
    void Close();

    // One frame of the game: the script's input that is due, then `afterInput` (a shell
    // that draws only the script's screenshot frames learns here whether this is one),
    // the engine, the trace, the script's screenshots of the frame.
    template <typename F>
    void RunFrame(double dt, F&& afterInput) {
        if (session_) session_->BeforeFrame(dt);
        afterInput();
        Advance(dt);
    }
    void RunFrame(double dt) {
        RunFrame(dt, [] {});
    }
    // A slice of the queued art bake in what is left of the frame; its end is logged.
    void BakeSlice(double seconds, int framesSoFar);
    // The run ends after this frame: its seconds are up, `done` holds, or the app or
    // the input script asked to quit.
    bool RunIsOver(const AppOptions& options) const;
    void QuitWhen(std::function<bool()> done) { quitWhen_ = std::move(done); }

    Engine& engine() { return *engine_; }
    Input& input() { return input_; }
    InputSession* session() const { return session_.get(); }
    ArtLibrary& art() { return art_; }
    AudioPlayer& audio() { return *audio_; }
    RenderSystem* render() const { return render_.get(); }

private:
    void Advance(double dt);

    std::unique_ptr<Engine> engine_;
    Input input_;
    std::unique_ptr<InputSession> session_;
    std::unique_ptr<FrameTrace> trace_;  // --trace-frames
    ArtLibrary art_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<RenderSystem> render_;
    std::function<bool()> quitWhen_;
};

}  // namespace reef

/*
 * Builds the engine first and lends it to the input session, the sound player and the drawing, so
 * Open must succeed before anything else here is called. Advance then carries each frame through
 * the engine, the trace and the session; the last two stay null unless their options ask for them.
 * Close lets go of the engine's users before the engine itself.
 */
#include "ShellCore.h"

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/AppLifecycle.h"

namespace reef {

bool ShellCore::Open(const AppOptions& options, double (*wallClock)()) {
    EngineOptions engineOptions;
    engineOptions.seed = options.SeedToUse();
    engine_ = std::make_unique<Engine>(engineOptions);
    // Paced to the wall clock (a window, a page, or headless --realtime), the engine's
    // real time also moves inside a frame, so in-frame budgets (the message bus)
    // measure real time.
    if (!options.headless || options.realtime) engine_->clock().realtimeSource = wallClock;
    if (!options.traceFrames.empty()) trace_ = std::make_unique<FrameTrace>(options.traceFrames);
    Input::SetCurrent(&input_);
    if (!options.input.empty() || !options.record.empty()) {
        session_ = std::make_unique<InputSession>(*engine_, input_);
        if (!session_->Open(options.input, options.record)) return false;
    }
    return true;
}

void ShellCore::OpenSoundAndDrawing(AudioBackend* backend, GraphicsDevice* device) {
    audio_ = std::make_unique<AudioPlayer>(*engine_, backend);
    SoundBank bank;
    if (bank.LoadFile(SoundBank::DefaultPath())) bank.AddTo(*audio_);
    render_ = std::make_unique<RenderSystem>(*engine_, device);
    art_.LoadDirectory(ArtLibrary::DefaultFolder());
    ArtLibrary::SetCurrent(&art_);
}

void ShellCore::Close() {
    session_.reset();
    render_.reset();
    audio_.reset();
    engine_.reset();
}

void ShellCore::Advance(double dt) {
    engine_->Frame(dt);
    if (trace_) trace_->Write(*engine_);
    if (session_) session_->AfterFrame();
}

void ShellCore::BakeSlice(double seconds, int framesSoFar) {
    // The pending check comes first, so once the bake is done later calls stop there and the line
    // is not logged again.
    if (art_.bakePending() && !art_.BakeSome(seconds))
        Log::Info(text::Cat("Art baked behind the first ", framesSoFar, " frames (", art_.size(), " entries)"));
}

bool ShellCore::RunIsOver(const AppOptions& options) const {
    // Negative seconds mean no time limit. The 1e-9 absorbs rounding in the summed clock: sixty
    // steps of 1/60 may land just under 1.0 and would otherwise cost an extra frame.
    return (options.seconds >= 0 && engine_->clock().time >= options.seconds - 1e-9) || (quitWhen_ && quitWhen_()) ||
           AppLifecycle::quitRequested() || (session_ && session_->quitRequested());
}

}  // namespace reef

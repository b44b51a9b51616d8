/*
 * Joins an optional script player and an optional recorder to one engine and its input. Open reads
 * the file and passes its text to OpenText, and both end in OpenRecording. The per-frame calls and
 * the queries test their pointer first, so a session with neither part does nothing.
 */
#include "InputSession.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/RunReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/Input.h"
#include "platform/system/InputRecorder.h"
#include "platform/system/InputScript.h"
#include "platform/ui/InputScriptPlayer.h"

namespace reef {

InputSession::InputSession(Engine& engine, Input& input) : engine_(engine), input_(input) {}

InputSession::~InputSession() { Finish(); }

bool InputSession::Open(const std::string& scriptPath, const std::string& recordPath) {
    if (scriptPath.empty()) return OpenRecording(recordPath);
    std::ifstream in(scriptPath, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    // Reading through the buffer iterators leaves the stream's flags alone, so this catches a file
    // that did not open. An empty file passes and plays as an empty script.
    if (!in && !in.eof()) {
        Log::Error("Cannot read the input script " + scriptPath);
        return false;
    }
    Log::Info("[Input] Playing " + scriptPath);
    return OpenText(text, recordPath);
}

bool InputSession::OpenText(const std::string& scriptText, const std::string& recordPath) {
    player_ = std::make_unique<InputScriptPlayer>(engine_, input_, InputScript::Parse(scriptText));
    player_->onFailure = [](int line, const std::string& error) {
        RunReport::Instance().Write("input", {{"line", line}, {"ok", false}, {"error", error}});
    };
    return OpenRecording(recordPath);
}

bool InputSession::OpenRecording(const std::string& recordPath) {
    if (recordPath.empty()) return true;
    // One frame's length in seconds: a target of 60 gives about 0.0167. A target of 0 or below
    // counts as 1, which avoids dividing by zero.
    recorder_ = std::make_unique<InputRecorder>(1.0 / std::max(1, engine_.clock().targetFrameRate));
    if (recorder_->Open(recordPath)) return true;
    // Dropped so that BeforeFrame and Finish never use a recorder without its file.
    recorder_.reset();
    return false;
}

void InputSession::BeforeFrame(double frameSeconds) {
    // The player goes first so that the recorder captures this frame's scripted input, not the
    // previous frame's.
    if (player_) player_->BeforeFrame(frameSeconds);
    if (recorder_) recorder_->Capture(input_, InputScriptPlayer::ScreenSizeOf(engine_));
}

void InputSession::AfterFrame() {
    if (player_) player_->AfterFrame();
}

void InputSession::Finish() {
    if (!recorder_) return;
    recorder_->Finish();
    // Makes a second call, such as the destructor's, do nothing.
    recorder_.reset();
}

bool InputSession::quitRequested() const { return player_ && player_->quitRequested(); }
bool InputSession::scriptFinished() const { return player_ && player_->finished(); }
bool InputSession::wantsPixels() const { return player_ && player_->wantsPixels(); }
bool InputSession::screenshotDue() const { return player_ && player_->screenshotDue(); }

}  // namespace reef

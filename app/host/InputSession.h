// Scripted and recorded input for a run (--input FILE, --record FILE): the script's
// steps go into the input layer at the top of each frame, the recorder writes what
// reached the game (from a person or the script), and every step that could not be done
// becomes an "input" line of the run report. The desktop shell and the headless tests
// drive it the same way: BeforeFrame after the backend's events, AfterFrame once the
// frame is drawn.
#pragma once

#include <memory>
#include <string>

namespace reef {

class Engine;
class Input;
class InputRecorder;
class InputScriptPlayer;

class InputSession {
public:
    InputSession(Engine& engine, Input& input);
    ~InputSession();
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;

    // Reads the script (empty: none) and opens the recording (empty: none). False, with
    // a log line, when the script cannot be read or the recording cannot be written.
    bool Open(const std::string& scriptPath, const std::string& recordPath);
    // The same with the script's text at hand.
    bool OpenText(const std::string& scriptText, const std::string& recordPath);

    void BeforeFrame(double frameSeconds);
    void AfterFrame();
    // Writes the recording's last wait and its quit; the destructor does it too.
    void Finish();

    bool hasScript() const { return player_ != nullptr; }
    bool quitRequested() const;
    bool scriptFinished() const;
    bool wantsPixels() const;
    bool screenshotDue() const;

private:
    bool OpenRecording(const std::string& recordPath);

    Engine& engine_;
    Input& input_;
    std::unique_ptr<InputScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace reef

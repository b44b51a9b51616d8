// Helpers of the engine-core tests: a component that records its life-cycle calls and
// a log capture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace reef::test {

// Appends "<name>.<Event>" to a shared journal for every life-cycle call.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned: it must outlive the component, since even OnDestroy
    // writes to it. Recorders sharing one journal leave their calls in the order they happened.
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; Note("Update"); }
    void LateUpdate() override { ++lateUpdates; Note("LateUpdate"); }
    // Counted only: a fixed step leaves no journal entry, so expected journals need not list it.
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* event) { journal_->push_back(name_ + "." + event); }
    std::vector<std::string>* journal_;
    std::string name_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the object must stay put and unregister before
        // it dies. The text is copied because a view need not outlive the call.
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    // A copy would share id_ and remove the same sink twice, while new lines still went to the
    // first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(LogLevel level, std::string_view text) const {
        for (auto& l : lines)
            if (l.level == level && l.text == text) return true;
        return false;
    }
    // Matches at any level, and an empty part matches as soon as one line exists.
    bool ContainsPart(std::string_view part) const {
        for (auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int id_ = 0;
};

}  // namespace reef::test

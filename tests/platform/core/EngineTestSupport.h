// Helpers of the engine-core tests: a component that records its life-cycle calls and
// a log capture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "support/LogCapture.h"

namespace reef::test {

// Appends "<name>.<Event>" to a shared journal for every life-cycle call.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; Note("Update"); }
    void LateUpdate() override { ++lateUpdates; Note("LateUpdate"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* event) { journal_->push_back(name_ + "." + event); }
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace reef::test

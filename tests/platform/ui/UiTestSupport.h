// Shared pieces of the UI tests: an engine with a UI system on a fixed screen, an
// input layer the tests push events into, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace reef::test {

class LogLines {
public:
    LogLines() {
        id_ = Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { Log::RemoveSink(id_); }
    int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class UiTest : public ::testing::Test {
protected:
    UiTest() : ui_(ui::UiSystem::Of(engine_)) {
        ui_.SetScreenSize({1920, 1080});
        previousInput_ = Input::Current();
        Input::SetCurrent(&input_);
    }
    ~UiTest() override { Input::SetCurrent(previousInput_); }

    // One frame with the events pushed since the last one.
    void Frame() {
        engine_.RunFrames(1);
        input_.BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void PressBack() {
        input_.PushKey(Key::Escape, true);
        Frame();
        input_.PushKey(Key::Escape, false);
    }

    Engine engine_;
    ui::UiSystem& ui_;
    Input input_;
    Input* previousInput_ = nullptr;
};

}  // namespace reef::test

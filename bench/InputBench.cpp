// Scripted and recorded input per frame: the recorder writing a busy person's input (a
// mouse move and a key every frame) and the player running a script of a step every
// frame, with the heap allocations of each frame (there should be none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "BenchSupport.h"
#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/system/InputRecorder.h"
#include "platform/system/InputScript.h"
#include "platform/ui/InputScriptPlayer.h"

namespace reef {
namespace {

void BM_RecordABusyFrame(benchmark::State& state) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("reef-bench-recording-" + std::to_string(::getpid()) + ".txt");
    Input input;
    input.SetControllerConnected(0, true);
    InputRecorder recorder(1.0 / 60);
    recorder.Open(path.string());
    int frame = 0;
    auto busyFrame = [&] {
        input.BeginFrame();
        float x = static_cast<float>(frame % 1280), y = static_cast<float>(frame % 720);
        input.PushPointer(InputEventType::PointerMove, kMousePointerId, {x, y}, PointerKind::Mouse);
        input.PushKey(Key::W, frame % 2 == 0);
        input.PushAxis(0, GamepadAxis::LeftX, static_cast<float>(frame % 200) / 100.0f - 1);
        recorder.Capture(input, {1280, 720});
        ++frame;
    };
    for (int i = 0; i < 60; ++i) busyFrame();
    for (auto _ : state) busyFrame();
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) busyFrame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600;
    recorder.Finish();
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecordABusyFrame)->Unit(benchmark::kMicrosecond);

// A phone player with a controller at hand: two fingers moving, a button pressed or
// let go, the right stick and a trigger moving, the wheel, every frame.
void BM_RecordEveryDeviceFrame(benchmark::State& state) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("reef-bench-devices-" + std::to_string(::getpid()) + ".txt");
    Input input;
    input.SetControllerConnected(0, true);
    InputRecorder recorder(1.0 / 60);
    recorder.Open(path.string());
    int frame = 0;
    input.PushPointer(InputEventType::PointerDown, 0, {200, 500}, PointerKind::Touch);
    input.PushPointer(InputEventType::PointerDown, 1, {1000, 500}, PointerKind::Touch);
    auto busyFrame = [&] {
        input.BeginFrame();
        float t = static_cast<float>(frame % 100) / 100.0f;
        input.PushPointer(InputEventType::PointerMove, 0, {200 + 100 * t, 500 - 50 * t}, PointerKind::Touch);
        input.PushPointer(InputEventType::PointerMove, 1, {1000 - 30 * t, 500}, PointerKind::Touch);
        input.PushButton(0, GamepadButton::South, frame % 2 == 0);
        input.PushAxis(0, GamepadAxis::RightX, t * 2 - 1);
        input.PushAxis(0, GamepadAxis::RightTrigger, t);
        InputEvent wheel;
        wheel.type = InputEventType::Wheel;
        wheel.position = {0, frame % 2 ? 1.0f : -1.0f};
        input.Push(wheel);
        recorder.Capture(input, {1280, 720});
        ++frame;
    };
    for (int i = 0; i < 60; ++i) busyFrame();
    for (auto _ : state) busyFrame();
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) busyFrame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600;
    recorder.Finish();
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecordEveryDeviceFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayAStepEveryFrame(benchmark::State& state) {
    // Far more steps than the timed loop and the counted frames take.
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += i % 3 == 0 ? "stick 0.5 -0.25\n" : i % 3 == 1 ? "keydown Space\nmove 0.25 0.5\n" : "keyup Space\n";
        text += "wait 0.016666666666666666\n";
    }
    Engine engine;
    Input input;
    InputScriptPlayer player(engine, input, InputScript::Parse(text));
    auto frame = [&] {
        input.BeginFrame();
        player.BeforeFrame(1.0 / 60);
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600;
}
BENCHMARK(BM_PlayAStepEveryFrame)->Unit(benchmark::kMicrosecond)->Iterations(50000);

}  // namespace
}  // namespace reef

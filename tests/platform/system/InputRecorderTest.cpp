// The recorder against the player: a person's input (random, over several seeds) is
// recorded, the recording is played into a fresh input layer, and every frame of the
// replay holds the same pointer and key events and the same held state as the original.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/system/InputRecorder.h"
#include "platform/system/InputScript.h"
#include "platform/ui/InputScriptPlayer.h"

namespace reef {
namespace {

constexpr Vector2 kScreen{1280, 720};
constexpr double kFrame = 1.0 / 60;

// What the game could see of one frame: the pointer and key events in order, and the
// held state after them.
struct FrameView {
    std::vector<std::string> events;
    std::string state;
    bool operator==(const FrameView&) const = default;
};

FrameView View(const Input& input) {
    FrameView v;
    for (const InputEvent& e : input.events()) {
        std::ostringstream s;
        switch (e.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp:
                if (e.pointerKind != PointerKind::Mouse || e.mouseButton != 0) continue;
                s << "pointer " << static_cast<int>(e.type) << " " << e.position.x << "," << e.position.y << " d"
                  << e.delta.x << "," << e.delta.y;
                break;
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                s << "key " << static_cast<int>(e.type) << " " << KeyName(e.key) << (e.repeat ? " repeat" : "");
                break;
            case InputEventType::Back: s << "back"; break;
            default: continue;  // controller events come out as state below
        }
        v.events.push_back(s.str());
    }
    std::ostringstream s;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.GetKey(static_cast<Key>(k))) s << KeyName(static_cast<Key>(k)) << " ";
    Vector2 stick = input.GetAnyStick(GamepadStick::Left);
    s << "| mouse " << input.GetMouseButton(0) << " at " << input.mousePosition().x << "," << input.mousePosition().y
      << " | stick " << stick.x << "," << stick.y;
    v.state = s.str();
    return v;
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("reef-recording-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string ReadRecording() const {
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Plays the recording into a fresh input layer until its quit; one view per frame.
    std::vector<FrameView> Replay(const std::string& text) {
        Engine engine;
        Input input;
        InputScript script = InputScript::Parse(text);
        EXPECT_TRUE(script.errors.empty()) << script.errors.front().line << ": " << script.errors.front().error;
        InputScriptPlayer player(engine, input, std::move(script));
        std::vector<FrameView> frames;
        for (int f = 0; f < 100000 && !player.quitRequested(); ++f) {
            input.BeginFrame();
            player.BeforeFrame(kFrame);
            frames.push_back(View(input));
        }
        return frames;
    }

    std::filesystem::path path_;
};

TEST_F(InputRecorderTest, APersonsInputReplaysFrameForFrame) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        const Key keys[] = {Key::W, Key::A, Key::Space, Key::Left, Key::Escape, Key::Enter};
        Input input;
        input.SetControllerConnected(0, true);
        std::vector<FrameView> original;
        {
            InputRecorder recorder(kFrame);
            ASSERT_TRUE(recorder.Open(path_.string()));
            bool mouseDown = false;
            for (int f = 0; f < 600; ++f) {
                input.BeginFrame();
                // Long quiet stretches, then bursts, as a person plays.
                if (chance(f % 120 < 40 ? 50 : 3)) {
                    int events = 1 + static_cast<int>(rng() % 3);
                    for (int i = 0; i < events; ++i) {
                        Vector2 at{static_cast<float>(rng() % 1280), static_cast<float>(rng() % 720)};
                        switch (rng() % 5) {
                            case 0: {
                                Key k = keys[rng() % std::size(keys)];
                                bool held = input.GetKey(k);
                                if (held && chance(50)) input.PushKey(k, false);
                                else input.PushKey(k, true, held);
                                break;
                            }
                            case 1:
                                input.PushPointer(mouseDown ? InputEventType::PointerUp : InputEventType::PointerDown,
                                                  kMousePointerId, at, PointerKind::Mouse, 0);
                                mouseDown = !mouseDown;
                                break;
                            case 2: input.PushPointer(InputEventType::PointerMove, kMousePointerId, at, PointerKind::Mouse); break;
                            case 3:
                                input.PushAxis(0, rng() % 2 ? GamepadAxis::LeftX : GamepadAxis::LeftY,
                                               static_cast<float>(static_cast<int>(rng() % 65535) - 32767) / 32767.0f);
                                break;
                            case 4:
                                // What a script has no step for.
                                if (chance(50)) input.PushButton(0, GamepadButton::North, !input.GetButton(0, GamepadButton::North));
                                else input.PushPointer(InputEventType::PointerDown, kMousePointerId, input.mousePosition(), PointerKind::Mouse, 1);
                                break;
                        }
                    }
                }
                recorder.Capture(input, kScreen);
                original.push_back(View(input));
            }
            recorder.Finish();
            EXPECT_GT(recorder.unreplayable(), 0) << "seed " << seed;
        }
        std::string text = ReadRecording();
        EXPECT_NE(text.find("# not replayed: controller button North"), std::string::npos) << "seed " << seed;
        std::vector<FrameView> replay = Replay(text);
        ASSERT_EQ(replay.size(), original.size()) << "seed " << seed;
        for (size_t f = 0; f < original.size(); ++f) {
            ASSERT_EQ(replay[f], original[f]) << "seed " << seed << ", frame " << f;
        }
    }
}

TEST_F(InputRecorderTest, AFocusLossComesOutAsTheReleasesOfWhatWasHeld) {
    Input input;
    input.SetControllerConnected(0, true);
    std::vector<FrameView> original;
    {
        InputRecorder recorder(kFrame);
        ASSERT_TRUE(recorder.Open(path_.string()));
        for (int f = 0; f < 10; ++f) {
            input.BeginFrame();
            if (f == 2) {
                input.PushKey(Key::W, true);
                input.PushPointer(InputEventType::PointerDown, kMousePointerId, {100, 200}, PointerKind::Mouse, 0);
                input.PushAxis(0, GamepadAxis::LeftX, 0.75f);
            }
            if (f == 6) input.ReleaseAll();
            recorder.Capture(input, kScreen);
            original.push_back(View(input));
        }
    }  // the destructor finishes the recording
    std::string text = ReadRecording();
    EXPECT_NE(text.find("keyup W"), std::string::npos) << text;
    EXPECT_NE(text.find("stick 0 -0"), std::string::npos) << text;
    std::vector<FrameView> replay = Replay(text);
    ASSERT_EQ(replay.size(), original.size()) << text;
    for (size_t f = 0; f < original.size(); ++f) EXPECT_EQ(replay[f].state, original[f].state) << "frame " << f;
}

TEST_F(InputRecorderTest, WaitsAreWholeFramesAndAQuietRunIsAWaitAndAQuit) {
    Input input;
    {
        InputRecorder recorder(kFrame);
        ASSERT_TRUE(recorder.Open(path_.string()));
        for (int f = 0; f < 90; ++f) {
            input.BeginFrame();
            if (f == 30) input.PushKey(Key::Space, true);
            recorder.Capture(input, kScreen);
        }
        recorder.Finish();
        EXPECT_EQ(recorder.framesCaptured(), 90);
    }
    InputScript script = InputScript::Parse(ReadRecording());
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.steps.size(), 4u) << ReadRecording();
    EXPECT_EQ(script.steps[0].kind, InputStepKind::Wait);
    EXPECT_NEAR(script.steps[0].seconds / kFrame, 30, 1e-9);
    EXPECT_EQ(script.steps[1], (InputStep{InputStepKind::KeyDown, script.steps[1].line, 0, 0, 0, Key::Space, {}}));
    EXPECT_NEAR(script.steps[2].seconds / kFrame, 59, 1e-9) << "up to the last frame, 89";
    EXPECT_EQ(script.steps[3].kind, InputStepKind::Quit);
}

TEST_F(InputRecorderTest, AnUnwritableFileIsRefused) {
    InputRecorder recorder(kFrame);
    EXPECT_FALSE(recorder.Open("/nonexistent-folder/recording.txt"));
    EXPECT_FALSE(recorder.isOpen());
}

}  // namespace
}  // namespace reef

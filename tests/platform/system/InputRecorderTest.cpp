// The recorder against the player: a person's input on every device (random, over
// several seeds) is recorded, the recording is played into a fresh input layer, and every
// frame of the replay holds the same events and the same held state as the original.
#include <gtest/gtest.h>

#include <cmath>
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

// Pixels are recorded as fractions of this size: (100, 200) becomes 100/1280 = 0.078125 and
// 200/720 = 0.2777777777777778.
constexpr Vector2 kScreen{1280, 720};
// Recorder and replay must share this step. With a different one, a recorded wait would last
// another number of frames and the views would no longer line up.
constexpr double kFrame = 1.0 / 60;

// What the game could see of one frame: the pointer and key events in order, and the
// held state after them.
struct FrameView {
    std::vector<std::string> events;
    std::string state;
    // Numbers are compared as text with the stream's default six significant digits, so the
    // comparison is of what is printed, not of the raw floats.
    bool operator==(const FrameView&) const = default;
};

// Turns a frame into text, so a failed comparison prints readable differences. Call it after the
// frame's input is pushed and before the next BeginFrame, on both sides, or the two views describe
// different moments.
FrameView View(const Input& input) {
    FrameView v;
    for (const InputEvent& e : input.events()) {
        std::ostringstream s;
        switch (e.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp:
            case InputEventType::PointerCancel:
                s << "pointer " << static_cast<int>(e.type) << " " << static_cast<int>(e.pointerKind) << " id" << e.pointerId
                  << " button" << e.mouseButton << " " << e.position.x << "," << e.position.y << " d" << e.delta.x << ","
                  << e.delta.y;
                break;
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                s << "key " << static_cast<int>(e.type) << " " << KeyName(e.key) << (e.repeat ? " repeat" : "")
                  << (e.shift ? " shift" : "");
                break;
            case InputEventType::Wheel: s << "wheel " << e.position.x << "," << e.position.y; break;
            case InputEventType::Text: s << "text " << e.text; break;
            case InputEventType::ButtonDown:
            case InputEventType::ButtonUp:
                s << "button " << static_cast<int>(e.type) << " " << e.controller << " " << static_cast<int>(e.button);
                break;
            case InputEventType::ControllerAdded:
            case InputEventType::ControllerRemoved: s << "controller " << static_cast<int>(e.type) << " " << e.controller; break;
            case InputEventType::Back: s << "back"; break;
            // This continues the for loop, not the switch, so no entry is added. A break here
            // would push an empty string for each axis event.
            default: continue;  // axis motion comes out as state below
        }
        v.events.push_back(s.str());
    }
    std::ostringstream s;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.GetKey(static_cast<Key>(k))) s << KeyName(static_cast<Key>(k)) << " ";
    s << "| mouse " << input.GetMouseButton(0) << input.GetMouseButton(1) << input.GetMouseButton(2) << " at "
      << input.mousePosition().x << "," << input.mousePosition().y << " | pointers";
    for (int i = 0; i < input.pointerCount(); ++i)
        s << " " << input.GetPointer(i).id << "@" << input.GetPointer(i).position.x << "," << input.GetPointer(i).position.y;
    for (int c = 0; c < kMaxControllers; ++c) {
        // A controller that is not connected leaves no text at all, so plugging in or out changes
        // the state even when no button or axis moved.
        if (!input.IsControllerConnected(c)) continue;
        s << " | controller " << c << " buttons";
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
            if (input.GetButton(c, static_cast<GamepadButton>(b))) s << " " << b;
        s << " axes";
        for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) s << " " << input.GetAxis(c, static_cast<GamepadAxis>(a));
    }
    v.state = s.str();
    return v;
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes from writing over each other's recording.
        path_ = std::filesystem::temp_directory_path() /
                ("reef-recording-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    // Removing a path that doesn't exist is no error, which matters for the test whose recorder
    // never opens this file.
    void TearDown() override { std::filesystem::remove(path_); }

    // Takes the whole file as one string. Call it only after the recorder has finished, by Finish
    // or its destructor, so that the last wait and the quit are in the file.
    std::string ReadRecording() const {
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Plays the recording into a fresh input layer until its quit; one view per frame.
    std::vector<FrameView> Replay(const std::string& text) {
        // Engine and input are declared before the player that is built on them, so they are
        // destroyed after it.
        Engine engine;
        Input input;
        InputScript script = InputScript::Parse(text);
        EXPECT_TRUE(script.errors.empty()) << script.errors.front().line << ": " << script.errors.front().error;
        InputScriptPlayer player(engine, input, std::move(script));
        std::vector<FrameView> frames;
        // The quit is tested before a frame starts, so the frame that plays it still adds its
        // view. That is why the replay can be as long as the original. The 100000 limit ends the
        // loop if a recording has no quit.
        for (int f = 0; f < 100000 && !player.quitRequested(); ++f) {
            input.BeginFrame();
            // Steps are played after BeginFrame and before the view, the same place in the frame
            // where the recorded side pushes its events.
            player.BeforeFrame(kFrame);
            frames.push_back(View(input));
        }
        return frames;
    }

    std::filesystem::path path_;
};

// Every device at once: keys, every mouse button and the wheel, fingers, two
// controllers plugged in and out with buttons, sticks and triggers, typed text.
void PushRandomEvent(Input& input, std::mt19937& rng, bool& mouseDown) {
    // Plain remainders of mt19937 give the same run for a seed on any standard library; the
    // library's distributions don't promise that.
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const Key keys[] = {Key::W, Key::A, Key::Space, Key::Left, Key::Escape, Key::Enter, Key::LeftShift};
    // Chosen for what the script format must escape: spaces split words, # can start a comment and
    // % starts an escape. The accented word adds bytes above 127.
    const char* texts[] = {"a", "hello world", "#%", "\xc3\xa9t\xc3\xa9", "tab\there"};
    Vector2 at{static_cast<float>(rng() % 1280), static_cast<float>(rng() % 720)};
    // The remainder is 0 to 65534, so the value runs from -32767 to 32767 and the result from -1
    // to 1. The cast to int comes before the subtraction because unsigned numbers would wrap below
    // zero.
    auto axisValue = [&] { return static_cast<float>(static_cast<int>(rng() % 65535) - 32767) / 32767.0f; };
    int controller = chance(70) ? 0 : 1;
    switch (rng() % 10) {
        case 0: {
            Key k = keys[rng() % std::size(keys)];
            bool held = input.GetKey(k);
            // A held key is released half the time and otherwise pushed down again, with held
            // passed on as the third argument. A key that is up goes down with false there.
            if (held && chance(50)) input.PushKey(k, false);
            else input.PushKey(k, true, held);
            break;
        }
        case 1:
            input.PushPointer(mouseDown ? InputEventType::PointerUp : InputEventType::PointerDown, kMousePointerId, at,
                              PointerKind::Mouse, 0);
            mouseDown = !mouseDown;
            break;
        case 2: input.PushPointer(InputEventType::PointerMove, kMousePointerId, at, PointerKind::Mouse); break;
        case 3: {
            static constexpr GamepadAxis axes[] = {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX,
                                                   GamepadAxis::RightY, GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger};
            GamepadAxis a = axes[rng() % std::size(axes)];
            float value = axisValue();
            // Triggers go from 0 to 1 and the script parser refuses a negative one, so the sign is
            // dropped.
            if (a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger) value = std::fabs(value);
            if (input.IsControllerConnected(controller)) input.PushAxis(controller, a, value);
            break;
        }
        case 4: {
            auto b = static_cast<GamepadButton>(rng() % static_cast<unsigned>(GamepadButton::Count));
            if (input.IsControllerConnected(controller)) input.PushButton(controller, b, !input.GetButton(controller, b));
            break;
        }
        case 5: {
            // Fingers 0..2: down when up, else moved or lifted.
            int finger = static_cast<int>(rng() % 3);
            // A finger that isn't found is up and can only go down. One that is down moves 70
            // times in 100 and lifts otherwise.
            if (!input.FindPointer(finger)) input.PushPointer(InputEventType::PointerDown, finger, at, PointerKind::Touch);
            else input.PushPointer(chance(70) ? InputEventType::PointerMove : InputEventType::PointerUp, finger, at,
                                   PointerKind::Touch);
            break;
        }
        case 6: {
            int button = 1 + static_cast<int>(rng() % 2);
            // The right and middle buttons act where the mouse already is, so a press adds no
            // movement of its own.
            input.PushPointer(input.GetMouseButton(button) ? InputEventType::PointerUp : InputEventType::PointerDown,
                              kMousePointerId, input.mousePosition(), PointerKind::Mouse, button);
            break;
        }
        case 7: {
            InputEvent wheel;
            wheel.type = InputEventType::Wheel;
            wheel.position = {chance(20) ? 0.25f : 0.0f, chance(50) ? 1.0f : -2.5f};
            input.Push(wheel);
            break;
        }
        case 8: input.PushText(texts[rng() % std::size(texts)]); break;
        case 9:
            // Only controller 1 comes and goes, in about 3 of 100 events. Controller 0 is
            // connected in the first frame and stays.
            if (chance(30)) input.SetControllerConnected(1, !input.IsControllerConnected(1));
            break;
    }
}

// Each seed gives ten seconds of play at 60 frames a second, written to the same path and replayed
// before the next seed starts.
TEST_F(InputRecorderTest, APersonsInputOnEveryDeviceReplaysFrameForFrame) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        Input input;
        std::vector<FrameView> original;
        {
            InputRecorder recorder(kFrame);
            ASSERT_TRUE(recorder.Open(path_.string()));
            bool mouseDown = false;
            for (int f = 0; f < 600; ++f) {
                input.BeginFrame();
                if (f == 0) input.SetControllerConnected(0, true);
                // Long quiet stretches, then bursts, as a person plays.
                if (chance(f % 120 < 40 ? 50 : 3)) {
                    int events = 1 + static_cast<int>(rng() % 3);
                    for (int i = 0; i < events; ++i) PushRandomEvent(input, rng, mouseDown);
                }
                // Capture must see the frame after all its events and before the next BeginFrame.
                // It is called for quiet frames too, because they make up the waits.
                recorder.Capture(input, kScreen);
                original.push_back(View(input));
            }
            recorder.Finish();
        }
        std::string text = ReadRecording();
        // Guards the comparison below: a seed that never used one of these devices would replay
        // equal and prove nothing about it.
        for (const char* word : {"touchdown ", "touchmove ", "buttondown ", "rightstick ", "trigger ", "wheel ", "text ",
                                 " right\n", "connect 1"})
            EXPECT_NE(text.find(word), std::string::npos) << word << ", seed " << seed;
        // The parser skips lines that start with #, so whatever such a line held would be missing
        // from the replay.
        EXPECT_EQ(text.find("\n#", 1), std::string::npos) << "only the heading is a comment, seed " << seed;
        std::vector<FrameView> replay = Replay(text);
        // The sizes must match before the loop below indexes both lists with the same f.
        ASSERT_EQ(replay.size(), original.size()) << "seed " << seed;
        for (size_t f = 0; f < original.size(); ++f) {
            ASSERT_EQ(replay[f], original[f]) << "seed " << seed << ", frame " << f;
        }
    }
}

// Holds something on each device in frame 2 and lets go of all of it at once in frame 6. A script
// has no step for that, so the recording must spell it out as one release for each held thing.
TEST_F(InputRecorderTest, AFocusLossComesOutAsTheReleasesOfWhatWasHeld) {
    Input input;
    std::vector<FrameView> original;
    {
        InputRecorder recorder(kFrame);
        ASSERT_TRUE(recorder.Open(path_.string()));
        for (int f = 0; f < 10; ++f) {
            input.BeginFrame();
            if (f == 0) input.SetControllerConnected(0, true);
            if (f == 2) {
                input.PushKey(Key::W, true);
                input.PushPointer(InputEventType::PointerDown, kMousePointerId, {100, 200}, PointerKind::Mouse, 0);
                input.PushPointer(InputEventType::PointerDown, kMousePointerId, {100, 200}, PointerKind::Mouse, 1);
                // (640, 360) is the middle of the screen, so this finger is released as
                // "touchcancel 0 0.5 0.5".
                input.PushPointer(InputEventType::PointerDown, 0, {640, 360}, PointerKind::Touch);
                input.PushAxis(0, GamepadAxis::LeftX, 0.75f);
                input.PushAxis(0, GamepadAxis::RightTrigger, 1);
                input.PushButton(0, GamepadButton::South, true);
            }
            if (f == 6) input.ReleaseAll();
            recorder.Capture(input, kScreen);
            original.push_back(View(input));
        }
    }  // the destructor finishes the recording
    std::string text = ReadRecording();
    // The left mouse button, held at (100, 200), comes out as a cancel, while the right one comes
    // out as an up that names its button.
    for (const char* release : {"keyup W", "stick 0 -0", "trigger right 0", "buttonup South", "touchcancel 0 0.5 0.5",
                                "cancel 0.078125 0.2777777777777778", "up 0.078125 0.2777777777777778 right"})
        EXPECT_NE(text.find(release), std::string::npos) << release << " in\n" << text;
    std::vector<FrameView> replay = Replay(text);
    ASSERT_EQ(replay.size(), original.size()) << text;
    // Only the held state is compared. ReleaseAll is played back as separate release steps, and
    // this test makes no claim that the event lists agree.
    for (size_t f = 0; f < original.size(); ++f) EXPECT_EQ(replay[f].state, original[f].state) << "frame " << f;
}

TEST_F(InputRecorderTest, WaitsAreWholeFramesAndAQuietRunIsAWaitAndAQuit) {
    Input input;
    {
        InputRecorder recorder(kFrame);
        ASSERT_TRUE(recorder.Open(path_.string()));
        // Frames 0 to 89 with one key in frame 30: a wait of 30 frames, the key, a wait of 89 - 30
        // = 59 frames, then the quit in the last frame.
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
    // Dividing by the frame time turns seconds back into frames. The tiny tolerance allows for
    // rounding but not for a wait that is a fraction of a frame off.
    EXPECT_NEAR(script.steps[0].seconds / kFrame, 30, 1e-9);
    // The fields are given by position, so a new field in InputStep ahead of the key changes what
    // this means. The line number is taken from the step itself and so isn't checked.
    EXPECT_EQ(script.steps[1], (InputStep{InputStepKind::KeyDown, script.steps[1].line, 0, 0, 0, Key::Space, {}}));
    EXPECT_NEAR(script.steps[2].seconds / kFrame, 59, 1e-9) << "up to the last frame, 89";
    EXPECT_EQ(script.steps[3].kind, InputStepKind::Quit);
}

TEST_F(InputRecorderTest, AnUnwritableFileIsRefused) {
    InputRecorder recorder(kFrame);
    // Opening a file for writing doesn't create its folder, so this fails on any machine without
    // that folder.
    EXPECT_FALSE(recorder.Open("/nonexistent-folder/recording.txt"));
    EXPECT_FALSE(recorder.isOpen());
}

}  // namespace
}  // namespace reef

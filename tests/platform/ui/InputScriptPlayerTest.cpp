// The input script player on a UI: steps reach the input layer at the frames their
// waits say, `press` clicks a shown, interactable widget and fails (with its reason)
// on any other, bad lines are reported in their place and the script goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputScriptPlayer.h"
#include "platform/ui/UiBuilder.h"

namespace reef::test {
namespace {

// The time step handed to the script each frame. Expected frame numbers are waits divided by this.
constexpr double kFrame = 1.0 / 60;

struct Failure {
    int line;
    std::string error;
    // Lets the tests compare whole failure lists, so an extra, lost or misplaced report fails too.
    bool operator==(const Failure&) const = default;
};

class InputScriptPlayerTest : public UiTest {
protected:
    // Parses the script and collects its failures in the fixture. The list is shared by the
    // players of one test, so a test with several scripts clears it between them.
    std::unique_ptr<InputScriptPlayer> Player(const std::string& text) {
        auto player = std::make_unique<InputScriptPlayer>(engine_, input_, InputScript::Parse(text));
        player->onFailure = [this](int line, const std::string& error) { failures_.push_back({line, error}); };
        return player;
    }
    // One frame the way the shell runs it: the backend's events (none), the script, the frame.
    void Step(InputScriptPlayer& player) {
        // Input for the new frame is opened first. The script then pushes its events into it, so
        // the engine sees them in the same frame.
        input_.BeginFrame();
        player.BeforeFrame(kFrame);
        engine_.RunFrames(1);
        player.AfterFrame();
    }
    // Frames until the script quits; the number of frames run.
    int RunToQuit(InputScriptPlayer& player, int maxFrames = 1000) {
        int frames = 0;
        while (!player.quitRequested() && frames < maxFrames) {
            Step(player);
            ++frames;
        }
        return frames;
    }

    std::vector<Failure> failures_;
};

TEST_F(InputScriptPlayerTest, StepsReachTheInputLayerAsAPersonWouldMakeThem) {
    // No step here waits, so a single BeforeFrame() has to carry out all five. The engine is not
    // run, and the input state is read directly.
    auto player = Player("down 0.5 0.5\nmove 0.25 0.75\nkeydown W\nkeydown W\nstick 0 1\n");
    input_.BeginFrame();
    player->BeforeFrame(kFrame);
    EXPECT_TRUE(failures_.empty());
    // Fractions of the 1920 x 1080 screen the UI lays out for.
    EXPECT_TRUE(input_.GetMouseButton(0));
    // 0.25 x 1920 = 480 and 0.75 x 1080 = 810.
    EXPECT_EQ(input_.mousePosition(), (Vector2{480, 810}));
    EXPECT_TRUE(input_.GetKey(Key::W));
    // The key state alone cannot tell one keydown from two, so the events are counted.
    int keyDowns = 0, repeats = 0;
    for (const InputEvent& e : input_.events()) {
        if (e.type != InputEventType::KeyDown) continue;
        ++keyDowns;
        repeats += e.repeat ? 1 : 0;
    }
    EXPECT_EQ(keyDowns, 2);
    EXPECT_EQ(repeats, 1) << "a keydown of a held key is a repeat";
    EXPECT_TRUE(input_.IsControllerConnected(0)) << "the first stick step plugs controller 0 in";
    EXPECT_EQ(input_.GetAnyStick(GamepadStick::Left), (Vector2{0, 1})) << "the script's stick y points up";
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayerTest, AWaitOfWholeFramesEndsOnExactlyThatFrame) {
    struct Case {
        double seconds;
        // Waits round to the nearest frame: 0.008 s is 0.48 of a frame and gives 0, while 0.009 s
        // is 0.54 and gives 1. Likewise 2.4 frames end at 2 and 2.6 at 3.
        int frame;
    } cases[] = {{0, 0}, {kFrame, 1}, {0.05, 3}, {0.5, 30}, {2, 120}, {0.008, 0}, {0.009, 1}, {2.4 * kFrame, 2}, {2.6 * kFrame, 3}};
    for (const Case& c : cases) {
        // to_string keeps six decimals, so one frame is written as 0.016667, slightly more than
        // 1/60. It must still end after one frame, not two.
        auto player = Player("wait " + std::to_string(c.seconds) + "\nkey A\nquit");
        // Stays -1 if the key never arrives, which matches no case.
        int keyFrame = -1;
        // 200 frames leave room for the longest wait, 2 s or 120 frames.
        for (int f = 0; f < 200 && !player->quitRequested(); ++f) {
            input_.BeginFrame();
            player->BeforeFrame(kFrame);
            if (input_.GetKeyDown(Key::A)) keyFrame = f;
        }
        EXPECT_EQ(keyFrame, c.frame) << "wait " << c.seconds;
        EXPECT_TRUE(player->quitRequested()) << "wait " << c.seconds;
    }
}

TEST_F(InputScriptPlayerTest, QuitEndsTheScriptThere) {
    auto player = Player("wait 0.1\nquit\nkey A\nwait 5");
    // 0.1 s is six frames, so quit comes up in the seventh.
    EXPECT_EQ(RunToQuit(*player), 7);
    // Further frames after quit show that the key step behind it stays unrun.
    for (int i = 0; i < 3; ++i) Step(*player);
    EXPECT_FALSE(input_.GetKeyDown(Key::A));
    EXPECT_FALSE(player->finished()) << "the steps after quit never run";
}

TEST_F(InputScriptPlayerTest, BadLinesAndFailedStepsAreReportedInTheirPlaceAndTheScriptGoesOn) {
    // The failures expected below carry the line numbers of this text, counted from 1.
    auto player = Player("key A\nbogus 1\nwait 0.1\npress Nothing\nkey B\ntap 3 3\n");
    Step(*player);
    EXPECT_EQ(failures_, (std::vector<Failure>{{2, "unknown step \"bogus\""}}));
    EXPECT_FALSE(player->finished());
    // Six frames use up the 0.1 s wait, and the remaining steps run together in the last of them.
    for (int i = 0; i < 6; ++i) Step(*player);
    EXPECT_EQ(failures_, (std::vector<Failure>{{2, "unknown step \"bogus\""},
                                               {4, "no widget named \"Nothing\""},
                                               {6, "X and Y are fractions of the window, from 0 to 1"}}));
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayerTest, PressClicksAShownInteractableWidgetAndFailsOnAnyOther) {
    struct Case {
        const char* name;
        // Changes a button that would otherwise be pressable, so each case differs from the first
        // in one respect.
        std::function<void(GameObject& canvas, ui::Button& button)> setUp;
        const char* error;  // nullptr: the press clicks
        // Adds an inactive button of the same name before the real one. The search must pass over
        // it instead of reporting that the target is not shown.
        bool hiddenTwinFirst = false;
    } cases[] = {
        {"shown", [](GameObject&, ui::Button&) {}, nullptr},
        {"inactive", [](GameObject&, ui::Button& b) { b.gameObject().SetActive(false); },
         "the widget \"Target\" is not shown"},
        {"faded out", [](GameObject&, ui::Button& b) { b.gameObject().AddComponent<ui::CanvasGroup>()->alpha = 0; },
         "the widget \"Target\" is not shown"},
        {"switched off", [](GameObject&, ui::Button& b) { b.interactable = false; },
         "the widget \"Target\" is not interactable"},
        {"under a group that is not interactable",
         [](GameObject& canvas, ui::Button&) { canvas.AddComponent<ui::CanvasGroup>()->interactable = false; },
         "the widget \"Target\" is not interactable"},
        {"covered",
         [](GameObject& canvas, ui::Button&) {
             // Made beside the canvas under the same root, so it goes away with the case. Its
             // order of 50 puts it above the button's canvas at 10.
             GameObject* over = canvas.parent()->CreateChild("Over");
             ui::Canvas& top = ui::CreateCanvas(*over, "OverCanvas", 50, {1920, 1080}, 0);
             ui::CreateImage(top.gameObject(), "Cover", Color::Black(), {1920, 1080});
         },
         "the widget \"Target\" is covered at its centre by \"Cover\""},
        {"a hidden copy found first", [](GameObject&, ui::Button&) {}, nullptr, true},
    };
    for (const Case& c : cases) {
        GameObject* root = engine_.CreateObject("Case");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 10, {1920, 1080}, 0);
        if (c.hiddenTwinFirst)
            ui::CreateButton(canvas.gameObject(), "Target", "Twin", Color::White(), {300, 100}, {0, 300})
                .gameObject()
                .SetActive(false);
        // Placed off centre, so the press has to find the widget's own position.
        ui::Button& button = ui::CreateButton(canvas.gameObject(), "Target", "Go", Color::White(), {300, 100}, {200, -100});
        int clicks = 0;
        button.onClick.AddListener([&clicks] { ++clicks; });
        c.setUp(canvas.gameObject(), button);
        // A frame runs before the script starts, so the new widgets and the case's change have
        // been through the engine.
        engine_.RunFrames(1);
        failures_.clear();
        auto player = Player("press Target\nquit");
        RunToQuit(*player);
        if (c.error) {
            EXPECT_EQ(clicks, 0) << c.name;
            EXPECT_EQ(failures_, (std::vector<Failure>{{1, c.error}})) << c.name;
        } else {
            EXPECT_EQ(clicks, 1) << c.name;
            EXPECT_TRUE(failures_.empty()) << c.name << ": " << (failures_.empty() ? "" : failures_[0].error);
        }
        engine_.Destroy(root);
        // The frame after Destroy lets the old target go before the next case makes another with
        // the same name.
        engine_.RunFrames(1);
    }
}

// waitfor holds the script until the widget could be pressed, then goes on at once; a
// widget that never comes fails the step when its time is up, and the script goes on.
TEST_F(InputScriptPlayerTest, WaitForHoldsTheScriptUntilTheWidgetCanBePressedOrItsTimeIsUp) {
    GameObject* root = engine_.CreateObject("Case");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 10, {1920, 1080}, 0);
    ui::Button& button = ui::CreateButton(canvas.gameObject(), "Later", "Go", Color::White(), {300, 100}, {0, 0});
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    button.gameObject().SetActive(false);
    engine_.RunFrames(1);

    auto player = Player("waitfor 2 Later\npress Later\nwaitfor 0.5 Never\nkey A\nquit\n");
    // Thirty frames are half a second, well within the 2 s limit, so the step must still be
    // holding.
    for (int i = 0; i < 30; ++i) Step(*player);
    EXPECT_EQ(clicks, 0) << "held while the widget is hidden";
    EXPECT_FALSE(player->finished());
    button.gameObject().SetActive(true);
    Step(*player);
    // The press gets two frames from the moment the button shows to arrive as a click.
    Step(*player);
    EXPECT_EQ(clicks, 1) << "pressed as soon as it showed";
    EXPECT_TRUE(failures_.empty());
    int frames = RunToQuit(*player);
    // Half a second is 30 frames. The tolerance covers frames of this wait that may have passed in
    // the steps above.
    EXPECT_NEAR(frames, 30, 2) << "the widget that never comes is waited for half a second";
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0].line, 3);
    // Looks for part of the message, as the step may add words of its own about the wait.
    EXPECT_NE(failures_[0].error.find("no widget named \"Never\""), std::string::npos) << failures_[0].error;
    engine_.Destroy(root);
    engine_.RunFrames(1);
}

TEST_F(InputScriptPlayerTest, AScreenshotWithoutPixelsToReadIsAFailureNotACrash) {
    auto player = Player("screenshot shot.png\nquit");
    // Known from the parsed script before a frame has run.
    EXPECT_TRUE(player->wantsPixels());
    RunToQuit(*player);
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0].line, 1);
    EXPECT_NE(failures_[0].error.find("cannot take a screenshot"), std::string::npos) << failures_[0].error;
    // A failed screenshot must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

}  // namespace
}  // namespace reef::test

// The pointer path through the whole game, switched on by the mouse_control setting: a
// new player's guided match in its mouse variant (steering starts as soon as its step
// is up, the button held is the rush practice), then play with no joystick on screen,
// the fish swimming towards the pointer and rushing while the button is held.
#include <gtest/gtest.h>

#include <string>

#include "match/DesktopControls.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "persistence/Settings.h"
#include "platform/render/Camera.h"
#include "platform/system/Input.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"
#include "ui/match/FadingJoystick.h"
#include "ui/match/UIGamePlay.h"
#include "ui/match/UITutorial.h"

namespace reef {
namespace {

// The settings in use for one test, given back afterwards.
class SettingOverride {
public:
    SettingOverride(std::string_view name, std::string value) : saved_(Settings::Current()) {
        Settings changed = saved_;
        changed.Set(name, std::move(value));
        Settings::SetCurrent(changed);
    }
    ~SettingOverride() { Settings::SetCurrent(saved_); }

private:
    Settings saved_;
};

TEST(MouseControl, ThePointerPathIsTheWebBuildsOnAComputerOrTheSettingsChoice) {
    struct Case {
        bool web, mobile;
        const char* setting;
        bool mouse;
    } cases[] = {
        {true, false, "off", true},  {true, true, "off", false},  {false, false, "off", false},
        {false, false, "on", true},  {false, false, "ON", true},  {false, false, "true", true},
        {false, false, "1", true},   {false, true, "on", true},   {false, false, "", false},
        {false, false, "maybe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopControls::UseMouseControl(c.web, c.mobile, c.setting), c.mouse)
            << c.web << c.mobile << " " << c.setting;
    EXPECT_FALSE(DesktopControls::UseMouseControl()) << "off by default";
    SettingOverride on("mouse_control", "on");
    EXPECT_TRUE(DesktopControls::UseMouseControl());
}

class MouseControlScenarioTest : public ::testing::Test {
protected:
    MouseControlScenarioTest() {
        test::HeadlessGameOptions options;
        options.seed = 5;
        options.settings = {"mouse_control=on"};
        // The welcome's button is tapped as soon as it is up (until then, and after, the
        // press finds nothing to tap); the rest the test does with the mouse itself.
        for (int i = 0; i < 40; ++i) options.inputScript += "wait 0.25\npress NextButton\n";
        game_ = std::make_unique<test::HeadlessGame>(options);
    }

    GamePlayManager* gm() const { return GamePlayManager::Instance; }
    UITutorial* tutorial() { return game_->engine().FindObjectOfType<UITutorial>(true); }
    UITutorial::TutorialStep step() {
        UITutorial* t = tutorial();
        return t ? t->curTutorialStep : UITutorial::TutorialStep::step1_gameplay;
    }
    bool RunUntilStep(UITutorial::TutorialStep wanted, int frames = 600) {
        return game_->RunUntil([&] { return gm() && tutorial() && step() == wanted; }, frames);
    }
    // The mouse over the arena point `offset` away from the player's fish.
    void PointAt(Vector2 offset) {
        Vector3 world = gm()->Player->position() + Vector3(offset.x, offset.y, 0);
        Vector3 screen = gm()->MatchCamera->WorldToScreenPoint(world);
        game_->input()->PushPointer(InputEventType::PointerMove, kMousePointerId, {screen.x, screen.y}, PointerKind::Mouse);
    }
    void Button(bool down) {
        game_->input()->PushPointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, kMousePointerId,
                                    game_->input()->mousePosition(), PointerKind::Mouse, 0);
    }
    // Holds the pointer `offset` from the fish for `frames` frames (it follows the fish).
    void Steer(Vector2 offset, int frames) {
        for (int i = 0; i < frames; ++i) {
            PointAt(offset);
            game_->RunFrames(1);
        }
    }

    SettingOverride restore_{"mouse_control", "off"};  // the game sets its own; this gives them back
    std::unique_ptr<test::HeadlessGame> game_;
};

TEST_F(MouseControlScenarioTest, TheGuidedMatchAndPlayGoByThePointer) {
    ASSERT_TRUE(RunUntilStep(UITutorial::TutorialStep::step2_joystick, 1200));
    ASSERT_TRUE(gm()->IsUseMouseControl);
    UITutorial* t = tutorial();
    ASSERT_TRUE(t->isUseMouseControl());
    // Step 2 practises at once: play runs without a touch, the joystick is not shown.
    EXPECT_EQ(gm()->CurState(), GameState::Tututorial);
    EXPECT_EQ(t->TextStep02->text, "Move your cursor\nto control the fish");
    EXPECT_FALSE(t->Joystick1->gameObject().activeSelf());
    Steer({0, 5}, 20);
    EXPECT_NEAR(gm()->Player->CurDirection.y, 1, 0.05f) << "towards the pointer";
    Steer({-5, 0}, 20);
    EXPECT_NEAR(gm()->Player->CurDirection.x, -1, 0.05f);
    // Closer than 2 units the pointer does not turn the fish.
    Steer({0.5f, -1}, 5);
    EXPECT_NEAR(gm()->Player->CurDirection.x, -1, 0.05f);

    // Step 3: a paused dialog with the mouse's text and no rush button, until the click.
    ASSERT_TRUE(RunUntilStep(UITutorial::TutorialStep::step3_btnrush, 300));
    game_->RunFrames(1);
    EXPECT_EQ(gm()->CurState(), GameState::Pausing);
    EXPECT_EQ(t->TextStep03->text, "Click and hold\nto swim fast");
    EXPECT_FALSE(t->RushButton->activeSelf());
    Button(true);
    game_->RunFrames(2);
    EXPECT_EQ(gm()->CurState(), GameState::Tututorial) << "the click starts the rush practice";
    EXPECT_TRUE(gm()->Player->isRushing);
    game_->RunFrames(30);
    Button(false);
    game_->RunFrames(2);
    EXPECT_EQ(step(), UITutorial::TutorialStep::step4) << "letting go ends the practice";
    EXPECT_FALSE(gm()->Player->isRushing);

    // Play: no joystick or rush button; the pointer steers and its button rushes.
    ASSERT_TRUE(game_->RunUntil([&] { return gm()->CurState() == GameState::Playing; }, 600));
    auto* hud = dynamic_cast<UIGamePlay*>(gm()->UIGame);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->UIJoystick->activeSelf());
    EXPECT_FALSE(hud->UISpeedUp->activeSelf());
    Steer({4, -4}, 20);
    EXPECT_NEAR(gm()->Player->CurDirection.x, 0.707f, 0.05f);
    EXPECT_NEAR(gm()->Player->CurDirection.y, -0.707f, 0.05f);
    gm()->Player->CurEnergy = 50;  // enough to rush on
    Button(true);
    Steer({4, -4}, 5);
    EXPECT_TRUE(gm()->Player->isRushing);
    Button(false);
    Steer({4, -4}, 2);
    EXPECT_FALSE(gm()->Player->isRushing);
}

}  // namespace
}  // namespace reef

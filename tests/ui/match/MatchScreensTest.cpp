// The match's screens built from their templates: the guided match's steps and
// time-outs (touch, keys and the mouse variant), the fish-change panel, the HUD's
// clock, effects and joystick, and the ranking rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameFlowTypes.h"
#include "data/GameConfigManager.h"
#include "match/GamePlayManager.h"
#include "persistence/session/GameSession.h"
#include "persistence/UserDataService.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/text/TextRenderer.h"
#include "platform/system/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/match/FadingJoystick.h"
#include "ui/match/HoldButton.h"
#include "ui/match/TutorialChangeFish.h"
#include "ui/match/InkOnCameraEffect.h"
#include "ui/match/UIGamePlay.h"
#include "ui/match/UIRanking.h"
#include "ui/match/UITutorial.h"

namespace reef::test {
namespace {

using Step = std::pair<std::string, bool>;  // the step told and whether play pauses

// Builds the real screens in a test engine and drives them by pointer, by key and by direct calls.
// What the guided match reports through its callbacks lands in `steps` and `rushes`, so a test can
// compare the whole sequence and not just the last state. Both lists belong to the fixture: a
// second Tutorial() in the same test adds to them.
class MatchScreensTest : public UiTest {
protected:
    // The mouse flag is set and the rush callback connected before Init, and one frame runs before
    // the test gets the screen. The callbacks hold `this`, which is fine as long as they are
    // called within the test.
    UITutorial* Tutorial(bool mouse = false) {
        GameObject* root = engine_.CreateObject("UITutorial");
        BuildTutorialScreen(*root);
        auto* t = root->GetComponent<UITutorial>();
        t->useMouseControl = mouse;
        t->SetShown(true);
        t->ConnectRush([this](bool on) { rushes.push_back(on); });
        t->Init([this](const std::string& step, bool pause) { steps.emplace_back(step, pause); });
        Frame();
        return t;
    }
    UIGamePlay* Hud() {
        GameObject* root = engine_.CreateObject("UIGamePlay");
        BuildGamePlayScreen(*root);
        auto* h = root->GetComponent<UIGamePlay>();
        Frame();
        return h;
    }
    // Game seconds at the engine's fixed frame time.
    void Seconds(float s) {
        // Adding a half makes the cast round to the nearest frame instead of cutting: 2.9 s is 174
        // frames and 3.05 s is 183, either side of the 180 that make 3 s.
        int n = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) {
            engine_.Frame(1.0 / 60);
            input_.BeginFrame();
        }
    }
    // World position with y up. A pointer event counts y from the top, so the result has to go
    // through Down() first: on a screen 1080 high, y 600 becomes 480.
    static Vector2 Center(GameObject* o) { return ui::RectOf(*o).worldCenter(); }
    // Screen pixels (y down) of a point given y up.
    Vector2 Down(Vector2 yUp) const { return {yUp.x, ui_.screenSize().y - yUp.y}; }

    // The two practice steps report twice, with true when the explanation opens and with false
    // when the practice starts. "step4" comes once with true, "finishTutorial" once with false.
    std::vector<Step> steps;
    // One true for a press of rush and one false for its release, whether by touch, key or mouse.
    std::vector<bool> rushes;
};

// Walks the touch variant from end to end. StepGameobject counts from 0, so index 1 is the
// joystick step and index 2 the rush step. The first step reports nothing, which is why `steps`
// starts empty and a full run gives six entries.
TEST_F(MatchScreensTest, TouchStepsRunInOrderWithTheirPausesAndTimeOuts) {
    UITutorial* t = Tutorial();
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(t->StepGameobject[0]->activeSelf());
    EXPECT_EQ(t->MermaidAnim->lastTrigger(), "crown");
    t->OnFinishStep1();
    EXPECT_EQ(t->TextStep02->text, "Move around\nwith the joystick");
    EXPECT_TRUE(t->Joystick1->gameObject().activeInHierarchy());
    EXPECT_EQ(t->MermaidAnim->lastTrigger(), "nocrown");
    // Touching the joystick starts the practice (a second touch changes nothing).
    Vector2 at = Down(Center(&t->Joystick1->gameObject()));
    ui_.PointerDown(0, at);
    ui_.PointerUp(0, at);
    // The pointer stays down after this second press. Had the press reported the step again,
    // `steps` would hold three entries at the size check below, not two.
    ui_.PointerDown(0, at);
    EXPECT_FALSE(t->StepGameobject[1]->Find("npc")->activeSelf()) << "the guide steps aside";
    EXPECT_FALSE(t->StepGameobject[1]->Find("dialog")->activeSelf());
    // This wait and the next bracket the limit: 174 frames are too few for 3 s, and the 12 that
    // follow bring the count to 186.
    Seconds(2.9f);
    EXPECT_EQ(steps.size(), 2u) << "steering lasts 3 s";
    Seconds(0.2f);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(t->TextStep03->text, "Hold this button\nto move fast");
    EXPECT_TRUE(t->StepGameobject[2]->Find("btnSpeed/effect_button_tutorial")->activeSelf()) << "the ring points at it";
    EXPECT_EQ(t->Joystick, t->Joystick1);
    // The press, not the opening of the step, swaps the stick in use: it is still Joystick1 just
    // before and Joystick2 just after.
    t->rushHold->Press(true);
    EXPECT_EQ(t->Joystick, t->Joystick2);
    Seconds(1);
    t->rushHold->Press(false);  // let go before the 3 s: the practice ends at once
    EXPECT_EQ(steps.back(), Step("step4", true));
    EXPECT_FALSE(t->StepGameobject[2]->Find("btnSpeed/effect_button_tutorial")->activeSelf());
    EXPECT_EQ(t->MermaidAnim->lastTrigger(), "crown");
    // The fourth step needs no input: it closes by itself after 3 s and reports the end of the
    // tutorial.
    Seconds(3.1f);
    const std::vector<Step> want = {{"step2_joystick", true}, {"step2_joystick", false}, {"step3_btnrush", true},
                                    {"step3_btnrush", false}, {"step4", true},           {"finishTutorial", false}};
    // Comparing the whole list also catches a step reported twice or out of order, which the
    // checks on the last entry would miss.
    EXPECT_EQ(steps, want);
    EXPECT_EQ(rushes, (std::vector<bool>{true, false}));
    for (GameObject* panel : t->StepGameobject) EXPECT_FALSE(panel->activeSelf());
}

// Here the time-out ends the practice and not the finger. The step and the rush are reported
// apart, so the step moves on while the rush stays on until the release.
TEST_F(MatchScreensTest, HoldingRushEndsThePracticeAfterThreeSecondsAndTheRushLastsToTheRelease) {
    UITutorial* t = Tutorial();
    t->OnFinishStep1();
    t->OnStartStep2();
    // No touch is needed to leave the steering step: once its practice has started, 183 frames
    // carry it past the 3 s and open the rush step.
    Seconds(3.05f);
    t->rushHold->Press(true);
    Seconds(3.05f);
    EXPECT_EQ(steps.back(), Step("step4", true));
    EXPECT_EQ(rushes, (std::vector<bool>{true})) << "still rushing";
    t->rushHold->Press(false);
    EXPECT_EQ(rushes, (std::vector<bool>{true, false}));
    EXPECT_EQ(steps.back(), Step("step4", true)) << "a late release changes no step";
    Seconds(3.05f);
    EXPECT_EQ(steps.back(), Step("finishTutorial", false));
    // Six entries, as in a run where the button is let go early, so the late release added no
    // step.
    EXPECT_EQ(steps.size(), 6u);
}

TEST_F(MatchScreensTest, StoppedGameTimeHoldsTheTimeOutsBack) {
    // The time-outs count game time: while the world stands still (a slow-motion or a
    // pause of the clock) the practice waits.
    UITutorial* t = Tutorial();
    t->OnFinishStep1();
    t->OnStartStep2();
    Seconds(1);
    engine_.clock().timeScale = 0;
    // The 300 frames still run, but with a time scale of 0 they add no game time, and the step
    // must not move.
    Seconds(5);
    EXPECT_EQ(steps.size(), 2u);
    engine_.clock().timeScale = 1;
    // 1 s before the stop and 2.1 s after it make 3.1 s, just over the limit. If the stop had
    // reset the count, 2.1 s would not be enough.
    Seconds(2.1f);
    EXPECT_EQ(steps.back(), Step("step3_btnrush", true));
}

TEST_F(MatchScreensTest, KeysStartTheSteeringPracticeAndSpaceHoldsTheRushButton) {
    UITutorial* t = Tutorial();
    // Enter does here what OnFinishStep1() does in the other tests: it closes the first step and
    // opens the joystick step.
    input_.PushKey(Key::Enter, true);
    Frame();
    input_.PushKey(Key::Enter, false);
    ASSERT_EQ(steps.size(), 1u);
    input_.PushKey(Key::D, true);
    Frame();
    EXPECT_EQ(steps.back(), Step("step2_joystick", false));
    EXPECT_TRUE(t->JoystickOnHandle());
    EXPECT_NEAR(t->JoystickDirection().x, 1, 1e-5f);
    input_.PushKey(Key::D, false);
    // The practice runs on although D has been let go: its 3 s count from the first steering, not
    // from the time a key is held.
    Seconds(3.1f);
    input_.PushKey(Key::Space, true);
    Frame();
    EXPECT_EQ(steps.back(), Step("step3_btnrush", false));
    // Space is let go after a frame or so, well before the 3 s, and this ends the practice at
    // once, as lifting the finger from the button does.
    input_.PushKey(Key::Space, false);
    Frame();
    EXPECT_EQ(steps.back(), Step("step4", true));
    EXPECT_EQ(rushes, (std::vector<bool>{true, false}));
}

TEST_F(MatchScreensTest, TheMouseVariantStartsSteeringAtOnceAndRushesWithTheButton) {
    UITutorial* t = Tutorial(true);
    t->OnFinishStep1();
    // There is no joystick to touch, so the explanation and the start of the practice are both
    // reported within OnFinishStep1(), with no frame between them.
    EXPECT_EQ(steps, (std::vector<Step>{{"step2_joystick", true}, {"step2_joystick", false}}));
    EXPECT_FALSE(t->Joystick1->gameObject().activeSelf());
    EXPECT_EQ(t->TextStep02->text, "Move your cursor\nto control the fish");
    EXPECT_TRUE(t->StepGameobject[1]->Find("dialog")->activeSelf()) << "the hint stays up with the mouse";
    Seconds(3.1f);
    EXPECT_EQ(steps.back(), Step("step3_btnrush", true));
    // Raised by the time the rush step opens and down again once the tutorial has finished, so a
    // click counts as rush only within the guide.
    EXPECT_TRUE(t->canStartStep3ByMouse);
    EXPECT_FALSE(t->RushButton->activeSelf());
    EXPECT_FALSE(t->StepGameobject[2]->Find("btnSpeed/effect_button_tutorial")->activeSelf())
        << "no ring pointing at a button that is not there";
    EXPECT_EQ(t->TextStep03->text, "Click and hold\nto swim fast");
    // The rush button is hidden in this variant, so the press is sent as plain mouse input at a
    // point of the screen and not aimed at a control.
    input_.PushPointer(InputEventType::PointerDown, kMousePointerId, {900, 500}, PointerKind::Mouse);
    Frame();
    EXPECT_EQ(steps.back(), Step("step3_btnrush", false));
    input_.PushPointer(InputEventType::PointerUp, kMousePointerId, {900, 500}, PointerKind::Mouse);
    Frame();
    EXPECT_EQ(steps.back(), Step("step4", true));
    EXPECT_EQ(rushes, (std::vector<bool>{true, false}));
    Seconds(3.1f);
    EXPECT_EQ(steps.back(), Step("finishTutorial", false));
    EXPECT_FALSE(t->canStartStep3ByMouse);
}

// The panel offers the fish that are missing from the record's played list, so each part of this
// test sets the offer up through that list or through the choice made before.
TEST_F(MatchScreensTest, TheFishChangePanelOffersUnplayedFishAndAnswersEmptyWhenNoneIsLeft) {
    GameObject* users = engine_.CreateObject("users");
    auto* service = users->AddComponent<UserDataService>();
    service->LoadRecord();
    UserData* record = service->UserDataRecord();
    ASSERT_NE(record, nullptr);
    const std::vector<FishData>& fish = GameConfigManager::Instance()->FishDataConfig.FishDatas;
    // Two fish are to stay unplayed and at least one must be played, or the list would filter
    // nothing.
    ASSERT_GE(fish.size(), 3u);
    UITutorial* t = Tutorial();
    std::vector<std::pair<bool, std::string>> answers;
    // Holds `answers` by reference, so the panel may call it only while this test runs.
    auto answer = [&](bool go, const std::string& id) { answers.emplace_back(go, id); };

    // All but the last two played: two to choose from, with previous / next.
    record->TutorialFishPlayedList.clear();
    // Written as i + 2 < size and not i < size - 2, since size is unsigned and would wrap below
    // two. With five fish this marks 0, 1 and 2 and leaves 3 and 4.
    for (size_t i = 0; i + 2 < fish.size(); ++i) record->TutorialFishPlayedList.push_back(fish[i].Id);
    // The first argument picks the message: true gives the one for a lost match, false the one for
    // a win.
    t->ShowFishChange(true, answer);
    TutorialChangeFish* panel = t->FishChange;
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(panel->messageText->text, "Unlucky ! Let try again with new Fish");
    EXPECT_TRUE(panel->btnChoses[0]->activeSelf());
    // The panel opens on the first unplayed fish, the last but one of the list; going back from
    // there has to wrap to the last.
    EXPECT_EQ(panel->fishRenderer->artKey, "art/fish/" + fish[fish.size() - 2].AssetId);
    panel->OnPrevious();  // wraps round to the last
    EXPECT_EQ(panel->selectedId(), fish.back().Id);
    panel->OnContinue();
    EXPECT_EQ(answers.back(), std::make_pair(true, fish.back().Id));
    EXPECT_FALSE(panel->shown());
    EXPECT_FALSE(t->content->activeSelf()) << "the overlay goes away with the answer";

    // The fish chosen is not offered again: one left, no previous / next.
    t->ShowFishChange(false, answer);
    EXPECT_EQ(panel->messageText->text, "Amazing! Become champion with other Fish");
    EXPECT_FALSE(panel->btnChoses[1]->activeSelf());
    EXPECT_EQ(panel->selectedId(), fish[fish.size() - 2].Id);
    panel->OnHome();
    // Going home answers too, with false and an empty id, so the caller hears back whichever
    // button is used.
    EXPECT_EQ(answers.back(), std::make_pair(false, std::string()));

    // A fresh panel with every fish played answers (false, "") and never shows.
    UITutorial* other = Tutorial();
    record->TutorialFishPlayedList.clear();
    for (const FishData& f : fish) record->TutorialFishPlayedList.push_back(f.Id);
    answers.clear();
    other->ShowFishChange(true, answer);
    // No frame runs between the call and this check: with nothing to offer, the answer comes from
    // within ShowFishChange().
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_FALSE(other->FishChange->shown());
}

TEST_F(MatchScreensTest, TheClockShowsCalTimeRedFromTenSecondsDown) {
    UIGamePlay* hud = Hud();
    struct Case {
        float seconds;
        const char* text;
        bool red;
    };
    // Fractions are cut, not rounded: 95.5 s is 1 * 60 + 35 and reads 01:35. The colour goes by
    // the exact time and not by the text, as 10.5 and 10 both read 00:10 but only 10 is red. Hours
    // appear once there are any: 3725 is 3600 + 2 * 60 + 5.
    const Case cases[] = {{95.5f, "01:35", false}, {10.5f, "00:10", false}, {10, "00:10", true},
                          {3.2f, "00:03", true},   {0, "00:00", true},      {3725, "01:02:05", false}};
    for (const Case& c : cases) {
        hud->UpdateTimeSurvive(c.seconds);
        EXPECT_EQ(hud->TimeSurviveText->text, c.text) << c.seconds;
        // A green part below one half is enough to tell the red from the usual colour, without
        // fixing either shade.
        EXPECT_EQ(hud->TimeSurviveText->color.g < 0.5f, c.red) << c.seconds;
    }
    hud->UpdateKill(12);
    EXPECT_EQ(hud->KillText->text, "12");
    // 30 of 120 fills a quarter of the bar.
    hud->UpdateEnergy(30, 120);
    EXPECT_FLOAT_EQ(hud->EnergySlider->value(), 0.25f);
    // A maximum of 0 must give an empty bar, where a plain division would give infinity.
    hud->UpdateEnergy(5, 0);
    EXPECT_FLOAT_EQ(hud->EnergySlider->value(), 0);
}

TEST_F(MatchScreensTest, EffectsRestartAndStopAllLeavesTheInk) {
    UIGamePlay* hud = Hud();
    hud->StartBossAppearEffect();
    Seconds(2);
    hud->StartBossAppearEffect();  // again: a fresh 3 s
    // 4 s after the first start and 2 s after the second. The first run alone would have ended at
    // 3 s, so an effect still showing proves the restart; 1.1 s more passes the end of the second
    // run.
    Seconds(2);
    EXPECT_TRUE(hud->BossAppear->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(hud->BossAppear->activeSelf());
    hud->StartInkEffect();
    hud->StarWinEffect();
    EXPECT_TRUE(hud->WinGo->activeSelf());
    // Ends the win effect at once but lets the ink run out its own time, so stopping the effects
    // does not clear the player's view early.
    hud->StopAllEffect();
    EXPECT_FALSE(hud->WinGo->activeSelf());
    EXPECT_TRUE(hud->InkOnCamera->activeSelf());
    Seconds(2.6f);
    EXPECT_FALSE(hud->InkOnCamera->activeSelf());
    // A HUD that is off plays no effect.
    hud->gameObject().SetActive(false);
    hud->StartBossAppearEffect();
    // Looks at the object's own flag. With the HUD off, activeInHierarchy() would be false in any
    // case and prove nothing.
    EXPECT_FALSE(hud->BossAppear->activeSelf());
}

TEST_F(MatchScreensTest, TheInkSplatsInAndClearsByTheEndOfItsTime) {
    UIGamePlay* hud = Hud();
    auto* ink = hud->InkOnCamera->GetComponent<InkOnCameraEffect>();
    ASSERT_NE(ink, nullptr);
    hud->StartInkEffect();
    Seconds(0.1f);
    const float early = ink->spread();
    Seconds(0.2f);
    // The splat may shoot past its full size of 1 on the way out, but has to stay under 1.2; 0.3 s
    // after the start it has settled.
    EXPECT_LT(early, 1.2f);
    EXPECT_NEAR(ink->spread(), 1, 1e-4f) << "splatted out to full size";
    EXPECT_FLOAT_EQ(ink->opacity(), 1) << "a dark view at first";
    // 1.9 s after the start the ink is partly clear. Only the range is checked, so the curve of
    // the fade may change without breaking the test.
    Seconds(1.6f);
    const float clearing = ink->opacity();
    EXPECT_GT(clearing, 0);
    EXPECT_LT(clearing, 1) << "it clears towards the end";
    // Inked again while it is up: the splat starts over, for a full time.
    hud->StartInkEffect();
    Seconds(0.1f);
    // Without the restart the age would be about 2 s here, and the ink would already be fading.
    EXPECT_LT(ink->age(), 0.2f);
    EXPECT_FLOAT_EQ(ink->opacity(), 1);
    // 2.4 s after the restart the ink is still up, and 0.2 s later it is gone, so its full time
    // lies between 2.4 and 2.6 s.
    Seconds(2.3f);
    EXPECT_TRUE(hud->InkOnCamera->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hud->InkOnCamera->activeSelf());
}

TEST_F(MatchScreensTest, TheJoystickComesToTheTouchAndFadesWhenLetGo) {
    UIGamePlay* hud = Hud();
    ui::FadingJoystick* stick = hud->Joystick;
    ASSERT_NE(stick->bgCanvasGroup, nullptr);
    // At rest the stick is drawn at PercentFade; a press brings it to full strength and the
    // release back to this value.
    EXPECT_FLOAT_EQ(stick->bgCanvasGroup->alpha, stick->PercentFade);
    // Anywhere in the left part of the screen, far from where the stick rests.
    Vector2 press{700, 600};  // y up
    ui_.PointerDown(0, Down(press));
    EXPECT_FLOAT_EQ(stick->bgCanvasGroup->alpha, 1);
    EXPECT_TRUE(hud->JoystickOnHandle());
    Frame();
    Vector2 bg = ui::RectOf(stick->background->gameObject()).worldCenter();
    EXPECT_NEAR(bg.x, press.x, 1);
    EXPECT_NEAR(bg.y, press.y, 1);
    // The background has moved under the finger, so the press is no push in any direction.
    // Measured from the resting place, it would already steer.
    EXPECT_NEAR(hud->JoystickDirection().Magnitude(), 0, 1e-3f) << "pressed in the middle";
    // The offset is added with y up and only then flipped: 600 + 400 is 1000, which is 80 pixels
    // from the top. The direction comes out as 1 and not as a distance, however far the finger
    // goes.
    ui_.PointerMove(0, Down(press + Vector2{0, 400}));
    EXPECT_NEAR(hud->JoystickDirection().y, 1, 1e-3f);
    ui_.PointerUp(0, Down(press + Vector2{0, 400}));
    EXPECT_FALSE(hud->JoystickOnHandle());
    EXPECT_FLOAT_EQ(stick->bgCanvasGroup->alpha, stick->PercentFade);
    // The right part belongs to the rush button, not the stick.
    ui_.PointerDown(1, Down({1500, 600}));
    EXPECT_FALSE(hud->JoystickOnHandle());
    ui_.PointerUp(1, Down({1500, 600}));
}

// A released stick stays where the finger left it, which can lie outside its zone once the screen
// changes shape. The test turns the screen both ways and then checks that a new press still moves
// the stick.
TEST_F(MatchScreensTest, ATurnedScreenBringsTheLetGoJoystickBackInsideItsZone) {
    UIGamePlay* hud = Hud();
    ui::FadingJoystick* stick = hud->Joystick;
    // Reads both rectangles anew on each call, so it judges against the zone of the screen as it
    // is then. Half a pixel of play at each edge allows for rounding.
    auto inside = [&] {
        const Rect zone = ui::RectOf(stick->gameObject()).worldRect();
        const Rect bg = ui::RectOf(stick->background->gameObject()).worldRect();
        return bg.x >= zone.x - 0.5f && bg.xMax() <= zone.xMax() + 0.5f && bg.y >= zone.y - 0.5f &&
               bg.yMax() <= zone.yMax() + 0.5f;
    };
    // Let go high up and far right in the stick's part of a landscape screen.
    const Rect zone = ui::RectOf(stick->gameObject()).worldRect();
    // Five pixels in from the zone's top right corner, where a change of shape is most likely to
    // leave the stick outside.
    const Vector2 press{zone.xMax() - 5, zone.yMax() - 5};
    ui_.PointerDown(0, Down(press));
    ui_.PointerUp(0, Down(press));
    Frame();
    const Vector2 before = ui::RectOf(stick->background->gameObject()).worldCenter();
    // The same place on the same screen stays put: only a new zone shape moves it.
    Frames(3);
    // Compared exactly: a stick put back into its zone again each frame could otherwise creep by
    // small amounts.
    EXPECT_EQ(ui::RectOf(stick->background->gameObject()).worldCenter(), before);
    ui_.SetScreenSize({1080, 1920});
    Frames(2);
    EXPECT_TRUE(inside()) << "turned upright";
    ui_.SetScreenSize({1920, 1080});
    Frames(2);
    EXPECT_TRUE(inside()) << "turned back";
    // A press still brings it to the finger.
    const Vector2 again{zone.x + 300, zone.y + 300};
    // The point was worked out from the landscape zone read at the start, which holds again
    // because the screen has been turned back.
    ui_.PointerDown(0, Down(again));
    Frame();
    EXPECT_NEAR(ui::RectOf(stick->background->gameObject()).worldCenter().x, again.x, 1);
    ui_.PointerUp(0, Down(again));
}

// The button and the space bar feed one callback, and each press and release must arrive there
// once. The button reports as the pointer event comes in, while the keys need a frame to be read.
TEST_F(MatchScreensTest, RushButtonAndKeysRaiseTheSameRush) {
    UIGamePlay* hud = Hud();
    std::vector<bool> got;
    hud->ConnectRush([&](bool on) { got.push_back(on); });
    Vector2 rush = Down(Center(&hud->rushButton->gameObject()));
    ui_.PointerDown(0, rush);
    ui_.PointerUp(0, rush);
    input_.PushKey(Key::Space, true);
    Frame();
    input_.PushKey(Key::Space, false);
    Frame();
    EXPECT_EQ(got, (std::vector<bool>{true, false, true, false}));
    input_.PushKey(Key::A, true);
    Frame();
    // A steering key counts as a handled stick, though no finger is on it, so callers need not ask
    // the keyboard apart.
    EXPECT_TRUE(hud->JoystickOnHandle());
    EXPECT_NEAR(hud->JoystickDirection().x, -1, 1e-5f);
    EXPECT_EQ(hud->gameObject().Find("Canvas/Content/SafeArea/UIGameCanvas/UISpeedUp/RushButton"), &hud->rushButton->gameObject());
    EXPECT_NE(hud->gameObject().Find("Canvas/Content/SafeArea/PauseButton"), nullptr);
}

TEST_F(MatchScreensTest, ThePauseButtonPausesOnlyAMatchInPlayAndResumeGivesItBack) {
    GameSession& session = GameSession::Instance();
    session.Reset();
    // The session is shared by the whole process, so the test sets it up from a reset state and
    // resets it again at the end, or later tests would start with its last row.
    session.HasGameService = true;
    GameObject* o = engine_.CreateObject("GamePlayManager");
    auto* gm = o->AddComponent<GamePlayManager>();
    gm->SetEnabled(false);  // held in the state the test sets
    UIGamePlay* hud = Hud();
    // `finished` and `session` go into the session's tutorial fields. `panel` tells whether the
    // press opens the pause panel, `pauses` whether the game state turns to Pausing as well.
    struct Case {
        const char* what;
        GameState state;
        GameMode mode;
        bool finished;
        int session;
        bool panel, pauses;
    };
    // The panel opens only from Playing. Of those rows, only the online match after the guide,
    // finished and with session -1, plays on behind the panel; online matches that still belong to
    // the guide stop as offline ones do.
    const Case cases[] = {
        {"offline, in play", GameState::Playing, GameMode::Offline, true, -1, true, true},
        {"online, guided sessions", GameState::Playing, GameMode::Online, true, 2, true, true},
        {"online, before the guide", GameState::Playing, GameMode::Online, false, -1, true, true},
        {"online, after the guide", GameState::Playing, GameMode::Online, true, -1, true, false},
        {"the match has ended", GameState::End, GameMode::Offline, true, -1, false, false},
        {"the round is won", GameState::Win, GameMode::Offline, true, -1, false, false},
        {"the guided match", GameState::Tututorial, GameMode::Offline, false, 0, false, false},
    };
    for (const Case& c : cases) {
        gm->StoreStateDirectly(c.state);
        session.GameplayMode = c.mode;
        session.AssumeTutorialFinished(c.finished);
        session.TutorialSession = c.session;
        hud->pauseButton->Press();
        EXPECT_EQ(hud->pauseShown(), c.panel) << c.what;
        EXPECT_EQ(gm->CurState(), c.pauses ? GameState::Pausing : c.state) << c.what;
        // The rush control is hidden for as long as the panel is up, and stays when no panel
        // opened.
        EXPECT_EQ(hud->UISpeedUp->activeSelf(), !c.panel) << c.what;
        // Called in every row, also where no panel opened: there it must leave the state as it
        // was, so an ended match does not return to play.
        hud->OnResumeClicked();
        EXPECT_FALSE(hud->pauseShown()) << c.what;
        EXPECT_EQ(gm->CurState(), c.state) << c.what;
        EXPECT_TRUE(hud->UIJoystick->activeSelf()) << c.what;
    }
    engine_.Destroy(o);
    session.Reset();
}

// A phone in landscape with a notch on the left and a home bar at the bottom.
class NotchedPhone : public DeviceInfo {
public:
    Vector2Int screenSize() const override { return {1920, 1080}; }
    // x, y, width, height with y counted from the top: 120 + 1800 reaches the right edge, and 0 +
    // 1040 leaves 40 pixels free at the bottom.
    Rect safeArea() const override { return {120, 0, 1800, 1040}; }
    float dpi() const override { return 400; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string graphicsDeviceName() const override { return "test"; }
};

TEST_F(MatchScreensTest, TheHudKeepsItsControlsInsideTheSafeArea) {
    UIGamePlay* hud = Hud();
    Rect pauseBefore = ui::RectOf(hud->pauseButton->gameObject()).worldRect();
    Rect rushBefore = ui::RectOf(hud->rushButton->gameObject()).worldRect();
    NotchedPhone phone;
    DeviceInfo* previous = DeviceInfo::Current();
    DeviceInfo::SetCurrent(&phone);
    Frames(2);
    Rect pause = ui::RectOf(hud->pauseButton->gameObject()).worldRect();
    Rect rush = ui::RectOf(hud->rushButton->gameObject()).worldRect();
    // `phone` is a local, so it must not stay the current device past this test.
    DeviceInfo::SetCurrent(previous);
    // Each control moves only by the inset of the edges it hangs on: the pause button at the top
    // left goes 120 to the right and not down, the rush button at the bottom right goes 40 up and
    // not sideways.
    EXPECT_NEAR(pause.x - pauseBefore.x, 120, 0.5f) << "clear of the notch";
    EXPECT_NEAR(pause.y, pauseBefore.y, 0.5f);
    EXPECT_NEAR(rush.y - rushBefore.y, 40, 0.5f) << "above the home bar (y up)";
    EXPECT_NEAR(rush.x, rushBefore.x, 0.5f);
}

TEST_F(MatchScreensTest, RankingRowsShowTheTopFiveAndClearTheRest) {
    GameObject* root = engine_.CreateObject("UIRanking");
    BuildRankingScreen(*root);
    auto* ranking = root->GetComponent<UIRanking>();
    Frame();
    // The rows take the entries in the order given, here by falling points. Three entries for five
    // rows leave two that must come out blank.
    std::vector<FishPoint> top = {{3, 40, "Shark"}, {0, 25, "You"}, {5, 10, "Pike"}};
    ranking->UpdateRanking(top);
    ASSERT_EQ(ranking->listRanking.size(), 5u);
    EXPECT_EQ(ranking->listRanking[0]->UI_Name->text, "Shark");
    EXPECT_EQ(ranking->listRanking[0]->UI_Point->text, "40");
    EXPECT_TRUE(ranking->listRanking[0]->Crown->activeSelf());
    EXPECT_GT(ranking->listRanking[1]->highlight->color.a, 0) << "the player's row is lit";
    EXPECT_EQ(ranking->listRanking[0]->highlight->color.a, 0);
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(ranking->listRanking[i]->UI_Name->text, "");
        EXPECT_EQ(ranking->listRanking[i]->UI_Point->text, "");
    }
    // Row 1 held a name a moment ago, so this checks that a used row is emptied, not just that an
    // unused one starts empty.
    ranking->UpdateRanking(std::span<const FishPoint>(top.data(), 1));
    EXPECT_FALSE(ranking->listRanking[1]->Crown->activeSelf()) << "an empty row wears no crown";
    // The extra row shows when the first number is beyond the second: 8 against 3 shows "#8",
    // while 2 against 3 is already within the list and hides the row.
    ranking->ShowOwnRank(8, 3);
    EXPECT_TRUE(ranking->ownRow->activeSelf());
    EXPECT_EQ(ranking->ownRank->text, "#8");
    ranking->ShowOwnRank(2, 3);
    EXPECT_FALSE(ranking->ownRow->activeSelf());
    ranking->SetInputAlpha(0);
    EXPECT_EQ(ranking->UICanvas->alpha, 0);
}

// Names against a 170-unit column at 30 (minimum 22) with the fixed metrics: a glyph
// is 0.55 of the size wide in whole pixels (17 at 30, 12 at 22), so ten fit at 30,
// fourteen at 22, and a longer name keeps thirteen and an ellipsis.
TEST(RankingNames, LongNamesShrinkToTheirColumnThenEndInAnEllipsis) {
    FixedMetricsTextRenderer metrics;
    TextRenderer* previous = TextRenderer::Current();
    // Text is measured by whichever renderer is current, so the widths below hold only with this
    // one. It is a local and is replaced by the previous one before it goes.
    TextRenderer::SetCurrent(&metrics);
    // Eleven glyphs at 30 need 11 * 17 = 187, too wide; at 27 a glyph is 14.85, so 15 whole
    // pixels, and they take 165. Fourteen at 22 take 14 * 12 = 168, as do thirteen and the
    // ellipsis. The thirteenth character of the Kuala Lumpur name is an underscore and is dropped,
    // so that name keeps twelve.
    struct Case {
        const char* name;
        const char* shown;
        float size;
    } cases[] = {
        {"", "", 30},
        {"Pike", "Pike", 30},
        {"Marlin_Max", "Marlin_Max", 30},                       // 10: fits as it is
        {"Bangkok_Bee", "Bangkok_Bee", 27},                     // 11: a little smaller
        {"Marrakesh_Moth", "Marrakesh_Moth", 22},               // 14: the smallest size
        {"Rio_de_Janeiro_Ray", "Rio_de_Janeir\u2026", 22},      // 18: cut
        {"Kuala_Lumpur_Lionfish", "Kuala_Lumpur\u2026", 22},    // no underscore before the dots
        {"Z\u00fcrich_Zander_Zoo", "Z\u00fcrich_Zander\u2026", 22},  // cut between characters, not bytes
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWW\u2026", 22},
    };
    ui::Text label;
    for (const Case& c : cases) {
        UIPlayerRanking::FitName(label, c.name, 170, 30, 22);
        EXPECT_EQ(label.text, c.shown) << c.name;
        EXPECT_FLOAT_EQ(label.fontSize, c.size) << c.name;
        // A second check by measuring the result, so a wrong expectation in the table cannot hide
        // a name that overflows.
        EXPECT_LE(label.PreferredSize().x, 170) << c.name;
    }
    // A column too narrow for even one letter still shows that something was cut.
    UIPlayerRanking::FitName(label, "Barracuda", 5, 30, 22);
    // Even the ellipsis is 12 wide at 22, more than the 5 given, so it overflows and its width is
    // not checked here.
    EXPECT_EQ(label.text, "\u2026");
    TextRenderer::SetCurrent(previous);
}

TEST_F(MatchScreensTest, ALongBotNameStaysInItsColumnClearOfThePoints) {
    FixedMetricsTextRenderer metrics;
    TextRenderer* previous = TextRenderer::Current();
    TextRenderer::SetCurrent(&metrics);
    GameObject* root = engine_.CreateObject("UIRanking");
    BuildRankingScreen(*root);
    auto* ranking = root->GetComponent<UIRanking>();
    std::vector<FishPoint> top = {{3, 1250, "Bangkok_Bee"}, {4, 980, "Rio_de_Janeiro_Ray"}, {0, 25, "You"}};
    ranking->UpdateRanking(top);
    Frame();
    for (size_t i = 0; i < top.size(); ++i) {
        UIPlayerRanking* row = ranking->listRanking[i];
        Rect name = ui::RectOf(row->UI_Name->gameObject()).worldRect();
        Rect point = ui::RectOf(row->UI_Point->gameObject()).worldRect();
        // PreferredSize() is in the label's own units and the rectangles are in world units; the
        // ratio of the two heights converts one into the other.
        float scale = name.height / ui::RectOf(row->UI_Name->gameObject()).rect().height;
        float nameRight = name.x + row->UI_Name->PreferredSize().x * scale;
        // Names start at the left edge of their box and points end at the right edge of theirs, so
        // the gap lies between these two text edges. Comparing the boxes would say nothing about
        // the text in them.
        float pointsLeft = point.xMax() - row->UI_Point->PreferredSize().x * scale;
        EXPECT_LT(nameRight, pointsLeft) << top[i].FishName << " runs into its points";
    }
    EXPECT_EQ(ranking->listRanking[0]->UI_Name->text, "Bangkok_Bee");
    EXPECT_EQ(ranking->listRanking[2]->UI_Name->fontSize, 30) << "a short name keeps the full size";
    // Puts the third entry, "You", into the first row, whose label was shrunk for an eleven-letter
    // name just before.
    ranking->UpdateRanking(std::span<const FishPoint>(top.data() + 2, 1));
    EXPECT_EQ(ranking->listRanking[0]->UI_Name->fontSize, 30) << "the next name in the row starts again from the full size";
    // The screen goes first, while the renderer its labels were measured with is still current.
    engine_.Destroy(root);
    TextRenderer::SetCurrent(previous);
}

}  // namespace
}  // namespace reef::test

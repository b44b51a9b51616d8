// The rating screen and its pacing, and the developer screen: the access code, the
// applies and their stored overrides, unlock all, and clear cache's confirmation.
#include <string>
#include <vector>

#include "gui/GUIName.h"
#include "persistence/GameConfigFlags.h"
#include "persistence/Settings.h"
#include "persistence/UserData.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/rating/RatingService.h"
#include "ui/devconfig/FishDataChild.h"
#include "ui/devconfig/GameConfig.h"
#include "ui/rating/Rating.h"
#include "persistence/session/GameSession.h"
#include "ui/side/SideScreensFixture.h"

namespace reef::test {
namespace {

// Fixture for the rating screen and its pacing. Rating keeps cached copies of its stored values in
// static state, so they are dropped before and after each test; otherwise one test's step and
// rated flag would decide the prompts of the next.
class RatingTest : public SideScreensTest {
protected:
    RatingTest() { Rating::ResetCache(); }
    ~RatingTest() override { Rating::ResetCache(); }
};

TEST_F(RatingTest, ThePromptsComeAtTheStartThenFromLevelsFourSixAndEight) {
    UserData* record = users->userData();
    // (level at the call, answer, step after it)
    struct Call {
        int level;
        bool shows;
        int step;
    };
    // The calls form one sequence, because a true answer also spends a prompt and moves the step
    // on. Step 0 shows at once, step 1 waits for level 4, step 2 for level 6 and step 3 for level
    // 8. So level 5 at step 2 gets no prompt and leaves the step alone.
    const Call calls[] = {{1, true, 1}, {1, false, 1}, {3, false, 1}, {4, true, 2}, {5, false, 2},
                          {6, true, 3}, {7, false, 3}, {8, true, 4}, {9, false, 4}};
    for (const Call& c : calls) {
        record->Level = c.level;
        EXPECT_EQ(Rating::IsShowRate(), c.shows) << "level " << c.level;
        EXPECT_EQ(Rating::CurRateStep(), c.step);
    }
    // Nobody has rated here: reaching step 4 is enough to count as rated.
    EXPECT_TRUE(Rating::IsRated()) << "the prompts are used up";
    // The default of -1 cannot be mistaken for a step, so a key that was not written would show.
    EXPECT_EQ(store.GetInt(Rating::CurRateStepKey, -1), 4);
}

// Level 8 meets the bounds 4, 6 and 8 together, and each call spends only one prompt, so the step
// goes 1, 2, 3, 4 over three calls before the answer turns false.
TEST_F(RatingTest, LevelEightWithTheStepAtOneGivesThreePromptsInARow) {
    Rating::SetCurRateStep(1);
    users->userData()->Level = 8;
    for (int step : {2, 3, 4}) {
        EXPECT_FALSE(Rating::IsRated());
        EXPECT_TRUE(Rating::IsShowRate());
        EXPECT_EQ(Rating::CurRateStep(), step);
    }
    EXPECT_TRUE(Rating::IsRated());
    EXPECT_FALSE(Rating::IsShowRate());
}

TEST_F(RatingTest, OnceRatedThePromptNeverComesBackEvenBelowStepFour) {
    store.SetInt(Rating::IsRatedKey, 1);
    store.SetInt(Rating::CurRateStepKey, 0);
    // The two values were written straight to the store, so the cached ones have to be dropped
    // before Rating reads them.
    Rating::ResetCache();
    users->userData()->Level = 20;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Rating::IsShowRate());
    // A refused prompt does not move the step, however often it is asked for.
    EXPECT_EQ(Rating::CurRateStep(), 0);
}

TEST_F(RatingTest, FourStarsRateWithoutTheStoreAndFiveStarsOpenTheReview) {
    // Created before the screen opens, so that the lines written while rating are caught.
    LogLines log;
    Rating* view = Open<Rating>(GUIName::GUI_RatingHandler);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->StarGroup.size(), 5u);
    EXPECT_FALSE(view->rateButton->IsInteractable()) << "off until a star is chosen";
    // Calls the handler past the disabled button: with no star chosen it must not mark the game as
    // rated.
    view->OnRateClicked();
    EXPECT_FALSE(Rating::IsRated());
    // The list counts from zero, so index 3 is the fourth star and stars 0 to 3 light up.
    Press(view->StarGroup[3]);
    EXPECT_EQ(view->curStar, 4);
    EXPECT_TRUE(view->rateButton->IsInteractable());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view->StarGroup[i]->gameObject().Find("active")->activeSelf(), i <= 3) << "star " << i;
    Press(view->rateButton);
    Frame();
    EXPECT_TRUE(Rating::IsRated());
    EXPECT_EQ(log.Count("EventName: rating | PARA NAME: star - PARA VALUE: 4"), 1);
    EXPECT_EQ(RatingService::Instance()->requests(), 0) << "four stars do not open the store";
    EXPECT_FALSE(gui->IsShowed(GUIName::GUI_RatingHandler));

    // Opened directly, which goes round the pacing; the game is already rated and IsShowRate()
    // would refuse.
    view = Open<Rating>(GUIName::GUI_RatingHandler);
    EXPECT_EQ(view->curStar, 0) << "every showing starts unlit";
    EXPECT_FALSE(view->StarGroup[0]->gameObject().Find("active")->activeSelf());
    Press(view->StarGroup[4]);
    Press(view->rateButton);
    Frames(2);
    // The count was 0 after four stars, so this one request comes from the fifth star alone.
    EXPECT_EQ(RatingService::Instance()->requests(), 1);
    EXPECT_EQ(RatingService::Instance()->lastOutcome(), "no_address") << "no rating_url: nothing opens";
}

TEST_F(RatingTest, FishSelectionOffersItOnlyWhenTheRemoteSwitchIsOn) {
    GameSession& session = GameSession::Instance();
    session.FirebaseRemoteConfig.EnableRating = false;
    EXPECT_FALSE(Rating::OfferIfDue());
    // The switch has to be looked at before the prompt is asked for, because asking spends it. In
    // the other order the player would lose a prompt that was not shown.
    EXPECT_EQ(Rating::CurRateStep(), 0) << "no prompt spent while rating is off";
    session.FirebaseRemoteConfig.EnableRating = true;
    EXPECT_TRUE(Rating::OfferIfDue());
    Frame();
    EXPECT_TRUE(gui->IsShowed(GUIName::GUI_RatingHandler));
    EXPECT_EQ(Rating::CurRateStep(), 1);
    EXPECT_FALSE(Rating::OfferIfDue()) << "level 1: the next one waits for level 4";
    // The session is a singleton, so the switch is turned off again when the test is done.
    session.FirebaseRemoteConfig.EnableRating = false;
}

TEST_F(RatingTest, TheReviewOpensOnlyHttpsAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme alone is not enough: an address with nothing after it is refused, and so is one
    // containing a space or the quoted shell text. Plain http, local files and an empty string are
    // refused as well.
    for (Case c : {Case{"https://store.example/app", true}, Case{"http://store.example/app", false},
                   Case{"https://", false}, Case{"https://a.example/x y", false}, Case{"file:///etc/passwd", false},
                   Case{"https://a.example/\"$(rm)", false}, Case{"", false}})
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

// Fixture for the developer screen. The settings, the quit request and the go-home hook are shared
// beyond one test, so the settings are saved and put back, and the other two are cleared at the
// end.
class DevScreenTest : public SideScreensTest {
protected:
    DevScreenTest() {
        previous_ = Settings::Current();
        AppLifecycle::ClearQuitRequest();
    }
    ~DevScreenTest() override {
        Settings::SetCurrent(previous_);
        AppLifecycle::ClearQuitRequest();
        GameConfig::OnGoHome = nullptr;
    }
    GameConfig* Dev() { return Open<GameConfig>(GUIName::GUI_GameConfigHandler); }
    // Goes through the same two steps as a player: fill in the field, then confirm. The field may
    // be emptied by the confirmation, so it is typed anew for each attempt.
    void Enter(GameConfig* view, const std::string& code) {
        view->passwordInput->SetText(code);
        view->OnPassConfirmClicked();
    }
    Settings previous_;
};

TEST_F(DevScreenTest, AWrongCodeDoesNothingAndTheRightOneOpensTheMenu) {
    LogLines log;
    GameConfig* view = Dev();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->PassGo->activeSelf());
    // Near misses: an empty entry, a wrong last digit, one digit too many, one too few, a space in
    // the middle and a letter in front. A match on only a part of the code would let some of them
    // through.
    for (const char* wrong : {"", "402612", "4026130", "40261", "402 613", "x402613"}) {
        Enter(view, wrong);
        EXPECT_TRUE(view->PassGo->activeSelf()) << wrong;
        EXPECT_FALSE(view->MenuGo->activeSelf()) << wrong;
        EXPECT_EQ(view->noticeText->text, "") << "no message";
    }
    // Spaces around the code are trimmed, while the space inside it above was refused.
    Enter(view, "  402613 ");
    EXPECT_TRUE(view->MenuGo->activeSelf());
    EXPECT_FALSE(view->PassGo->activeSelf());
    EXPECT_EQ(view->passwordInput->text(), "") << "the entry is not kept";
    EXPECT_EQ(log.Count("402613"), 0) << "the code never reaches the log";

    // The code is a setting; every showing starts at the code panel again.
    Settings s = previous_;
    // Changes a copy, so previous_ still holds the settings that the destructor puts back.
    s.Set("dev_editor_code", "777111");
    Settings::SetCurrent(s);
    gui->HideGUI(GUIName::GUI_GameConfigHandler);
    Frame();
    view = Dev();
    EXPECT_TRUE(view->PassGo->activeSelf());
    // The code from the settings replaces the earlier one and is not accepted next to it.
    Enter(view, "402613");
    EXPECT_FALSE(view->MenuGo->activeSelf());
    Enter(view, "777111");
    EXPECT_TRUE(view->MenuGo->activeSelf());
}

TEST_F(DevScreenTest, UnlockAllPassesAndUnlocksEveryFishAndBlade) {
    GameConfig* view = Dev();
    UserData* record = users->userData();
    // Starts with 3 of 12 fragments, so the check below can tell that the current count was filled
    // up to the target.
    record->TargetFragmentProgression = 12;
    record->CurrentFragmentProgression = 3;
    view->UnlockAllClicked();
    const auto& tables = GameConfigManager::Instance()->FishDataConfig;
    // Unlocked and passed are separate marks on the record, and both have to be set for each item.
    for (const auto& fish : tables.FishDatas) {
        EXPECT_TRUE(users->IsFishUnlocked(fish.Id)) << fish.Id;
        EXPECT_TRUE(users->IsFishPassProgresison(fish.Id)) << fish.Id;
    }
    for (const auto& blade : tables.BladeDatas) {
        EXPECT_TRUE(users->IsBladeUnlocked(blade.Id)) << blade.Id;
        EXPECT_TRUE(users->IsBladePassProgression(blade.Id)) << blade.Id;
    }
    EXPECT_EQ(record->CurrentFragmentProgression, 12);
    EXPECT_EQ(record->CurrentIndexProgression, 50);
    // Looks for the last fish's id in the stored text, which shows that the record was written out
    // and not just changed in memory.
    EXPECT_NE(store.GetString("USER_DATA_PREF", "").find(tables.FishDatas.back().Id), std::string::npos) << "saved";
    Frame();
    EXPECT_FALSE(gui->IsShowed(GUIName::GUI_GameConfigHandler));
}

TEST_F(DevScreenTest, AppliesCountUpAreStoredAndABadFieldChangesNothing) {
    GameConfig* view = Dev();
    GameConfigManager* config = GameConfigManager::Instance();
    // Spaces around a number are accepted, so this applies as 7.
    view->maxBotInput->SetText(" 7 ");
    view->cameraSpeedInput->SetText("30.5");
    view->OnApplyClicked();
    // The counter in the notice starts at 0 and goes up with each successful apply. The fish apply
    // below continues it at 1.
    EXPECT_EQ(view->noticeText->text, "GamePlayConfig updated !! : 0");
    EXPECT_EQ(config->GamePlayConfig.MaxBot, 7);
    EXPECT_FLOAT_EQ(config->GamePlayConfig.CameraSpeed, 30.5f);

    ASSERT_FALSE(view->fishChildList.empty());
    FishDataChild* row = view->fishChildList[0];
    EXPECT_EQ(row->idInput->text(), config->FishDataConfig.FishDatas[0].Id);
    row->speedInput->SetText("6.25");
    view->OnApplyFishDataClicked();
    EXPECT_EQ(view->noticeText->text, "FishDataConfig updated !! : 1") << "one counter for both";
    EXPECT_FLOAT_EQ(config->FishDataConfig.FishDatas[0].MoveSpeed, 6.25f);

    // A field that is not a number, or a value the game cannot run with: nothing changes.
    view->maxBotInput->SetText("9");
    view->fg1SpeedInput->SetText("fast");
    view->OnApplyClicked();
    EXPECT_EQ(config->GamePlayConfig.MaxBot, 7) << "the fields before it are not applied either";
    EXPECT_NE(view->noticeText->text.find("Fg1Speed"), std::string::npos);
    view->fg1SpeedInput->SetText("25");
    // This one parses as a number and is still refused, as a match cannot have fewer than zero
    // bots.
    view->maxBotInput->SetText("-3");
    view->OnApplyClicked();
    EXPECT_EQ(config->GamePlayConfig.MaxBot, 7);

    // The overrides come back on the next start.
    config->GamePlayConfig.MaxBot = 10;
    config->FishDataConfig.FishDatas[0].MoveSpeed = 1;
    config->LoadGamePlayConfig();
    config->LoadFishDataConfig();
    EXPECT_EQ(config->GamePlayConfig.MaxBot, 7);
    EXPECT_FLOAT_EQ(config->FishDataConfig.FishDatas[0].MoveSpeed, 6.25f);
}

TEST_F(DevScreenTest, TheFlagTogglesStoreTheirFlags) {
    GameConfig* view = Dev();
    EXPECT_TRUE(view->EnableAdsToggle->isOn());
    EXPECT_FALSE(view->TansyToggleInput->isOn());
    // Setting the toggle runs its listener, which writes the flag; nothing has to be applied or
    // confirmed.
    view->EnableAdsToggle->SetIsOn(false);
    view->TansyToggleInput->SetIsOn(true);
    EXPECT_FALSE(GameConfigFlags::EnableAds());
    EXPECT_TRUE(GameConfigFlags::EnableTansy());
    gui->HideGUI(GUIName::GUI_GameConfigHandler);
    Frame();
    view = Dev();
    view->TansyToggleInput->SetIsOn(false);
    EXPECT_FALSE(GameConfigFlags::EnableTansy()) << "one listener after two showings";
    // The same view is shown twice, so listeners added on each showing would pile up if the
    // earlier ones were not removed.
    EXPECT_EQ(view->TansyToggleInput->onValueChanged.size(), 1u);
}

TEST_F(DevScreenTest, ClearCacheAsksFirstThenWipesEverythingAndQuits) {
    GameConfig* view = Dev();
    store.SetInt("IsFinishTutorial", 1);
    // Makes sure that the record is really in the store, so its absence later means it was wiped.
    // The tutorial flag set above stands for the keys outside the record.
    users->Save(true);
    view->ClearCacheClicked();
    EXPECT_TRUE(view->ConfirmClearGo->activeSelf());
    EXPECT_TRUE(store.HasKey("USER_DATA_PREF")) << "nothing goes before the answer";
    EXPECT_FALSE(AppLifecycle::quitRequested());
    view->ClearCacheConfirmed();
    EXPECT_FALSE(store.HasKey("USER_DATA_PREF"));
    EXPECT_FALSE(store.HasKey("IsFinishTutorial"));
    EXPECT_TRUE(AppLifecycle::quitRequested());
    // Runs the save that belongs to quitting. The record is still in memory at this point, so an
    // ordinary save would write it back into the emptied store.
    users->OnApplicationQuit();
    EXPECT_FALSE(store.HasKey("USER_DATA_PREF")) << "the quit-time save does not bring the record back";
}

}  // namespace
}  // namespace reef::test

#include "match/GamePlayManager.h"
#include "persistence/session/GameSession.h"

namespace reef::test {
namespace {

TEST_F(DevScreenTest, DuringAMatchItPausesAndGivesBackTheStateItFound) {
    // The session is a singleton, so it is cleared before the match is set up and again at the
    // end.
    GameSession::Instance().Reset();
    GameSession::Instance().HasGameService = true;
    auto* gm = engine_.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    gm->SetEnabled(false);  // held in the state the test sets
    struct Case {
        GameState before, during, after;
    };
    // The screen has to remember the state it found. From Playing it pauses and then resumes, but
    // opened over the pause screen it must leave Pausing in place, as resuming would start the
    // match behind that screen.
    for (Case c : {Case{GameState::Playing, GameState::Pausing, GameState::Playing},
                   Case{GameState::Pausing, GameState::Pausing, GameState::Pausing}}) {
        gm->SetCurState(c.before);
        Dev();
        EXPECT_EQ(gm->CurState(), c.during);
        gui->HideGUI(GUIName::GUI_GameConfigHandler);
        Frame();
        EXPECT_EQ(gm->CurState(), c.after) << "over the pause screen the match stays paused";
    }
    GameSession::Instance().Reset();
}

}  // namespace
}  // namespace reef::test

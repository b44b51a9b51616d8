// The fish-change panel of the scripted first sessions, in the whole game: the end
// screen's retry after a scripted match offers the fish not played yet, Continue plays
// the picked one next, Home goes home, and with every fish played (or no scripted
// session left) retry goes on as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/match/TutorialChangeFish.h"
#include "ui/match/UITutorial.h"
#include "ui/menus/ChoseFish.h"

namespace reef {
namespace {

// Each test builds a headless game over an in-memory store, brings it into a match, forces that
// match to end and then works the end screen and the panel by calling their handlers directly. The
// helpers run in that order: Start, EndMatch, Retry, and ToPlay when the next match matters.
// ToPlay also refreshes the match and user pointers the checks read. Tests that loop over cases
// drop the game and empty the store after each round. Time is counted in frames: 60 * 60 = 3600 is
// a minute at 60 frames a second, and it caps each wait.
constexpr int kMinute = 60 * 60;

// Asks whether the manager exists before touching it, so the answer is simply false when there is
// none.
bool Showed(int slot) { return GUIManagerBase::IsInstanceValid() && GUIManagerBase::Instance()->IsShowed(slot); }

class TutorialFishChange : public ::testing::Test {
protected:
    // A new player (played < 0) or one `played` matches past the guided one, in a
    // scripted match in play.
    void Start(int played = -1) {
        if (played >= 0) test::MarkReturningPlayer(store, played);
        // Stored before the game is built, so the setting is there from its first read.
        store.SetInt("GameConfig_EnableAds", 0);
        test::HeadlessGameOptions options;
        options.store = &store;
        options.seed = 9;
        game = std::make_unique<test::HeadlessGame>(options);
        ASSERT_TRUE(ToPlay());
    }
    // Runs into the next match; a guided one is walked through to its end.
    bool ToPlay() {
        // The condition also pushes the game along each time it is polled: it presses Play on fish
        // selection while no match exists, and finishes the guided tutorial. Only a match in the
        // Playing state ends the wait with success.
        bool ok = game->RunUntil(
            [&] {
                GamePlayManager* m = GamePlayManager::Instance;
                if (!m && Showed(GUIName::GUI_ChoseFishHandler))
                    GUIManagerBase::Instance()->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)->OnPlayClicked();
                if (!m) return false;
                if (m->CurState() == GameState::Playing) return true;
                // The guided match is left alone until it is past Ready. The poll still answers
                // false afterwards, so a later one sees the state this leads to.
                if (!GameSession::Instance().IsFinishTutorial() && Tutorial() && m->CurState() != GameState::Ready)
                    Tutorial()->OnFinishTutorial();
                return false;
            },
            kMinute);
        // Fetched again on each call, because the previous match's manager may be gone. After a
        // failed wait it can be null.
        gm = GamePlayManager::Instance;
        users = UserDataService::Instance();
        return ok;
    }
    UITutorial* Tutorial() { return game->engine().FindObjectOfType<UITutorial>(true); }
    // Null when there is no tutorial object, which is why the checks for a hidden panel read
    // "Panel() && shown()".
    TutorialChangeFish* Panel() { return Tutorial() ? Tutorial()->FishChange : nullptr; }
    // Gives the lead to the player, who has id 0, or to one rival. With first false the test picks
    // the first entry whose id is not 0.
    void RankPlayer(bool first) {
        for (auto& [id, fish] : gm->PlayerList)
            if ((id == 0) == first) {
                fish->Data.Point = 100000;
                // Writing the field tells nobody, so the change is announced as well.
                gm->NotifyPointChanged(id, 100000);
                // Stopping at one rival matters: with all of them raised, the player would come
                // last instead of second.
                break;
            }
    }
    // Ends the match: by a death, or by the clock with the player first or second.
    enum class End { Death, ClockFirst, ClockSecond };
    void EndMatch(End how) {
        if (how == End::Death) {
            // The clock counts down, so a 30 second match set to 20 is ten seconds in.
            gm->timeGamePlay = gm->totalTimeGamePlay - 10;  // too early for a revive
            gm->Player->Killed(nullptr, true);
        } else {
            // The points go in before the clock runs out, so they stand when the places are
            // decided.
            RankPlayer(how == End::ClockFirst);
            // Slightly more than one frame (1/60 is about 0.017), so the game's own countdown ends
            // the match.
            gm->timeGamePlay = 0.02f;
        }
        ASSERT_TRUE(game->RunUntil([&] { return gm->endShown(); }, kMinute));
        // Half a second for the end screen to open. The panel must still be down then, since only
        // retry may bring it up.
        game->RunFrames(30);
        ASSERT_TRUE(Showed(GUIName::GUI_EndGameV2Handler)) << "the end screen first";
        EXPECT_FALSE(Panel() && Panel()->shown());
    }
    // The end screen's retry.
    void Retry() {
        // The frames after the click leave time for the panel to open or for the game to move on.
        GUIManagerBase::Instance()->GetGUI<EndGameV2>(GUIName::GUI_EndGameV2Handler)->OnClickPlayAgain();
        game->RunFrames(10);
    }
    // Keeps the order of the config, so the result can be compared with the panel's list entry by
    // entry.
    std::vector<std::string> Unplayed() {
        const std::vector<std::string>& played = users->userData()->TutorialFishPlayedList;
        std::vector<std::string> ids;
        for (const FishData& f : GameConfigManager::Instance()->FishDataConfig.FishDatas)
            if (std::find(played.begin(), played.end(), f.Id) == played.end()) ids.push_back(f.Id);
        return ids;
    }

    // Declared before the game, which holds a pointer to it: members are destroyed in reverse
    // order, so the store outlives the game.
    MemoryPreferenceStore store;
    std::unique_ptr<test::HeadlessGame> game;
    GamePlayManager* gm = nullptr;
    UserDataService* users = nullptr;
};

TEST_F(TutorialFishChange, TheFirstScriptedMatchsRetryOpensThePanelWithTheRightWords) {
    struct Case {
        End how;
        const char* message;
    };
    // Second place on the clock gets the same words as first; only a death gets the unlucky ones.
    for (const Case c : {Case{End::Death, "Unlucky ! Let try again with new Fish"},
                         Case{End::ClockFirst, "Amazing! Become champion with other Fish"},
                         Case{End::ClockSecond, "Amazing! Become champion with other Fish"}}) {
        SCOPED_TRACE(c.message);
        Start();
        ASSERT_EQ(GameSession::Instance().CurrentSession.FishId, "Ryu") << "the first scripted fish";
        ASSERT_GT(GameSession::Instance().TutorialSession, 0);
        // Taken while the match is still in play. It equals the panel's later list only because
        // the fish being played is already in the record.
        std::vector<std::string> offered = Unplayed();
        EndMatch(c.how);
        Retry();
        ASSERT_TRUE(gm->fishChangeShown());
        TutorialChangeFish* panel = Panel();
        ASSERT_TRUE(panel && panel->shown());
        EXPECT_FALSE(Showed(GUIName::GUI_EndGameV2Handler)) << "the end screen gives way to the panel";
        EXPECT_EQ(panel->messageText->text, c.message);
        EXPECT_EQ(panel->fishList, offered);
        EXPECT_EQ(std::count(panel->fishList.begin(), panel->fishList.end(), "Ryu"), 0) << "the fish just played";
        EXPECT_EQ(panel->selectedId(), offered.front());
        // The picture's key is built from the fish's AssetId, not from the Id that the list holds.
        EXPECT_EQ(panel->fishRenderer->artKey, "art/fish/" + GameConfigManager::Instance()->FishDataConfig.GetFishById(offered.front())->AssetId);
        for (GameObject* b : panel->btnChoses) EXPECT_TRUE(b->activeSelf());
        // The game goes first, as it still points at the store that the next line empties for the
        // next case.
        game.reset();
        store = MemoryPreferenceStore();
    }
}

// The guided and scripted matches book no heads, yet their end screen's card is not
// left empty: it shows the ladder's current step, what it unlocks and the heads booked
// so far, standing still (no flight, no offer, no double prize, retry ready at once).
TEST_F(TutorialFishChange, AScriptedMatchsEndScreenShowsTheLaddersCurrentStepStandingStill) {
    for (int played : {-1, 1}) {
        SCOPED_TRACE(played < 0 ? "a first launch" : "the second scripted match");
        Start(played);
        ASSERT_GT(GameSession::Instance().TutorialSession, 0);
        const UserData* record = users->userData();
        // A copy, because the record is live and is read again after the match to show that
        // nothing was added.
        const int before = record->CurrentFragmentProgression;
        EndMatch(End::Death);
        EndGameV2* end = GUIManagerBase::Instance()->GetGUI<EndGameV2>(GUIName::GUI_EndGameV2Handler);
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(end->FishHeadContent->activeInHierarchy()) << "the card has the ladder's step";
        EXPECT_TRUE(end->UnlockDescription->activeInHierarchy());
        EXPECT_FALSE(end->FinishAllProgress->activeSelf());
        EXPECT_EQ(record->CurrentFragmentProgression, before) << "no heads booked in a scripted match";
        if (played < 0) EXPECT_EQ(end->NoProgress->text, "STEP 1");
        // The stored index starts at 0 and the label at 1, so index 0 reads "STEP 1".
        EXPECT_EQ(end->NoProgress->text, "STEP " + std::to_string(record->CurrentIndexProgression + 1));
        // Checked first because the bar's expected value divides by it: 2 heads of 10 would give
        // 0.2.
        ASSERT_GT(record->TargetFragmentProgression, 0);
        EXPECT_EQ(end->txtProgress->text,
                  std::to_string(before) + "/" + std::to_string(record->TargetFragmentProgression));
        EXPECT_FLOAT_EQ(end->barValue(), static_cast<float>(before) / static_cast<float>(record->TargetFragmentProgression));
        // What the step unlocks, with its picture.
        GameConfigManager* configs = GameConfigManager::Instance();
        if (record->CurrentTypeProgression == "Hero") {
            EXPECT_EQ(end->TitleProgress->text, "NEW HERO");
            // The ladder's id is looked up among the shop's fish, and that fish's AssetId then
            // leads to the picture.
            const FishData* fish = configs->FishDataConfig.GetFishShopById(record->CurrentIDProgression);
            ASSERT_NE(fish, nullptr);
            EXPECT_TRUE(end->fishImgCurrentProgress->gameObject().activeInHierarchy());
            EXPECT_EQ(end->fishImgCurrentProgress->artKey, configs->FishAssetsConfig.FindFishAssetById(fish->AssetId)->Img);
        } else if (record->CurrentTypeProgression == "Glove") {
            EXPECT_EQ(end->TitleProgress->text, "NEW GLOVE");
            EXPECT_TRUE(end->gloveImgCurrentProgress->gameObject().activeInHierarchy());
            EXPECT_FALSE(end->gloveImgCurrentProgress->artKey.empty());
        } else {
            EXPECT_EQ(end->TitleProgress->text, "NEW MAP");
            // A map step uses the fish image slot for its picture too, so that slot is checked
            // here as well.
            EXPECT_FALSE(end->fishImgCurrentProgress->artKey.empty());
        }
        EXPECT_TRUE(end->LockIconProgress->activeSelf());
        EXPECT_FALSE(end->headsFlying());
        EXPECT_TRUE(end->buttonsReady()) << "retry is ready at once";
        EXPECT_FALSE(end->doubleOffered());
        EXPECT_EQ(end->offersOpened(), 0);
        game.reset();
        store = MemoryPreferenceStore();
    }
}

TEST_F(TutorialFishChange, ContinuePlaysThePickedFishInTheNextScriptedMatch) {
    Start();
    int playedBefore = users->UserPlayedCount();
    EndMatch(End::Death);
    Retry();
    TutorialChangeFish* panel = Panel();
    ASSERT_TRUE(panel && panel->shown());
    // From the first entry this goes 0, 1, 2 and back to 1, so both directions are tried and entry
    // 1 is left selected.
    panel->OnNext();
    panel->OnNext();
    panel->OnPrevious();
    // A copy, since it is still compared after the panel has been filled again for the second
    // match.
    std::string picked = panel->fishList[1];
    ASSERT_EQ(panel->selectedId(), picked);
    // If the pick were the fish scripted for this match, the checks below would pass even with the
    // choice ignored.
    ASSERT_NE(picked, GameSession::Instance().FirebaseRemoteConfig.sessionTutorial.FishId[1]) << "not the scripted one";
    panel->OnContinue();
    ASSERT_TRUE(ToPlay());
    EXPECT_EQ(GameSession::Instance().CurrentSession.FishId, picked);
    // The session says what was asked for, the player's fish what was put in the arena; both must
    // be the pick.
    EXPECT_EQ(gm->Player->fishData().Id, picked);
    EXPECT_EQ(users->UserPlayedCount(), playedBefore + 1);
    EXPECT_EQ(GameSession::Instance().CurrentSession.BladeId,
              GameSession::Instance().FirebaseRemoteConfig.sessionTutorial.BladeId[1]) << "the scripted blade stays";
    const std::vector<std::string>& played = users->userData()->TutorialFishPlayedList;
    // The match is only just in play, so the fish is recorded at its start and not at its end.
    EXPECT_NE(std::find(played.begin(), played.end(), picked), played.end());
    EXPECT_FALSE(Panel()->shown());

    // The second scripted match's retry offers the panel again, without either fish played.
    EndMatch(End::ClockFirst);
    Retry();
    ASSERT_TRUE(Panel()->shown());
    EXPECT_EQ(std::count(Panel()->fishList.begin(), Panel()->fishList.end(), picked), 0);
    EXPECT_EQ(std::count(Panel()->fishList.begin(), Panel()->fishList.end(), "Ryu"), 0);
}

TEST_F(TutorialFishChange, HomeLeavesForFishSelection) {
    Start();
    EndMatch(End::ClockFirst);
    Retry();
    ASSERT_TRUE(Panel() && Panel()->shown());
    Panel()->OnHome();
    // Leaving takes some frames, so the test waits for fish selection before it checks that the
    // match is gone.
    ASSERT_TRUE(game->RunUntil([] { return Showed(GUIName::GUI_ChoseFishHandler); }, kMinute));
    EXPECT_EQ(GamePlayManager::Instance, nullptr);
    EXPECT_FALSE(Panel() && Panel()->shown());
}

TEST_F(TutorialFishChange, WithEveryFishPlayedRetryPlaysTheScriptedFish) {
    Start(1);  // the second scripted match
    ASSERT_GT(GameSession::Instance().TutorialSession, 0);
    // Marked while the match is running, so its own fish is already chosen and only the coming
    // retry meets the full list.
    for (const FishData& f : GameConfigManager::Instance()->FishDataConfig.FishDatas)
        users->userData()->AddFishIdPlayed(f.Id);
    EndMatch(End::Death);
    Retry();
    // Retry may already have taken the match down, so a missing manager also counts as no panel.
    EXPECT_FALSE(GamePlayManager::Instance && GamePlayManager::Instance->fishChangeShown());
    EXPECT_FALSE(Panel() && Panel()->shown());
    ASSERT_TRUE(ToPlay());
    // The lists are indexed by matches past the guided one: this test began at 1, so the next
    // match takes entry 2.
    EXPECT_EQ(GameSession::Instance().CurrentSession.FishId, GameSession::Instance().FirebaseRemoteConfig.sessionTutorial.FishId[2]);
}

TEST_F(TutorialFishChange, TheLastScriptedMatchAndAfterRetryWithoutThePanel) {
    // 2 is the last scripted match and 3 the first one after it.
    for (int played : {2, 3}) {
        SCOPED_TRACE(played);
        Start(played);
        EndMatch(End::ClockFirst);
        Retry();
        EXPECT_FALSE(GamePlayManager::Instance && GamePlayManager::Instance->fishChangeShown());
        EXPECT_FALSE(Panel() && Panel()->shown());
        // A missing panel alone could also mean a stuck game; reaching play again shows that retry
        // went on.
        EXPECT_TRUE(ToPlay());
        game.reset();
        store = MemoryPreferenceStore();
    }
}

}  // namespace
}  // namespace reef

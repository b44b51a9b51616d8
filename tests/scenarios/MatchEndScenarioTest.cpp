// The end of a match as a player meets it, in the whole game: revive offers, win and
// loss by the clock, the booking of heads and level, the interstitial's pacing, the
// offer of a tried fish, the end screen and its double prize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsMAXManager.h"
#include "support/HeadlessGame.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/menus/ChoseFish.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/RevivePopup.h"
#include "ui/popups/TryAndOffer.h"

namespace reef {
namespace {

// A limit in frames: the game steps 60 frames to the second, so 60 * 60 = 3600 frames make one
// minute of game time.
constexpr int kMinute = 60 * 60;

GUIManagerBase& Screens() { return *GUIManagerBase::Instance(); }
// Polled from the first frame of boot, when the screen manager may not exist yet, so its validity
// is checked before Screens() dereferences it.
bool Showed(int slot) { return GUIManagerBase::IsInstanceValid() && Screens().IsShowed(slot); }

// A player `played` matches in, past the guided match, in the middle of a match in play.
class MatchEnd : public ::testing::Test {
protected:
    // Fills the store before the game is built on it, so the boot already finds a returning
    // player. The match started here counts as one more than `played`. With `ads` false no
    // interstitial can hold up the end screen waiting for a close.
    void Start(int played, bool ads = true) {
        test::MarkReturningPlayer(store, played);
        if (!ads) store.SetInt("GameConfig_EnableAds", 0);
        test::HeadlessGameOptions options;
        options.store = &store;
        options.seed = 5;
        game = std::make_unique<test::HeadlessGame>(options);
        // A returning player lands on fish selection and presses play.
        ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance || Showed(GUIName::GUI_ChoseFishHandler); }, kMinute));
        // The boot may have gone straight into a match, and then there is no fish selection to
        // press play on.
        if (!GamePlayManager::Instance) Screens().GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)->OnPlayClicked();
        ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing; },
                                   kMinute));
        // Both pointers belong to the running game: they are stale after game.reset() until the
        // next Start sets them again.
        gm = GamePlayManager::Instance;
        users = UserDataService::Instance();
        game->RunFrames(60 * 3);  // the ads have loaded
    }
    // Some seconds of the clock are gone.
    void Played(float seconds) { gm->timeGamePlay = gm->totalTimeGamePlay - seconds; }
    void Kill() { gm->Player->Killed(nullptr, true); }
    bool RunUntil(const std::function<bool()>& done, int frames = kMinute) { return game->RunUntil(done, frames); }
    // Null while no ad screen exists, so a caller that waits for one tests the pointer first.
    HouseAdScreen* Ad() { return game->engine().FindObjectOfType<HouseAdScreen>(); }
    // The ad on screen, watched to its end and closed.
    void WatchAd() {
        ASSERT_TRUE(RunUntil([&] { return Ad() && Ad()->showing(); }));
        // A rewarded video has to run to its end to earn its prize, while an interstitial is done
        // as soon as it can be closed.
        ASSERT_TRUE(RunUntil([&] { return Ad()->finished() || (!Ad()->rewarded() && Ad()->closable()); }));
        Ad()->Close();
    }
    // Writes the points straight into the fish and then notifies the manager, which has to hear of
    // the change to rank the fish again. Id 0 is the player; for a loss one other fish with 100000
    // points is enough to push the player down to second or lower.
    void RankPlayer(bool first) {
        if (first) {
            gm->Player->Data.Point = 100000;
            gm->NotifyPointChanged(0, 100000);
        } else {
            for (auto& [id, fish] : gm->PlayerList)
                if (id != 0) {
                    fish->Data.Point = 100000;
                    gm->NotifyPointChanged(id, 100000);
                    break;
                }
        }
    }
    EndGameV2* EndScreen() { return Screens().GetGUI<EndGameV2>(GUIName::GUI_EndGameV2Handler); }

    // Declared before the game, which keeps a pointer to it, so that it is destroyed after the
    // game.
    MemoryPreferenceStore store;
    std::unique_ptr<test::HeadlessGame> game;
    GamePlayManager* gm = nullptr;
    UserDataService* users = nullptr;
};

TEST_F(MatchEnd, ADeathInTheFirstSecondsOffersNoRevive) {
    Start(3, false);
    // The clock counts down, so this leaves the match's full time less 10 seconds.
    Played(10);
    Kill();
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    EXPECT_EQ(gm->reviveOffers(), 0);
    EXPECT_TRUE(gm->result().dead);
    EXPECT_FALSE(gm->result().win);
}

TEST_F(MatchEnd, AWatchedReviveBringsTheFishBackAndASecondDeathOffersNoOther) {
    Start(3);
    Played(30);
    Kill();
    ASSERT_TRUE(RunUntil([] { return Showed(GUIName::GUI_ReviveHandler); }));
    auto* revive = Screens().GetGUI<RevivePopup>(GUIName::GUI_ReviveHandler);
    ASSERT_NE(revive, nullptr);
    EXPECT_FALSE(revive->skipShown()) << "the skip button waits";
    revive->OnClickRevive();
    EXPECT_TRUE(revive->skipShown()) << "pressing revive shows it at once";
    WatchAd();
    ASSERT_TRUE(RunUntil([&] { return gm->CurState() == GameState::Playing; }));
    EXPECT_EQ(gm->totalRevive, 1);
    EXPECT_FALSE(gm->Player->isDead);
    // The revive has to leave the end flow again, or the second death below would not be a fresh
    // end.
    EXPECT_FALSE(gm->inEndFlow());
    Kill();
    // Nobody answers a popup here, so the end screen has to come by itself, with the count of
    // offers still at the one made before.
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    EXPECT_EQ(gm->reviveOffers(), 1) << "one revive per match";
    EXPECT_EQ(gm->result().revived, 1);
}

TEST_F(MatchEnd, AReviveVideoClosedEarlyCountsAsASkip) {
    Start(3);
    Played(30);
    Kill();
    ASSERT_TRUE(RunUntil([] { return Showed(GUIName::GUI_ReviveHandler); }));
    Screens().GetGUI<RevivePopup>(GUIName::GUI_ReviveHandler)->OnClickRevive();
    ASSERT_TRUE(RunUntil([&] { return Ad() && Ad()->showing(); }));
    EXPECT_TRUE(Ad()->Close()) << "a rewarded video can be closed early";
    // No skip is pressed after the early close: the popup has to take the lost video as the answer
    // and go on to the end screen.
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    EXPECT_EQ(gm->totalRevive, 0);
    EXPECT_EQ(gm->result().revived, 0);
}

TEST_F(MatchEnd, TheClockRunningOutWhileFirstIsAWinAfterEveryBotDied) {
    Start(3, false);
    RankPlayer(true);
    // Just over one frame of 1/60 s (about 0.0167), so the clock runs out on the second frame,
    // well inside the limit of 10.
    gm->timeGamePlay = 0.02f;
    ASSERT_TRUE(RunUntil([&] { return gm->CurState() == GameState::Win; }, 10));
    for (auto& [id, fish] : gm->PlayerList) EXPECT_TRUE(fish->isDead) << "fish " << id;
    const int before = static_cast<int>(Time::frameCount());
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    // 0.5 s and 2.5 s are 180 frames; two are allowed for, since counting starts after the state
    // has already changed, which leaves at least 178.
    EXPECT_GE(static_cast<int>(Time::frameCount()) - before, 60 * 3 - 2) << "the win's 0.5 s and 2.5 s come first";
    EXPECT_TRUE(gm->result().win);
    EXPECT_FALSE(gm->result().dead);
    EXPECT_TRUE(Showed(GUIName::GUI_EndGameV2Handler));
    EXPECT_EQ(EndScreen()->retryTxt->text, "NEW GAME");
    EXPECT_TRUE(EndScreen()->winGo->activeSelf());
}

TEST_F(MatchEnd, TheClockRunningOutRankedSecondIsALossWithoutTheDeathAnimation) {
    Start(3, false);
    RankPlayer(false);
    ASSERT_GE(gm->PlayerRanking, 2);
    gm->timeGamePlay = 0.02f;
    // The limit of 60 frames is part of the check: a loss by the clock must not sit through the
    // three seconds a win takes.
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }, 60));
    EXPECT_FALSE(gm->result().win);
    EXPECT_FALSE(gm->result().dead);
    // A match without a blur background passes as well as one whose background is inactive.
    EXPECT_FALSE(gm->BlurBG && gm->BlurBG->activeSelf());
    EXPECT_EQ(EndScreen()->retryTxt->text, "RETRY");
    EXPECT_TRUE(EndScreen()->gameoverGo->activeSelf());
}

// Both cases win with the same two heads, so the count of matches played before is what decides.
// With 2 nothing changes; with 3 the level rises by 1, the progression by 2, and the result
// reports 2 heads.
TEST_F(MatchEnd, AScriptedSessionBooksNothingAndTheFirstMatchAfterBooksHeadsAndLevel) {
    struct Case {
        int played;  // matches before this one
        bool books;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.played);
        Start(c.played, false);
        // Read after Start and before the end, so the checks measure what this one match booked.
        int level = users->userData()->Level;
        int heads = users->userData()->CurrentFragmentProgression;
        gm->Player->listHeadInOrder = {"Ryu", "Iron"};
        RankPlayer(true);  // a win raises the level
        gm->timeGamePlay = 0.02f;
        ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
        EXPECT_EQ(users->userData()->Level, level + (c.books ? 1 : 0));
        EXPECT_EQ(users->userData()->CurrentFragmentProgression, heads + (c.books ? 2 : 0));
        EXPECT_EQ(gm->result().heads, c.books ? 2 : 0);
        // The game goes first because it still uses the store; the empty store then keeps one
        // case's record out of the next.
        game.reset();
        store = MemoryPreferenceStore();
    }
}

// Each refused case differs from the shown one in a single value: {1, 60} has the cooldown but is
// the first match, {2, 10} is the second match but too soon after the last ad.
TEST_F(MatchEnd, TheInterstitialWaitsForTheSecondMatchAndItsCooldown) {
    struct Case {
        int started;     // the matches-started count at this end
        float cooldown;  // seconds of play since the last interstitial
        bool shown;
    };
    for (const Case c : {Case{1, 60, false}, Case{2, 10, false}, Case{2, 60, true}}) {
        SCOPED_TRACE(c.started);
        // Starting the match adds one to the count, so {2, 60} begins with 1 match played and
        // reaches its end with 2.
        Start(c.started - 1, true);
        ASSERT_EQ(users->UserPlayedCount(), c.started);
        RankPlayer(false);
        // Set after Start, whose own seconds of play would otherwise be part of the figure.
        AdsMAXManager::Instance()->CooldownIntervalAds = c.cooldown;
        gm->timeGamePlay = 0.02f;
        // The ad comes before the end screen and holds it back until closed, so it has to be
        // watched before waiting for the end.
        if (c.shown) WatchAd();
        ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
        EXPECT_EQ(gm->result().interstitial, c.shown);
        if (c.shown) EXPECT_EQ(AdsMAXManager::Instance()->CooldownIntervalAds, 0) << "a closed interstitial restarts it";
        game.reset();
        store = MemoryPreferenceStore();
    }
}

TEST_F(MatchEnd, ATriedFishIsOfferedBeforeTheEndScreen) {
    Start(3, false);
    // Set by hand in place of a real trial; a fish id here is what makes the end flow stop at the
    // offer.
    gm->tryFishId = "Iron";
    gm->timeGamePlay = 0.02f;
    ASSERT_TRUE(RunUntil([] { return Showed(GUIName::GUI_TryAndOfferHandler); }));
    EXPECT_FALSE(gm->endShown());
    auto* offer = Screens().GetGUI<TryAndOffer>(GUIName::GUI_TryAndOfferHandler);
    ASSERT_TRUE(offer->data.has_value());
    EXPECT_EQ(offer->data->PopupType, TryAndOfferType::Offer);
    EXPECT_TRUE(offer->offerGroup->activeSelf());
    offer->OnCloseClicked();
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    EXPECT_EQ(gm->result().offer, "try_offer");
}

TEST_F(MatchEnd, TheDoublePrizeBooksTheHeadsOnceMore) {
    Start(3);
    // Short of the step's target, so the double has room.
    gm->Player->listHeadInOrder = {"Iron"};
    // The same single head as in the list above, here as a count per fish; the two have to agree.
    gm->Player->listFishHeadCollected = {{"Iron", 1}};
    RankPlayer(false);
    gm->timeGamePlay = 0.02f;
    ASSERT_TRUE(RunUntil([&] { return gm->endShown(); }));
    EndGameV2* end = EndScreen();
    ASSERT_TRUE(RunUntil([&] { return !end->headsFlying() && end->buttonsReady(); }));
    EXPECT_EQ(end->headsArrived(), 1);
    // Read once the match's own head is booked, so the + 1 below is the double's share alone: one
    // head from the match and one from the video make the 2 in the result.
    int booked = users->userData()->CurrentFragmentProgression;
    ASSERT_TRUE(end->doubleOffered());
    end->OnClickDoubleReward();
    WatchAd();
    // Gives the closed video up to a second to pay out; the checks that follow decide whether it
    // did.
    RunUntil([&] { return !end->doubleOffered(); }, 60);
    EXPECT_EQ(users->userData()->CurrentFragmentProgression, booked + 1);
    EXPECT_EQ(gm->result().heads, 2);
    EXPECT_FALSE(gm->DoubleFishHeadCollected()) << "a second double pays nothing";
    EXPECT_EQ(users->userData()->CurrentFragmentProgression, booked + 1);
    // Retry leads on to the next match, and the match is reported once.
    end->OnClickPlayAgain();
    // Asks for the current instance afresh, since gm was taken from the match that has just ended.
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing; }));
}

TEST_F(MatchEnd, AProgressionOfferForAnOceanAsksForNoVideoAndReportsNoUnlock) {
    Start(3);
    UserData* record = users->userData();
    record->CurrentTypeProgression = "map";
    record->CurrentIDProgression = "atlantic";
    int finished = 0, closed = 0;
    OfferProgressionPopup::Data data;
    data.Id = "atlantic";
    // Both callbacks count into locals of this test, so the popup is closed before the test
    // returns.
    data.ActionFinishWatchVideo = [&] { ++finished; };
    data.ActionClose = [&] { ++closed; };
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_OfferProgressionHandler, {data}));
    auto* offer = Screens().GetGUI<OfferProgressionPopup>(GUIName::GUI_OfferProgressionHandler);
    ASSERT_TRUE(offer->getShopItem.has_value());
    EXPECT_EQ(*offer->getShopItem, ShopItemType::Map);
    EXPECT_FALSE(offer->btnClaim->interactable);
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses; the three seconds after it leave time for a video to appear if one had been asked
    // for.
    offer->OnClickAdsReward();
    game->RunFrames(60 * 3);
    EXPECT_FALSE(Ad()->showing()) << "no video for an item a video cannot unlock";
    EXPECT_EQ(finished, 0) << "and no success reported";
    offer->OnClickClose();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace reef

/*
 * Loads the game-play scene through the engine, steps it by frames or game seconds, and reads the
 * controller, the screens and the bots to see how the match went. What kind of match runs is
 * settled by shared state, the GameSession singleton and the user's played count, so that state
 * has to be set before the scene is loaded. Scene objects go with their scene, while the pools,
 * the config and the services that tests add are made persistent so that several matches can
 * follow one another. The first frame after a load carries the match to its opening state, which
 * is why the checks come after it.
 */
#include "MatchTestSupport.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/GamePlayScene.h"
#include "match/bots/BotManager.h"
#include "match/bots/BotController.h"
#include "core/Utils.h"
#include "match/TryOfferDoor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/match/MatchScreens.h"
#include "ui/match/UIGamePlay.h"
#include "ui/match/UIRanking.h"
#include "ui/match/UITutorial.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "services/location/LocationService.h"
#include "platform/core/Scene.h"

#include <set>

namespace reef::test {
namespace {

class MatchFlowTest : public MatchTest {
protected:
    MatchFlowTest() {
        GamePlayScene::Register(engine);
        InstallMatchScreens(engine);
        // The start scene is a stub holding one object: it only has to exist, so that a match
        // turned away has somewhere to go.
        engine.scenes().Register(SceneName::Initial, [](Scene& s) { s.CreateObject("boot"); });
        // Persistent pools, because the tests load scenes repeatedly and copies owned by a scene
        // would go with it.
        MakePools(true);
        // config() and tables() go through this object's Instance(), also after a load, so it must
        // outlive the scenes.
        engine.DontDestroyOnLoad(&GameConfigManager::Instance()->gameObject());
    }
    // Hands out the controller of the scene just loaded. The pointer is good for that match only:
    // take a new one after each load, as the looping tests do.
    GamePlayManager* Load() {
        engine.scenes().LoadScene(SceneName::GamePlay);
        return GamePlayManager::Instance;
    }
    template <typename T> T* Find() { return engine.FindObjectOfType<T>(true); }
};

TEST_F(MatchFlowTest, OpenedWithoutTheServicesItGoesToTheStartScene) {
    // Overrides the true set by MatchTest, and must come before the load to be seen by the match.
    GameSession::Instance().HasGameService = false;
    engine.scenes().LoadScene(SceneName::GamePlay);
    Frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), SceneName::Initial);
    // The static pointer must be cleared with the scene, or later code would reach a controller
    // that is gone.
    EXPECT_EQ(GamePlayManager::Instance, nullptr);
}

TEST_F(MatchFlowTest, AFinishedTutorialGoesStraightToPlayAndTheClockEndsTheMatch) {
    LogCapture log;
    // A fish without the long shield, so the match gives it the short one.
    std::string fishId;
    for (const FishData& f : tables().FishDatas)
        if (!f.HasSkill(SkillEnum::Immortal10s)) {
            fishId = f.Id;
            break;
        }
    // Stops here if the whole table has the long shield, since the shield checks below need a fish
    // without it.
    ASSERT_FALSE(fishId.empty());
    GameSession::Instance().CurrentSession.FishId = fishId;
    GamePlayManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    std::vector<GameState> raised;
    // Subscribed between the load and the first frame: both state changes are expected within that
    // frame, so a later listener would miss them.
    gm->AddOnGameStateChanged([&](GameState s) { raised.push_back(s); });
    int ended = 0;
    // Counts calls instead of setting a flag, so that a second end of the same match would show.
    gm->AddOnMatchEnded([&](const MatchResult&) { ++ended; });
    Frames(1);
    // The clock, not a blade, is to end this match: no blade finds the player's body
    // (the body comes from its pool when the player's fish starts).
    ASSERT_NE(gm->Player, nullptr);
    ASSERT_NE(gm->Player->fishRenderer->fishBody, nullptr);
    gm->Player->fishRenderer->fishBody->gameObject().tag = "Untagged";
    EXPECT_EQ(gm->CurState(), GameState::Playing);
    EXPECT_EQ(raised, (std::vector<GameState>{GameState::ReadyToPlay, GameState::Playing}));
    EXPECT_TRUE(log.Contains("fish ID " + fishId));
    EXPECT_FLOAT_EQ(gm->totalTimeGamePlay, static_cast<float>(config().TimeMatch));
    // The player starts visible, swimming right, behind the short shield.
    ASSERT_NE(gm->Player, nullptr);
    EXPECT_TRUE(gm->Player->gameObject().activeSelf());
    EXPECT_EQ(gm->Player->CurDirection, (Vector2{1, 0}));
    // Right is 270 degrees here, not 0, so the angle is not counted from the x axis in the usual
    // way.
    EXPECT_FLOAT_EQ(gm->Player->CurAngle, 270);
    EXPECT_TRUE(gm->Player->fishData().HasSkill(SkillEnum::FirstPlayImmortal5s));
    EXPECT_FALSE(tables().GetFishById(fishId)->HasSkill(SkillEnum::FirstPlayImmortal5s));  // the table never gains it
    // Six bots answered ReadyToPlay and joined the ranking.
    EXPECT_EQ(Find<BotManager>()->botList.size(), 6u);
    // Six bots and the player; the ranking has only five rows, so two fish are left out of it.
    EXPECT_EQ(gm->PlayerList.size(), 7u);
    auto* hud = Find<UIGamePlay>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->content->activeInHierarchy());
    auto* ranking = Find<UIRanking>();
    ASSERT_EQ(ranking->listRanking.size(), 5u);
    for (UIPlayerRanking* row : ranking->listRanking) EXPECT_FALSE(row->UI_Name->text.empty()) << "five of seven fish";
    // The slider holds a share of the full bar, and may trail the real energy by 2 percent of it.
    EXPECT_NEAR(hud->EnergySlider->value(), gm->Player->CurEnergy / static_cast<float>(gm->Player->MaxEnergy()), 0.02f);
    EXPECT_TRUE(static_cast<bool>(hud->OnRushAction));
    EXPECT_GE(gm->EnergyCount, 1);

    engine.RunGameSeconds(10);
    // Stocked one a frame: at most the pellet eaten this very frame is missing.
    EXPECT_GE(gm->EnergyCount, config().MaxEnergy - 1);
    EXPECT_LE(gm->EnergyCount, config().MaxEnergy);
    // The clock counts down from TimeMatch; the tolerance takes in the frame already run before
    // these ten seconds.
    EXPECT_NEAR(gm->timeGamePlay, static_cast<float>(config().TimeMatch) - 10, 0.05f);
    EXPECT_EQ(hud->TimeSurviveText->text, Utils::CalTime(gm->timeGamePlay));

    // A whole match length on top of the ten seconds already played, so the run goes well past the
    // end and shows that nothing happens twice.
    engine.RunGameSeconds(static_cast<double>(config().TimeMatch));
    EXPECT_TRUE(gm->matchEnded());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(gm->CurState(), GameState::Pausing);
    EXPECT_FLOAT_EQ(gm->timeGamePlay, 0);
    // The result holds the time played, not the time left: the clock stands at 0 while seconds
    // equals the full match length.
    EXPECT_FLOAT_EQ(gm->result().seconds, static_cast<float>(config().TimeMatch));
    EXPECT_EQ(gm->result().rank, gm->PlayerRanking);
    // A player who outlives the clock wins only by being first in the ranking.
    EXPECT_EQ(gm->result().win, gm->PlayerRanking == 1);
    EXPECT_FALSE(gm->result().dead);
    // Everything stands still once the match is over.
    Vector2 before = gm->Player->curPosition;
    Frames(30);
    EXPECT_EQ(gm->Player->curPosition, before);
    EXPECT_EQ(ended, 1);
}

TEST_F(MatchFlowTest, TheFirstMatchOfANewPlayerRunsTheTutorialFirst) {
    // MatchTest marks the tutorial as finished, so it is undone here, before the load reads it.
    GameSession::Instance().AssumeTutorialFinished(false);
    GameSession::Instance().TutorialSession = 0;
    GamePlayManager* gm = Load();
    Frames(1);
    EXPECT_EQ(gm->CurState(), GameState::Tututorial);
    EXPECT_FLOAT_EQ(gm->totalTimeGamePlay, static_cast<float>(config().TimeMatchTuutorial));
    auto* hud = Find<UIGamePlay>();
    auto* tutorial = Find<UITutorial>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(hud->content->activeInHierarchy());
    EXPECT_TRUE(tutorial->content->activeInHierarchy());
    EXPECT_TRUE(static_cast<bool>(tutorial->OnRushAction));
    EXPECT_FALSE(gm->Player->gameObject().activeSelf());  // shown by the joystick step
    EXPECT_EQ(gm->Player->curPosition, (Vector2{0, 0}));   // the guided match starts in the middle
    // The bots wait for the tutorial to be over; the same list holds six once play begins.
    EXPECT_TRUE(Find<BotManager>()->botList.empty());
    // The player's way through the overlay: the welcome's button, the joystick, the
    // rush button held a moment; the clock does not run before Playing.
    engine.RunGameSeconds(1);
    tutorial->OnFinishStep1();
    Frames(1);
    EXPECT_TRUE(gm->Player->gameObject().activeSelf());
    tutorial->OnStartStep2();
    // No call finishes step 2: within 3.2 seconds of its start the overlay moves on to the rush
    // step by itself.
    engine.RunGameSeconds(3.2);
    EXPECT_EQ(tutorial->curTutorialStep, UITutorial::TutorialStep::step3_btnrush);
    // Press, hold and release go in this order; the release has to come before the step ends and
    // play begins, so that the player is not left rushing.
    tutorial->OnRushButtonDown();
    tutorial->OnStartStep3();
    engine.RunGameSeconds(0.5);
    tutorial->onRushButtonRelease();
    tutorial->OnFinishStep3();
    // Several seconds have gone by, yet the clock is still full.
    EXPECT_FLOAT_EQ(gm->timeGamePlay, gm->totalTimeGamePlay);
    // The last step also needs its time to run out before the state turns to Playing and the HUD
    // takes the overlay's place.
    engine.RunGameSeconds(3.2);
    EXPECT_EQ(gm->CurState(), GameState::Playing);
    EXPECT_TRUE(GameSession::Instance().IsFinishTutorial());
    EXPECT_TRUE(hud->content->activeInHierarchy());
    EXPECT_FALSE(tutorial->content->activeInHierarchy());
    EXPECT_FALSE(static_cast<bool>(tutorial->OnRushAction));  // step4 disconnected it
    EXPECT_FALSE(gm->Player->isRushing);
    EXPECT_EQ(Find<BotManager>()->botList.size(), 6u);
    engine.RunGameSeconds(static_cast<double>(config().TimeMatchTuutorial) + 1);
    EXPECT_TRUE(gm->matchEnded());
}

TEST_F(MatchFlowTest, TheTryOfferComesWhenDueAndNeverRepeatsAFishWhileOthersRemain) {
    GameObject* users = engine.CreateObject("users");
    // The played count is set between loads, so the service must not belong to a scene.
    engine.DontDestroyOnLoad(users);
    auto* service = users->AddComponent<UserDataService>();
    service->LoadRecord();
    std::vector<std::string> candidates;
    for (const FishData& f : tables().FishDatas)
        if (f.UnlockBy == UnlockType::VideoReward) candidates.push_back(f.Id);
    // The first two offers are compared with the first two candidates. The third is left
    // unchecked, as with exactly two candidates no fresh one would remain.
    ASSERT_GE(candidates.size(), 2u);
    GameSession::Instance().FirebaseRemoteConfig.AB_Offer = true;
    std::vector<std::string> offered;
    for (int match : {5, 9, 12}) {
        service->SetUserPlayedCount(match);
        GamePlayManager* gm = Load();
        Frames(1);
        EXPECT_EQ(gm->CurState(), GameState::ReadyToPlay);  // waiting for the answer
        auto* popup = Find<TryOfferDoor>();
        // Each load brings a new popup whose count starts from zero, while the memory of which
        // fish were offered lasts from match to match.
        EXPECT_EQ(popup->offersShown(), 1);
        offered.push_back(popup->lastOffered());
        // The popup closes without an answer from the test; two frames are enough for play to go
        // on.
        Frames(2);
        EXPECT_EQ(gm->CurState(), GameState::Playing);  // closed: play goes on
        EXPECT_TRUE(gm->tryFishId.empty());
    }
    EXPECT_EQ(offered[0], candidates[0]);
    EXPECT_EQ(offered[1], candidates[1]);
    // A match that is not due shows nothing.
    service->SetUserPlayedCount(6);
    GamePlayManager* gm = Load();
    Frames(1);
    EXPECT_EQ(gm->CurState(), GameState::Playing);
    EXPECT_EQ(Find<TryOfferDoor>()->offersShown(), 0);
}

TEST_F(MatchFlowTest, TryingTheOfferedFishSwapsTheBodyInPlace) {
    GamePlayManager* gm = Load();
    Frames(5);
    PlayerController* player = gm->Player;
    // Values a fresh fish would not have, so a swap that started the player over would be noticed.
    player->CurKill = 3;
    player->Data.Point = 40;
    Vector2 at = player->curPosition;
    const FishData& other = tables().FishDatas.back();
    // No frame runs between the swap and the checks, so position and energy can be compared before
    // movement changes them.
    gm->ContinuePlayerWithNewSkin(other.Id);
    EXPECT_EQ(player->fishData().Id, other.Id);
    EXPECT_EQ(player->CurKill, 3);
    EXPECT_EQ(player->Data.Point, 40);
    EXPECT_EQ(player->curPosition, at);
    // Energy is not carried over: it is filled to the new fish's maximum, with a negative maximum
    // counted as 0.
    EXPECT_FLOAT_EQ(player->CurEnergy, static_cast<float>(std::max(other.MaxEnergy, 0)));
    // The swap follows the rule of the match start: the short shield is given exactly when the
    // fish lacks the long one.
    EXPECT_EQ(player->fishData().HasSkill(SkillEnum::FirstPlayImmortal5s), !other.HasSkill(SkillEnum::Immortal10s));
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

TEST_F(MatchFlowTest, ClearAllGivesThePickUpsBackSoTheNextMatchFindsFullPools) {
    Pool* pool = PoolManager::GetPoolByName("energy");
    ASSERT_NE(pool, nullptr);
    const size_t copies = pool->pooledObjects.size();
    EXPECT_EQ(copies, static_cast<size_t>(MatchTemplates::kEnergyPoolSize));
    // Two matches, because a pick-up lost in the first would only be missed when the second stocks
    // its arena.
    for (int match = 0; match < 2; ++match) {
        GamePlayManager* gm = Load();
        engine.RunGameSeconds(5);
        EXPECT_EQ(gm->EnergyCount, config().MaxEnergy);
        // Called while the scene is still loaded, so the copies return to the pool before the next
        // load.
        gm->ClearAll();
        EXPECT_EQ(gm->EnergyCount, 0);
        for (GameObject* copy : pool->pooledObjects) EXPECT_FALSE(copy->activeSelf());
    }
    engine.scenes().LoadScene(SceneName::Initial);
    // No copy went down with a scene, and none had to be made.
    EXPECT_EQ(pool->pooledObjects.size(), copies);
    // A name with " e" marks a copy made after the pool had run out.
    for (GameObject* copy : pool->pooledObjects) EXPECT_EQ(copy->name.find(" e"), std::string::npos);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

TEST_F(MatchFlowTest, OnlyOnlineMatchesShowThePlayersFlag) {
    GameObject* where = engine.CreateObject("location");
    engine.DontDestroyOnLoad(where);
    auto* location = where->AddComponent<LocationService>();
    Frames(2);  // its first guess from the system language has come back
    // Set after those frames, or the guess would overwrite it.
    location->countryCode = "VN";
    // The location knows the country in both cases, so the mode alone decides whether the flag is
    // shown.
    const std::pair<GameMode, std::string> cases[] = {{GameMode::Offline, ""}, {GameMode::Online, "VN"}};
    for (const auto& [mode, expected] : cases) {
        GameSession::Instance().GameplayMode = mode;
        GamePlayManager* gm = Load();
        Frames(1);
        EXPECT_EQ(gm->Player->Data.CountryCode, expected) << GameModeName(mode);
    }
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

TEST_F(MatchFlowTest, OnceEveryCandidateWasOfferedTheOfferPicksOneOfThemAtRandom) {
    GameObject* users = engine.CreateObject("users");
    engine.DontDestroyOnLoad(users);
    auto* service = users->AddComponent<UserDataService>();
    service->LoadRecord();
    std::set<std::string> candidates;
    for (const FishData& f : tables().FishDatas)
        if (f.UnlockBy == UnlockType::VideoReward) candidates.insert(f.Id);
    GameSession::Instance().FirebaseRemoteConfig.AB_Offer = true;
    GameSession::Instance().FirebaseRemoteConfig.offerInfo.sessions = {1};
    GameSession::Instance().FirebaseRemoteConfig.offerInfo.stepOutSession = -1;  // every match
    std::set<std::string> firstRound, later;
    const int n = static_cast<int>(candidates.size());
    // With three candidates, matches 1 to 3 fill firstRound and matches 4 to 9 fill later.
    for (int match = 1; match <= 3 * n; ++match) {
        service->SetUserPlayedCount(match);
        Load();
        Frames(1);
        // The reference points into this scene's popup, so it is used up before the next load.
        const std::string& offered = Find<TryOfferDoor>()->lastOffered();
        EXPECT_TRUE(candidates.count(offered)) << offered;
        (match <= n ? firstRound : later).insert(offered);
    }
    // As many matches as candidates went into this set, so equality means each was offered exactly
    // once.
    EXPECT_EQ(firstRound, candidates);  // no repeat while un-offered candidates remain
    EXPECT_GE(later.size(), 2u);        // then any of them
}

}  // namespace
}  // namespace reef::test

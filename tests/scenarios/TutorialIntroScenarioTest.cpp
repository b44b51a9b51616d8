// The guided first match's intro through the whole game: while the guide gives her
// welcome, the scenery's events play on the player's fish (its rush pose, three pieces
// of sushi spilled from its head that drift out and vanish uneaten, then it settles),
// and leaving the welcome early cuts the rest of the intro short.
#include <gtest/gtest.h>

#include <vector>

#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/SushiCollect.h"
#include "match/TutorialEventHolder.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessGame.h"
#include "ui/match/UITutorial.h"

namespace reef {
namespace {

class TutorialIntroScenarioTest : public ::testing::Test {
protected:
    TutorialIntroScenarioTest() {
        test::HeadlessGameOptions options;
        options.seed = 11;
        game_ = std::make_unique<test::HeadlessGame>(options);
    }

    // Runs until the welcome is up, a new player's first match; false when it never is.
    bool RunToTheWelcome() {
        return game_->RunUntil(
            [&] {
                UITutorial* t = game_->engine().FindObjectOfType<UITutorial>(true);
                return GamePlayManager::Instance && t && GamePlayManager::Instance->CurState() != GameState::Ready &&
                       t->curTutorialStep == UITutorial::TutorialStep::step1_gameplay && TutorialEventHolder::Instance &&
                       TutorialEventHolder::Instance->introPlaying();
            },
            1200);
    }
    void RunSeconds(float seconds) { game_->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The sushi pieces out in the arena.
    size_t Pieces() {
        std::vector<SushiCollect*> pieces;
        GamePlayManager::Instance->gameObject().GetComponentsInChildren(pieces, false);
        return pieces.size();
    }

    std::unique_ptr<test::HeadlessGame> game_;
};

TEST_F(TutorialIntroScenarioTest, TheWelcomePlaysTheSceneryOnThePlayersFish) {
    ASSERT_TRUE(RunToTheWelcome());
    PlayerController* player = GamePlayManager::Instance->Player;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(TutorialEventHolder::Instance->fishBody2, player->fishRenderer);
    int points = player->Data.Point;
    EXPECT_EQ(Pieces(), 0u);
    RunSeconds(0.4f);  // past the rush pose, before the spill
    EXPECT_TRUE(game_->Logged("Set Fish 2 state Rush"));
    EXPECT_EQ(Pieces(), 0u);
    RunSeconds(0.6f);  // 1 s in: all three out
    EXPECT_EQ(Pieces(), 3u);
    EXPECT_TRUE(game_->Logged("Set Fish 2 state Idle"));
    EXPECT_FALSE(TutorialEventHolder::Instance->introPlaying());
    RunSeconds(1.1f);  // 1.5 s after the spill began they are gone, uneaten
    EXPECT_EQ(Pieces(), 0u);
    EXPECT_EQ(player->Data.Point, points);
    EXPECT_EQ(game_->CountLogged("Set Fish 2 state"), 2);
}

TEST_F(TutorialIntroScenarioTest, LeavingTheWelcomeEarlyCutsTheIntroShort) {
    ASSERT_TRUE(RunToTheWelcome());
    RunSeconds(0.35f);
    ASSERT_TRUE(game_->Logged("Set Fish 2 state Rush"));
    game_->engine().FindObjectOfType<UITutorial>(true)->OnFinishStep1();  // "Let's go!"
    EXPECT_FALSE(TutorialEventHolder::Instance->introPlaying());
    RunSeconds(2);
    EXPECT_EQ(Pieces(), 0u) << "no spill after the welcome";
    EXPECT_FALSE(game_->Logged("Set Fish 2 state Idle")) << "the fish swims on in its own state";
}

}  // namespace
}  // namespace reef

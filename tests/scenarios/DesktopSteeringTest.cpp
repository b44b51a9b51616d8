// Steering the player's fish from the keyboard and the mouse in a real match.
#include <gtest/gtest.h>

#include "core/GameFlowTypes.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/UserDataService.h"
#include "platform/system/Input.h"
#include "support/HeadlessGame.h"

namespace reef {
namespace {

// Steers the player in a running match by pushing key and pointer events into an Input object
// owned by the fixture. SetUp makes that object the current input before it builds the game, then
// waits for the Playing state and borrows the player from the match. The tests push events, step
// frames and read the player's direction or rush flag.
class DesktopSteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetCurrent(&input_);
        test::MarkReturningPlayer(store_, 1);
        test::HeadlessGameOptions options;
        options.store = &store_;
        game_ = std::make_unique<test::HeadlessGame>(options);
        // One played match leaves a scripted one, so the boot starts a match unasked. Instance is
        // still null during the first frames, hence the check.
        ASSERT_TRUE(game_->RunUntil([] {
            return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing;
        }));
        player_ = GamePlayManager::Instance->Player;
        ASSERT_NE(player_, nullptr);
    }
    void TearDown() override {
        // The game goes first, while the input it was started with is still current.
        game_.reset();
        Input::SetCurrent(nullptr);
    }

    // Holds a key for `frames` frames.
    void Hold(Key key, int frames) {
        input_.PushKey(key, true);
        for (int i = 0; i < frames; ++i) {
            game_->RunFrames(1);
            // The test drives the input's frames itself, calling BeginFrame after each game frame.
            // The key stays down until the release below, which gets a frame of its own.
            input_.BeginFrame();
        }
        input_.PushKey(key, false);
        game_->RunFrames(1);
        input_.BeginFrame();
    }

    Input input_;
    MemoryPreferenceStore store_;
    std::unique_ptr<test::HeadlessGame> game_;
    PlayerController* player_ = nullptr;
};

TEST_F(DesktopSteeringTest, ArrowKeysAndWasdSetTheSwimmingDirection) {
    struct Case {
        Key key;
        Vector2 direction;
    } cases[] = {
        {Key::Up, {0, 1}}, {Key::Left, {-1, 0}}, {Key::S, {0, -1}}, {Key::D, {1, 0}},
    };
    for (const Case& c : cases) {
        Hold(c.key, 3);
        // Hold has already released the key, so this reads the direction that remains after
        // letting go.
        EXPECT_NEAR(player_->CurDirection.x, c.direction.x, 1e-4) << static_cast<int>(c.key);
        EXPECT_NEAR(player_->CurDirection.y, c.direction.y, 1e-4) << static_cast<int>(c.key);
    }
}

TEST_F(DesktopSteeringTest, LettingGoKeepsTheFishSwimmingTheSameWay) {
    Hold(Key::Up, 3);
    game_->RunFrames(30);
    EXPECT_NEAR(player_->CurDirection.y, 1, 1e-4);
}

TEST_F(DesktopSteeringTest, HoldingTheMouseSteersTowardsThePointer) {
    // Above and to the left of the fish on the screen: up-left in the arena.
    Vector2 fish = player_->GetPositionInScreen();
    input_.PushPointer(InputEventType::PointerDown, 0, fish + Vector2(-100, -100), PointerKind::Mouse, 0);
    game_->RunFrames(2);
    // Screen y grows downwards and arena y upwards, so an offset of (-100, -100) points along
    // about (-0.71, 0.71). The 0.5 bounds leave some room around that.
    EXPECT_LT(player_->CurDirection.x, -0.5f);
    EXPECT_GT(player_->CurDirection.y, 0.5f);
}

TEST_F(DesktopSteeringTest, SpaceRushesWhileHeld) {
    input_.PushKey(Key::Space, true);
    game_->RunFrames(2);
    EXPECT_TRUE(player_->isRushing);
    input_.BeginFrame();
    input_.PushKey(Key::Space, false);
    game_->RunFrames(2);
    EXPECT_FALSE(player_->isRushing);
}

}  // namespace
}  // namespace reef

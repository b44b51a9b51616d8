/*
 * Covers the life of pellets and sushi: from waiting for Init, through drifting, to being caught
 * or timing out. The fixture supplies an arena, a match in the Playing state and the pools that
 * caught pieces return to. Tests move time in two ways: Frames for ordinary game frames, and
 * engine.Frame with a length in seconds where real time counts. The counters on the
 * GamePlayManager show whether a piece was taken off exactly once.
 */
#include "MatchTestSupport.h"
#include "match/SushiCollect.h"
#include "platform/render/Renderer.h"
#include "platform/core/Time.h"

namespace reef::test {
namespace {

// A renderer that only carries a sorting order.
class OrderOnly : public Renderer {
public:
    bool GetWorldBounds(Rect&) const override { return false; }
    void Draw(RenderContext&) override {}
};

class CollectableTest : public MatchTest {
protected:
    CollectableTest() {
        env = MakeArena(-20, 20, -10, 10, {100, 100});
        gm = MakeController(GameState::Playing);
        pools = MakePools();
    }
    SushiCollect* Sushi(Vector2 at = {}) {
        return MakePickup(at, 1)->GetComponent<SushiCollect>();
    }
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
};

TEST_F(CollectableTest, NewPickUpsWaitForInitAndCatchOnlyOnce) {
    auto* item = MakePickup({1, 1})->GetComponent<Collectable>();
    EXPECT_FALSE(item->CanCatch());
    EXPECT_EQ(item->EnergyValue, 2);
    EXPECT_EQ(item->gameObject().tag, "Collectable");
    item->Init(3, 0, TypeCollect::energy);
    EXPECT_TRUE(item->CanCatch());
    EXPECT_EQ(item->EnergyValue, 3);
    // Set by hand so that the single decrease, 4 to 3, can be told from a second one.
    gm->EnergyCount = 4;
    item->Catch();
    EXPECT_FALSE(item->CanCatch());
    EXPECT_FALSE(item->gameObject().activeSelf());
    // Catching doesn't destroy the piece: it is switched off and moved under the pool's container.
    EXPECT_EQ(item->gameObject().parent(), PoolManager::ObjectsContainerTransform());
    EXPECT_EQ(gm->EnergyCount, 3);
    item->Catch();  // a second catch does nothing
    EXPECT_EQ(gm->EnergyCount, 3);
}

TEST_F(CollectableTest, SushiDriftsBeforeItCanBeEatenAndIsWorthTenPoints) {
    SushiCollect* sushi = Sushi({0, 0});
    // Worth 7 energy, with a drift of 1 second from the origin, in a direction between 0 and 90
    // degrees, over a distance of 2 to 4.
    sushi->InitWithDriftDelay(7, {0, 0}, 1, 0, 90, 2, 4);
    EXPECT_TRUE(sushi->isDrifting());
    EXPECT_FALSE(sushi->CanCatch());
    PlayerController* fish = MakePlayer({0, 0}, Base(3));
    fish->UpdateEnergy(0);
    Frames(30);  // half-way: a fish swimming over it cannot eat it
    EXPECT_FALSE(sushi->CanCatch());
    EXPECT_FLOAT_EQ(fish->CurEnergy, 0);
    // Taken away before the drift ends, or the fish could eat the piece once it becomes catchable.
    engine.DestroyImmediate(&fish->gameObject());
    Frames(40);
    EXPECT_FALSE(sushi->isDrifting());
    EXPECT_TRUE(sushi->CanCatch());
    EXPECT_EQ(sushi->PointValue, 10);
    EXPECT_EQ(sushi->EnergyValue, 7);
    EXPECT_EQ(sushi->myCollectType, TypeCollect::sushi);
    Vector2 at = sushi->gameObject().localPosition.xy();
    float d = at.Magnitude();
    // The end point is random, so the ranges are checked: 2 to 4 away from the origin, and with x
    // and y not negative, as 0 to 90 degrees implies. The 1e-3 allows for rounding.
    EXPECT_GE(d, 2 - 1e-3f);
    EXPECT_LE(d, 4 + 1e-3f);
    EXPECT_GE(at.x, -1e-3f);
    EXPECT_GE(at.y, -1e-3f);
}

TEST_F(CollectableTest, UneatenSushiVanishesAfterItsRealTimeEvenWhenTheWorldIsSlowed) {
    SushiCollect* sushi = Sushi();
    sushi->Init(7, 10, TypeCollect::sushi);
    sushi->DisableAfter(10);
    // At this scale ten real seconds are just 0.05 s of game time, so a timer on game time would
    // not fire in this test.
    Time::SetTimeScale(0.005f);
    for (int i = 0; i < 9; ++i) engine.Frame(1.0);
    EXPECT_TRUE(sushi->gameObject().activeSelf());
    // Nine frames of one second made 9; this one brings the total to 10.01, just past the limit.
    engine.Frame(1.01);
    EXPECT_FALSE(sushi->gameObject().activeSelf());
    EXPECT_FALSE(sushi->CanCatch());
    // The scale is shared by the whole process, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(CollectableTest, SushiEatenEarlyIsNotRemovedTwice) {
    gm->EnergyCount = 5;
    SushiCollect* sushi = Sushi();
    sushi->InitWithDriftDelay(7, {0, 0}, 0.1f, 0, 360, 2, 2);
    EXPECT_EQ(gm->SushiCount, 1);
    sushi->DisableAfter(10);
    // Outlasts the 0.1 drift, after which the piece can be caught.
    Frames(12);
    ASSERT_TRUE(sushi->CanCatch());
    sushi->Catch();
    EXPECT_EQ(gm->SushiCount, 0);
    // Eleven seconds run past the 10 s timer set before the catch. If it still took the piece off,
    // SushiCount would drop to -1.
    for (int i = 0; i < 11; ++i) engine.Frame(1.0);
    EXPECT_EQ(gm->SushiCount, 0);
    // Sushi is counted apart: removing it never lowers the pellet count.
    EXPECT_EQ(gm->EnergyCount, 5);
}

TEST_F(CollectableTest, ShowOnTopLiftsTheSpriteForFourRealSeconds) {
    SushiCollect* sushi = Sushi();
    auto* sprite = sushi->gameObject().AddComponent<OrderOnly>();
    sprite->sortingOrder = 6;
    sushi->spriteRenderer = sprite;
    sushi->ShowOnTop();
    EXPECT_EQ(sprite->sortingOrder, 99);
    Time::SetTimeScale(0.005f);
    // 3.9 s is just short of the four seconds and the next frame makes 4.1, while the slowed game
    // clock has hardly moved.
    engine.Frame(3.9);
    EXPECT_EQ(sprite->sortingOrder, 99);
    engine.Frame(0.2);
    EXPECT_EQ(sprite->sortingOrder, 6);
    Time::SetTimeScale(1);

    // Eaten while on top: the piece goes back to its pool with its own order.
    sushi->gameObject().SetActive(true);
    sushi->Init(7, 10, TypeCollect::sushi);
    sushi->ShowOnTop();
    // Catching puts the order back at once from 99 to 6, without waiting for the four seconds;
    // otherwise the piece would be reused from the pool with the raised order.
    sushi->Catch();
    EXPECT_EQ(sprite->sortingOrder, 6);

    // Without a sprite nothing happens.
    SushiCollect* plain = Sushi();
    plain->spriteRenderer = nullptr;
    plain->ShowOnTop();
}

}  // namespace
}  // namespace reef::test

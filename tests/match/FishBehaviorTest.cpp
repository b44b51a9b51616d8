/*
 * Checks one fish outside combat: its start values, steering, rush and energy, size, timers,
 * eating and place on the screen. The tests set fields or call methods on the fish, run frames of
 * a chosen length, and compare the numbers that come out. The state held by the match controller
 * decides whether a frame moves the fish, spends its energy or lets it eat, so the tests that
 * depend on it set it before the frame. Expected speeds come from the fish table times the scale
 * for the user's level.
 */
#include <cmath>

#include "MatchTestSupport.h"
#include "match/FishRenderer.h"
#include "match/MatchRules.h"
#include "match/SushiCollect.h"
#include "persistence/UserDataService.h"

namespace reef::test {
namespace {

// The arena and a controller in the Playing state are made before any fish, so a frame moves the
// fish inside known bounds of 20 by 10. The camera looks at (100, 100), far from where most of
// these fish swim.
class FishBehaviorTest : public MatchTest {
protected:
    FishBehaviorTest() {
        env = MakeArena(-20, 20, -10, 10, {100, 100});
        gm = MakeController(GameState::Playing);
    }
    PlayerController* Fish(Vector2 at = {}, const std::string& id = "Ryu") { return MakePlayer(at, Base(7, id)); }
    // CurSpeed already holds this factor, so a table speed must be multiplied by it before the two
    // are compared.
    float Scale() { return MatchRules::CurrentScaleSpeed(); }

    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
};

TEST_F(FishBehaviorTest, InitResetsTheFishAndStartsItFull) {
    PlayerController* fish = Fish({3, 4});
    // The fields are spoiled first, so that the values below must come from Init and not from a
    // new object's defaults.
    fish->CurKill = 9;
    fish->CurScale = 2.5f;
    fish->plusSpeed = 1;
    fish->NumberKillToActiveSkill = 4;  // skill counters survive a new life
    fish->Data.Point = 50;
    FishBase base = Base(7);
    // Points handed in with the base are dropped as well: a life starts at 0, not at 12.
    base.Point = 12;
    fish->Init(base, {5, -2});
    EXPECT_TRUE(fish->isInited);
    EXPECT_FALSE(fish->isDead);
    EXPECT_FALSE(fish->isRushing);
    EXPECT_EQ(fish->Data.Point, 0);
    EXPECT_EQ(fish->CurKill, 0);
    EXPECT_EQ(fish->CurBladeLevel, 1);
    EXPECT_FLOAT_EQ(fish->CurScale, 1);
    EXPECT_FLOAT_EQ(fish->plusSpeed, 0);
    EXPECT_FLOAT_EQ(fish->percentEnegryComsume, 1);
    EXPECT_EQ(fish->NumberKillToActiveSkill, 4);
    EXPECT_EQ(fish->CurEnergy, static_cast<float>(tables().GetFishById("Ryu")->MaxEnergy));
    EXPECT_FLOAT_EQ(fish->CurSpeed, tables().GetFishById("Ryu")->MoveSpeed * Scale());
    EXPECT_EQ(fish->CurDirection, Vector2{});
    EXPECT_EQ(fish->curPosition, (Vector2{5, -2}));
    EXPECT_EQ(fish->gameObject().position().xy(), (Vector2{5, -2}));
    ASSERT_NE(fish->fishRenderer, nullptr);
    EXPECT_EQ(fish->fishRenderer->userName(), "fish7");
}

TEST_F(FishBehaviorTest, InitWithoutARendererSaysSo) {
    LogCapture log;
    GameObject* o = engine.CreateObject("bare");
    auto* fish = o->AddComponent<FishBehavior>();
    // A missing renderer is reported but does not stop Init, which still marks the fish as ready.
    fish->Init(Base(3), {});
    EXPECT_TRUE(log.Contains("Can't found fishRenderer"));
    EXPECT_TRUE(fish->isInited);
}

TEST_F(FishBehaviorTest, BodyShowsMoveAfterATenthOfASecondOfRealTime) {
    PlayerController* fish = Fish();
    EXPECT_EQ(fish->fishRenderer->fishState(), FishState::Idle);
    engine.Frame(0.05);
    EXPECT_EQ(fish->fishRenderer->fishState(), FishState::Idle);
    // 0.05 + 0.06 = 0.11 s, just past the tenth of a second; the first frame alone was not enough.
    engine.Frame(0.06);
    EXPECT_EQ(fish->fishRenderer->fishState(), FishState::Move);
}

TEST_F(FishBehaviorTest, MoveNormalisesEvenTheShortestDeflection) {
    struct Case {
        Vector2 in, out;
    };
    // (3, 4) has length 5 and gives (0.6, 0.8). The tiny inputs guard against a normalise that
    // treats very short vectors as zero, which would make a light touch on the stick do nothing.
    const Case cases[] = {
        {{3, 4}, {0.6f, 0.8f}},
        {{1e-6f, 0}, {1, 0}},   // a tiny stick deflection still gives a unit vector
        {{0, -1e-5f}, {0, -1}},
        {{0, 0}, {0, 0}},       // zero stays zero
    };
    PlayerController* fish = Fish();
    for (const Case& c : cases) {
        fish->Move(c.in, 45);
        EXPECT_NEAR(fish->CurDirection.x, c.out.x, 1e-5f);
        EXPECT_NEAR(fish->CurDirection.y, c.out.y, 1e-5f);
    }
    EXPECT_FLOAT_EQ(fish->CurAngle, 45);
    EXPECT_FLOAT_EQ(fish->fishRenderer->currentAngles, 45);
    fish->Move({1, 0});  // no angle: the heading stays
    EXPECT_FLOAT_EQ(fish->CurAngle, 45);
    fish->isDead = true;  // a dead fish ignores the stick
    fish->Move({0, 1}, 10);
    EXPECT_EQ(fish->CurDirection, (Vector2{1, 0}));
}

TEST_F(FishBehaviorTest, RushNeedsEnergyAndStoppingDropsTheFraction) {
    PlayerController* fish = Fish();
    float rushSpeed = tables().GetFishById("Ryu")->RushSpeed * Scale();
    float swimSpeed = tables().GetFishById("Ryu")->MoveSpeed * Scale();

    fish->UpdateEnergy(0);
    fish->Rush(true);  // 0 energy: refused
    EXPECT_FALSE(fish->isRushing);
    EXPECT_FLOAT_EQ(fish->CurSpeed, swimSpeed);

    // The fraction is dropped when the rush stops, not while energy is set: 3.7 is accepted as it
    // is and becomes 3 at Rush(false).
    fish->UpdateEnergy(3.7f);
    fish->Rush(true);
    EXPECT_TRUE(fish->isRushing);
    EXPECT_FLOAT_EQ(fish->CurSpeed, rushSpeed);
    EXPECT_EQ(fish->fishRenderer->fishState(), FishState::Rush);
    fish->Rush(false);
    EXPECT_FALSE(fish->isRushing);
    EXPECT_FLOAT_EQ(fish->CurEnergy, 3);
    EXPECT_FLOAT_EQ(fish->CurSpeed, swimSpeed);
    EXPECT_EQ(fish->fishRenderer->fishState(), FishState::Move);

    // The rush state follows the blade level.
    const FishState byLevel[] = {FishState::Rush, FishState::Rush_Lvl2, FishState::Rush_Lvl3};
    // No frame runs in this loop, so the 3 units left are not spent and all three rushes are
    // accepted.
    for (int level = 1; level <= 3; ++level) {
        fish->CurBladeLevel = level;
        fish->Rush(true);
        EXPECT_EQ(fish->fishRenderer->fishState(), byLevel[level - 1]);
        fish->Rush(false);
    }
}

TEST_F(FishBehaviorTest, RushSpendsTenPerSecondAndStopsItselfAtZero) {
    PlayerController* fish = Fish();
    fish->UpdateEnergy(2);
    fish->Rush(true);
    // The cost is 10 a second times percentEnegryComsume: 2 - 10 * 0.1 = 1, then at double cost 1
    // - 20 * 0.04 = 0.2. The last frame would cost 2, more than is left, so energy ends at 0 and
    // the rush ends with it.
    engine.Frame(0.1);
    EXPECT_NEAR(fish->CurEnergy, 1, 1e-4f);
    fish->percentEnegryComsume = 2;
    engine.Frame(0.04);
    EXPECT_NEAR(fish->CurEnergy, 0.2f, 1e-4f);
    engine.Frame(0.1);
    EXPECT_FALSE(fish->isRushing);
    EXPECT_FLOAT_EQ(fish->CurEnergy, 0);
}

TEST_F(FishBehaviorTest, EnergyIsClampedAndAZeroMaximumIsSafe) {
    PlayerController* fish = Fish();
    float max = static_cast<float>(fish->MaxEnergy());
    // Below zero goes to 0, a value in range is kept as it is, fraction included, and anything
    // over the maximum is cut to it.
    const std::pair<float, float> cases[] = {{-5, 0}, {12.5f, 12.5f}, {max + 40, max}};
    for (auto [in, out] : cases) {
        fish->UpdateEnergy(in);
        EXPECT_FLOAT_EQ(fish->CurEnergy, out);
    }
    fish->UpdateEnergy(max / 2);
    EXPECT_FLOAT_EQ(fish->EnergyFraction(), 0.5f);

    FishBase empty = Base(8);
    empty.FishData->MaxEnergy = 0;
    fish->Init(empty, {});
    EXPECT_FLOAT_EQ(fish->CurEnergy, 0);
    // With a maximum of 0 the clamp leaves no room for the 7. The fraction must answer 0 here,
    // since 0 / 0 would give NaN, and a rush is refused for want of energy.
    fish->UpdateEnergy(7);
    EXPECT_FLOAT_EQ(fish->CurEnergy, 0);
    EXPECT_FLOAT_EQ(fish->EnergyFraction(), 0);  // no division by zero
    EXPECT_FALSE(std::isnan(fish->EnergyFraction()));
    fish->Rush(true);
    EXPECT_FALSE(fish->isRushing);
}

TEST_F(FishBehaviorTest, AddScaleKeepsTheSizeBetweenOneAndItsCap) {
    struct Case {
        bool boss;
        float start, add, expected;
    };
    // The sum is clamped, not the amount added: 2.9 + 0.5 = 3.4 becomes 3, a boss's 1.9 + 0.5 =
    // 2.4 becomes 2, and 1.2 - 1 = 0.2 becomes 1.
    const Case cases[] = {
        {false, 1, 0.5f, 1.5f},
        {false, 2.9f, 0.5f, 3},   // MaxScale
        {true, 1.9f, 0.5f, 2},    // MaxScaleBoss
        {false, 1.2f, -1, 1},
        {false, 4.5f, 0.01f, 3},  // a skill put it out of range; the next AddScale brings it back
    };
    PlayerController* fish = Fish();
    for (const Case& c : cases) {
        fish->Data.IsBoss = c.boss;
        fish->CurScale = c.start;
        fish->AddScale(c.add);
        EXPECT_FLOAT_EQ(fish->CurScale, c.expected);
        EXPECT_FLOAT_EQ(fish->gameObject().localScale.x, c.expected);
    }
    // The shown size adds the temporary boost, clamped to the cap.
    fish->Data.IsBoss = false;
    fish->CurScale = 2.5f;
    fish->plusScale = 1;
    // Adding 0 is the way to apply a changed plusScale. 2.5 + 1 = 3.5 is drawn at 3, while
    // CurScale keeps 2.5, so the fish can go back to its own size when the boost ends.
    fish->AddScale(0);
    EXPECT_FLOAT_EQ(fish->gameObject().localScale.x, 3);
    EXPECT_FLOAT_EQ(fish->CurScale, 2.5f);
}

TEST_F(FishBehaviorTest, OnlyTheTutorialPlayingAndEndMoveTheFish) {
    struct Case {
        GameState state;
        bool moves, counts;
    };
    const Case cases[] = {
        {GameState::Ready, false, false},       {GameState::Tututorial, true, false},
        {GameState::ReadyToPlay, false, false}, {GameState::Playing, true, true},
        {GameState::Pausing, false, false},     {GameState::End, true, true},
        {GameState::Win, false, false},
    };
    PlayerController* fish = Fish();
    for (const Case& c : cases) {
        SCOPED_TRACE(GameStateName(c.state));
        gm->StoreStateDirectly(c.state);
        // A new Init in each case puts the fish back at the origin with fresh values, so one
        // state's movement cannot leak into the next.
        fish->Init(Base(7), {0, 0});
        fish->Move({1, 0}, 270);
        fish->importalTimeout = 1;
        fish->UpdateEnergy(5);
        fish->Rush(true);
        // Where the counters run, this frame takes 0.1 from the shield and, through the rush, 10 *
        // 0.1 = 1 from the 5 units of energy. The tutorial moves the fish but leaves both alone.
        engine.Frame(0.1);
        EXPECT_EQ(fish->curPosition.x > 0, c.moves);
        EXPECT_EQ(fish->importalTimeout < 1, c.counts);  // counters and rush only in Playing / End
        EXPECT_EQ(fish->CurEnergy < 5, c.counts);
    }
}

TEST_F(FishBehaviorTest, FishSlidesAlongTheBounds) {
    PlayerController* fish = Fish({19.9f, 0});
    fish->Move({1, 1}, 315);
    // The heading points up and right with 0.1 left to the edge. The axes are clamped one by one,
    // so x stops at 20 while y goes on.
    engine.Frame(0.2);
    EXPECT_FLOAT_EQ(fish->curPosition.x, 20);
    EXPECT_GT(fish->curPosition.y, 0);  // it keeps moving along the edge
    float y = fish->curPosition.y;
    // Mostly downwards with a slight drift to the left, so the fish leaves the right edge while 8
    // seconds take it to the bottom.
    fish->Move({-1, -10});
    for (int i = 0; i < 80; ++i) engine.Frame(0.1);
    EXPECT_FLOAT_EQ(fish->curPosition.y, -10);
    EXPECT_LT(fish->curPosition.x, 20);
    EXPECT_LT(fish->curPosition.y, y);
    // Releasing the stick does not stop it.
    fish->SetMove({0, 0}, false);
    float x = fish->curPosition.x;
    engine.Frame(0.1);
    EXPECT_LT(fish->curPosition.x, x);
}

TEST_F(FishBehaviorTest, SpeedScaleFollowsTheUserLevel) {
    struct Case {
        int level;
        float scale;
    };
    // The scale is 0.35 plus 0.1 for each level, cut at 1: level 3 gives 0.65, and level 7 would
    // give 1.05 but stays at 1.
    const Case cases[] = {{0, 0.35f}, {1, 0.45f}, {3, 0.65f}, {5, 0.85f}, {7, 1}, {12, 1}};
    for (const Case& c : cases) EXPECT_NEAR(MatchRules::ScaleSpeed(config(), c.level), c.scale, 1e-6f) << c.level;
    // At level 0 every fish swims at a little over a third of its table speed.
    GameObject* users = engine.CreateObject("users");
    auto* service = users->AddComponent<UserDataService>();
    service->LoadRecord();
    const float tableSpeed = tables().GetFishById("Ryu")->MoveSpeed;
    const std::pair<int, float> levels[] = {{0, tableSpeed * 0.35f}, {2, tableSpeed * 0.55f}, {9, tableSpeed}};
    for (auto [level, speed] : levels) {
        // The level is written before the fish is made, so that its Init works out CurSpeed with
        // it; level 2 gives 0.55 of the table speed.
        service->userData()->Level = level;
        PlayerController* f = Fish();
        EXPECT_NEAR(f->CurSpeed, speed, 1e-5f) << level;
        engine.DestroyImmediate(&f->gameObject());
    }
    service->userData()->Level = 1;
    // Effective speed adds and takes away the skill terms.
    PlayerController* fish = Fish();
    fish->plusSpeed = 1.5f;
    fish->negativeSpeed = 0.5f;
    // 1.5 - 0.5 leaves a gain of 1 over CurSpeed, which itself stays unchanged.
    EXPECT_FLOAT_EQ(fish->EffectiveSpeed(), fish->CurSpeed + 1);
}

TEST_F(FishBehaviorTest, EatsAtMostFivePickUpsPerFrame) {
    PlayerController* fish = Fish({0, 0});
    // Init fills the energy, so it is emptied here; at the maximum the five gains would not show.
    fish->UpdateEnergy(0);
    std::vector<Collectable*> items;
    for (int i = 0; i < 6; ++i) {
        GameObject* p = MakePickup({0.1f * static_cast<float>(i), 0.2f});
        auto* c = p->GetComponent<Collectable>();
        c->Init(config().EngergyValue, 0, TypeCollect::energy);
        items.push_back(c);
    }
    engine.Frame(1.0 / 60);
    int eaten = 0;
    for (Collectable* c : items) eaten += c->IsDestroy ? 1 : 0;
    EXPECT_EQ(eaten, 5);
    EXPECT_FLOAT_EQ(fish->CurEnergy, 5.0f * static_cast<float>(config().EngergyValue));
    engine.Frame(1.0 / 60);
    for (Collectable* c : items) EXPECT_TRUE(c->IsDestroy);  // the sixth, a frame later
    EXPECT_EQ(fish->pickupsEaten(), 6);
}

TEST_F(FishBehaviorTest, WhatAPickUpGives) {
    struct Case {
        const char* name;
        int look;  // 0: pellet
        std::optional<SkillEnum> skill;
        int energy, points;
        float scaleGain;
    };
    const Case cases[] = {
        {"pellet", 0, std::nullopt, 3, 0, 0},
        {"pellet with the 9-point skill", 0, SkillEnum::Energy9PointsAddittional, 9, 0, 0},
        {"sushi", 2, std::nullopt, 7, 10, 0.005f},
        {"sushi with the double skill", 3, SkillEnum::EncreaseDoubleEnergyGetShushi, 14, 10, 0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishBase base = Base(7);
        // The high maximum keeps a gain of 14 from being cut, and the empty skill list keeps the
        // fish's own skills from changing the numbers. Each case then adds the one skill it is
        // about.
        base.FishData->MaxEnergy = 100;
        base.FishData->Skills = std::vector<SkillEnum>{};
        if (c.skill) base.FishData->AddSkill(*c.skill);
        PlayerController* fish = MakePlayer({0, 0}, base);
        fish->UpdateEnergy(0);
        GameObject* p = MakePickup({0.5f, 0}, c.look);
        auto* item = p->GetComponent<Collectable>();
        if (c.look == 0) item->Init(config().EngergyValue, 0, TypeCollect::energy);
        else item->Init(config().EnergyShushiValue, SushiCollect::kRestingPoints, TypeCollect::sushi);
        engine.Frame(1.0 / 60);
        EXPECT_TRUE(item->IsDestroy);
        EXPECT_FLOAT_EQ(fish->CurEnergy, static_cast<float>(c.energy));
        EXPECT_EQ(fish->Data.Point, c.points);
        // The gain in size belongs to sushi, 0.005 a piece; a pellet gives energy alone.
        EXPECT_NEAR(fish->CurScale, 1 + c.scaleGain, 1e-6f);
        engine.DestroyImmediate(&fish->gameObject());
    }
}

TEST_F(FishBehaviorTest, EatingAtFullEnergyLosesTheSurplus) {
    PlayerController* fish = Fish({0, 0});
    float max = static_cast<float>(fish->MaxEnergy());
    for (int i = 0; i < 3; ++i)
        MakePickup({0.2f, 0.1f * static_cast<float>(i)})->GetComponent<Collectable>()->Init(3, 0, TypeCollect::energy);
    // The fish is already full after Init, so three pellets worth 9 in all must leave it exactly
    // at its maximum.
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(fish->CurEnergy, max);
}

TEST_F(FishBehaviorTest, NothingIsEatenWhileTheMatchStandsStill) {
    PlayerController* fish = Fish({0, 0});
    fish->UpdateEnergy(1);
    auto* item = MakePickup({0.3f, 0})->GetComponent<Collectable>();
    item->Init(3, 0, TypeCollect::energy);
    // The same pellet lies within reach through all five states. The tutorial is among them: there
    // a fish can swim but not eat.
    for (GameState s : {GameState::Pausing, GameState::Ready, GameState::ReadyToPlay, GameState::Win, GameState::Tututorial}) {
        gm->StoreStateDirectly(s);
        engine.Frame(1.0 / 60);
        EXPECT_FALSE(item->IsDestroy) << GameStateName(s);
        EXPECT_FLOAT_EQ(fish->CurEnergy, 1) << GameStateName(s);
    }
}

TEST_F(FishBehaviorTest, TimersRunOutAndUndoTheirEffects) {
    PlayerController* fish = Fish();
    fish->expandSizeTimeout = 0.05f;
    fish->plusScale = 0.5f;
    fish->AddScale(0);
    EXPECT_FLOAT_EQ(fish->gameObject().localScale.x, 1.5f);
    fish->ChillyDebuffDuration = 0.05f;
    fish->negativeSpeed = 1;
    int ended = 0;
    fish->SkillDuration = 0.05f;
    fish->OnEndOfSkillDuration = [&] { ++ended; };
    fish->importalTimeout = 0.05f;
    EXPECT_FALSE(fish->CanCatch());
    // One frame of 0.1 s outlasts all four timers of 0.05 s, so their effects must be undone
    // together: the drawn size falls from 1.5 to 1 and the slowdown is gone.
    engine.Frame(0.1);
    EXPECT_FLOAT_EQ(fish->plusScale, 0);
    EXPECT_FLOAT_EQ(fish->gameObject().localScale.x, 1);
    EXPECT_FLOAT_EQ(fish->negativeSpeed, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fish->importalTimeout, 0);
    EXPECT_TRUE(fish->CanCatch());
    // A second frame with the timer already at zero must not call the callback again.
    engine.Frame(0.1);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

TEST_F(FishBehaviorTest, ScreenPositionFollowsTheMatchCamera) {
    PlayerController* fish = Fish({100, 100});  // where the arena's camera looks
    // Without a match camera the world position comes back unchanged; with one, the point the
    // camera looks at lands in the middle of its target.
    EXPECT_EQ(fish->GetPositionInScreen(), (Vector2{100, 100}));  // no match camera yet
    gm->MatchCamera = camera;
    Vector2 centre = fish->GetPositionInScreen();
    EXPECT_NEAR(centre.x, camera->targetSize().x / 2, 0.5f);
    EXPECT_NEAR(centre.y, camera->targetSize().y / 2, 0.5f);
    fish->gameObject().localPosition = Vector3(101, 99, 0);  // right of and below the centre
    EXPECT_GT(fish->GetPositionInScreen().x, centre.x);
    // The fish moved down from 100 to 99 in the world, which makes its screen y larger.
    EXPECT_GT(fish->GetPositionInScreen().y, centre.y);  // screen y points down
}

}  // namespace
}  // namespace reef::test

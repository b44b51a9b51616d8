// The skill objects in the water: darts that cut like their owner's blade, ink that
// blinds the player, chilly waves that slow fish; whom they spare, how they move and
// when they go back to their pools.
#include "SkillTestSupport.h"

#include "platform/physics/PhysicsWorld.h"

namespace reef::test {

// Checks the life of skill objects from spawning through contact to their return to the pool. A
// fish spawns an object, the test picks it up as the newest live one of its type, and contacts are
// mostly made by calling OnTriggerEnter2D by hand, so positions and physics do not matter there.
// Flight, ageing and the end of a slowdown need engine time. Since a direct contact runs no frame,
// an object that is used up stays live until the test lets a frame pass.
class SkillObjectsTest : public SkillTest {
protected:
    // Relies on Live listing the newest object last. Null means that nothing was spawned, which
    // the tests check before using the result where that is in doubt.
    template <typename T> T* Newest() {
        std::vector<T*> live = Live<T>();
        return live.empty() ? nullptr : live.back();
    }
    FishDartFloating* DropDart(FishBehavior& owner) {
        owner.SpawnDartFloating(false);
        return Newest<FishDartFloating>();
    }
    FishDartForward* FireDart(FishBehavior& owner) {
        owner.SpawnDartForward();
        return Newest<FishDartForward>();
    }
};

TEST_F(SkillObjectsTest, AFloatingDartCutsLikeItsOwnersBladeButNeverItsOwner) {
    BotController* owner = Bot({}, {0, 0}, 200);
    FishDartFloating* dart = DropDart(*owner);
    ASSERT_NE(dart, nullptr);
    EXPECT_TRUE(dart->BotMesh->activeSelf()) << "a bot's dart has the bots' look";
    EXPECT_FALSE(dart->PlayerMesh->activeSelf());

    dart->OnTriggerEnter2D(*BodyOf(owner));
    EXPECT_FALSE(owner->isDead) << "its owner swims through it";

    BotController* shielded = Victim(300);
    shielded->GiveShield(2);
    // The first contact costs the shield and not the life, so the fish can be caught afterwards
    // but is still alive.
    dart->OnTriggerEnter2D(*BodyOf(shielded));
    EXPECT_FALSE(shielded->isDead);
    EXPECT_TRUE(shielded->CanCatch()) << "the shield is broken";

    BotController* victim = Victim(301);
    // The same dart has already touched its owner and a shielded fish and still kills: a floating
    // dart is not used up by contacts.
    dart->OnTriggerEnter2D(*BodyOf(victim));
    EXPECT_TRUE(victim->isDead);
    EXPECT_EQ(owner->CurKill, 1) << "the kill is the owner's";

    // A dead owner's darts are harmless.
    BotController* next = Victim(302);
    // The dart itself is unchanged and still in the water. Only its owner's death makes the next
    // contact harmless.
    owner->Killed(nullptr, false);
    dart->OnTriggerEnter2D(*BodyOf(next));
    EXPECT_FALSE(next->isDead);
}

TEST_F(SkillObjectsTest, AFishSwimmingIntoADartDies) {
    // Placed far from the dart and from the player's path, so the kill it is credited with can
    // only be the dart's.
    BotController* owner = Bot({}, {-20, 0}, 200);
    FishDartFloating* dart = DropDart(*owner);
    ASSERT_NE(dart, nullptr);
    // Here the contact comes from the physics: the player starts three units above the dart and
    // swims straight down into it.
    dart->gameObject().localPosition = Vector3(10, 0, 0);
    PlayerController* p = Player({}, {10, 3});
    p->Move({0, -1});
    // At most 60 frames, one second of play, so a missed contact ends in a failed check and not in
    // an endless loop.
    for (int i = 0; i < 60 && !p->isDead; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(p->isDead);
    EXPECT_EQ(owner->CurKill, 1);
}

TEST_F(SkillObjectsTest, AForwardDartFliesAheadAndIsSpentByAKillNotByAShield) {
    PlayerController* owner = Player({}, {0, 0});
    // The direction is set first because the dart starts and flies along its owner's heading, here
    // straight up.
    owner->Move({0, 1});
    FishDartForward* dart = FireDart(*owner);
    ASSERT_NE(dart, nullptr);
    EXPECT_NEAR(dart->gameObject().localPosition.y, 2, 1e-5f) << "it starts two units ahead";
    ASSERT_NE(dart->sfxShot, nullptr) << "with the flash of its shot";
    // Kept in a local so that the flash can still be checked after the dart has gone.
    GameObject* shot = dart->sfxShot;
    EXPECT_TRUE(shot->activeSelf());
    Seconds(1);
    // The tolerance is a little more than one frame of flight: at 60 frames a second a frame moves
    // the dart 3 / 60 = 0.05 units.
    EXPECT_NEAR(dart->gameObject().localPosition.y, 2 + 3, 0.06f) << "three units a second";

    BotController* shielded = Victim(300);
    shielded->GiveShield(2);
    dart->OnTriggerEnter2D(*BodyOf(shielded));
    EXPECT_LT(dart->currentTime, FishDartForward::kSpentTime) << "a broken shield does not stop it";
    EXPECT_FALSE(owner->isFromDart);

    BotController* victim = Victim(301);
    dart->OnTriggerEnter2D(*BodyOf(victim));
    EXPECT_TRUE(victim->isDead);
    // A kill does not remove the dart inside the contact. It moves the dart's clock to the spent
    // mark, and the next frame takes it away.
    EXPECT_GE(dart->currentTime, FishDartForward::kSpentTime);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(dart->gameObject().activeSelf()) << "a dart that killed is gone on its next frame";
    EXPECT_FALSE(shot->activeSelf()) << "and its shot's flash with it";
}

TEST_F(SkillObjectsTest, ForwardDartsDoNotChainButAFloatingDartsKillFiresOne) {
    PlayerController* owner = Player({SkillEnum::FireDartPerKill}, {0, 0});
    owner->Move({1, 0});
    FishDartForward* first = FireDart(*owner);
    ASSERT_NE(first, nullptr);
    first->OnTriggerEnter2D(*BodyOf(Victim(300)));
    EXPECT_EQ(owner->CurKill, 1);
    // The one that is counted is the first dart itself: it is spent, but no frame has run to
    // remove it.
    EXPECT_EQ(Count<FishDartForward>(), 1) << "the kill of a forward dart fires no other";

    FishDartFloating* floating = DropDart(*owner);
    floating->OnTriggerEnter2D(*BodyOf(Victim(301)));
    EXPECT_EQ(owner->CurKill, 2);
    // The spent first dart is still counted, so two means exactly one new dart.
    EXPECT_EQ(Count<FishDartForward>(), 2) << "a floating dart's kill fires one";
}

TEST_F(SkillObjectsTest, InkCoversOnlyThePlayersViewAndSparesShieldsAndItsOwner) {
    BotController* owner = Bot({}, {0, 0}, 200);
    owner->SpawnInkFloating();
    FishInkFloating* ink = Newest<FishInkFloating>();
    ASSERT_NE(ink, nullptr);
    PlayerController* p = Player({}, {0, 0});
    BotController* bot = Victim(300);

    // Meeting its own maker is logged once and has no effect, which tells this case apart from a
    // contact that was never handled.
    LogCapture log;
    ink->OnTriggerEnter2D(*BodyOf(owner));
    EXPECT_EQ(log.CountPart("Found Self"), 1);
    EXPECT_EQ(hud->effects(), 0);

    p->GiveShield(1);
    ink->OnTriggerEnter2D(*BodyOf(p));
    EXPECT_EQ(hud->effects(), 0) << "a shielded fish is spared";
    EXPECT_FALSE(p->CanCatch()) << "and keeps its shield";

    // Breaks the shield by hand, because ink, unlike a dart, leaves it whole. The same ink then
    // works on the same player.
    p->TriggerBreakShield();
    ink->OnTriggerEnter2D(*BodyOf(p));
    // The fake HUD adds boss, win and ink effects into one counter. Nothing else starts an effect
    // here, so one means the ink.
    EXPECT_EQ(hud->effects(), 1) << "the player's view is inked";

    ink->OnTriggerEnter2D(*BodyOf(bot));
    EXPECT_EQ(hud->effects(), 1);
    EXPECT_FALSE(bot->isDead) << "a bot is not blinded";
}

TEST_F(SkillObjectsTest, AChillyWaveSlowsForTwoSecondsAndSparesShieldsAndItsOwner) {
    PlayerController* owner = Player({}, {0, 0});
    owner->SpawnChillyWaveFloating(false);
    FishChillyWaveFloating* wave = Newest<FishChillyWaveFloating>();
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->PlayerMesh->activeSelf()) << "the player's wave has the player's look";

    wave->OnTriggerEnter2D(*BodyOf(owner));
    EXPECT_FLOAT_EQ(owner->negativeSpeed, 0);

    BotController* shielded = Victim(300);
    shielded->GiveShield(1);
    wave->OnTriggerEnter2D(*BodyOf(shielded));
    EXPECT_FLOAT_EQ(shielded->negativeSpeed, 0);

    BotController* bot = Victim(301);
    // The frost is already part of the fish and is only switched on and off, so it must be found,
    // and hidden, before the wave touches the fish.
    GameObject* frost = bot->gameObject().Find(SkillTemplates::kChillyEffectName);
    ASSERT_NE(frost, nullptr);
    EXPECT_FALSE(frost->activeSelf());
    wave->OnTriggerEnter2D(*BodyOf(bot));
    // Three tenths of the species' base speed: a MoveSpeed of 10 would lose 3. The loss is then
    // taken from the current speed, not from the base.
    const float slow = bot->fishData().MoveSpeed * 0.3f;
    EXPECT_FLOAT_EQ(bot->ChillyDebuffDuration, 2);
    EXPECT_FLOAT_EQ(bot->negativeSpeed, slow);
    EXPECT_TRUE(frost->activeSelf()) << "the slowed fish wears frost";
    EXPECT_NEAR(bot->EffectiveSpeed(), bot->CurSpeed - slow, 1e-5f);

    // The second contact comes with half a second left and sets the time back to 2 s. At 1.9 s
    // after it, 3.4 s after the first, the fish is still slow, and by the same amount, so waves do
    // not add up. At 2.1 s it is free.
    Seconds(1.5);
    wave->OnTriggerEnter2D(*BodyOf(bot));
    EXPECT_FLOAT_EQ(bot->ChillyDebuffDuration, 2) << "a new wave starts the time again";
    Seconds(1.9);
    EXPECT_FLOAT_EQ(bot->negativeSpeed, slow);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(bot->negativeSpeed, 0);
    EXPECT_FALSE(frost->activeSelf());
}

TEST_F(SkillObjectsTest, EveryObjectGoesBackToItsPoolAtTheEndOfItsLife) {
    PlayerController* owner = Player({}, {0, 0});
    owner->Move({1, 0});
    owner->SpawnDartFloating(true);
    owner->SpawnDartForward();
    owner->SpawnInkFloating();
    owner->SpawnChillyWaveFloating(true);
    EXPECT_EQ(Count<FishDartFloating>(), 1);
    EXPECT_EQ(Count<FishDartForward>(), 1);
    EXPECT_EQ(Count<FishInkFloating>(), 1);
    EXPECT_EQ(Count<FishChillyWaveFloating>(), 1);
    // Just past three seconds, then just past four with the next wait, so both lifetimes are
    // checked close to their ends.
    Seconds(3.05);
    EXPECT_EQ(Count<FishDartForward>(), 0) << "a forward dart lasts three seconds";
    EXPECT_EQ(Count<FishDartFloating>() + Count<FishInkFloating>() + Count<FishChillyWaveFloating>(), 3);
    Seconds(1);
    EXPECT_EQ(Count<FishDartFloating>() + Count<FishInkFloating>() + Count<FishChillyWaveFloating>(), 0)
        << "the others four";
    // Looks into the pools themselves: a copy still active there would mean that an object ended
    // without being handed back properly.
    for (std::string_view name : SkillTemplates::kPoolNames)
        for (GameObject* copy : PoolManager::GetPoolByName(name)->pooledObjects) EXPECT_FALSE(copy->activeSelf()) << name;
}

TEST_F(SkillObjectsTest, TheWaterStandsStillWhileTheMatchIsPaused) {
    BotController* owner = Bot({}, {0, 0}, 200);
    FishDartFloating* dart = DropDart(*owner);
    gm->StoreStateDirectly(GameState::Pausing);
    // Longer than the four seconds a floating dart lives, so a dart that aged during the pause
    // would be gone.
    Seconds(5);
    EXPECT_TRUE(dart->gameObject().activeSelf()) << "a paused match does not age its darts";
    BotController* victim = Victim(300);
    // A contact during the pause must not kill either, so the state is checked on contact as well
    // as when ageing.
    dart->OnTriggerEnter2D(*BodyOf(victim));
    EXPECT_FALSE(victim->isDead);
    gm->StoreStateDirectly(GameState::Playing);
    // Ageing goes on after the pause, and 4.1 s is enough for a whole life.
    Seconds(4.1);
    EXPECT_FALSE(dart->gameObject().activeSelf());
}

TEST_F(SkillObjectsTest, TheMatchsCleanUpGivesEveryObjectBack) {
    PlayerController* owner = Player({}, {0, 0});
    owner->Move({1, 0});
    owner->SpawnDartFloating(true);
    owner->SpawnDartForward();
    owner->SpawnInkFloating();
    owner->SpawnChillyWaveFloating(true);
    // No time has passed since the spawning, so only the clean-up can have returned these objects.
    gm->ClearAll();
    for (std::string_view name : SkillTemplates::kPoolNames)
        for (GameObject* copy : PoolManager::GetPoolByName(name)->pooledObjects) {
            EXPECT_FALSE(copy->activeSelf()) << name;
            // Being inactive is not enough: each copy must hang under the shared container again
            // and not under anything that belongs to the match.
            EXPECT_EQ(copy->parent(), PoolManager::ObjectsContainerTransform()) << name;
        }
}

}  // namespace reef::test

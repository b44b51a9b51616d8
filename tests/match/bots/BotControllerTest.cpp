// Bot behaviour: what a scan chooses by the level's tag table and the bot's energy, when
// a target is over, wandering, the overrides of the fish rules, and the debug labels.
#include <functional>

#include "../MatchTestSupport.h"
#include "match/Collectable.h"
#include "match/SushiCollect.h"
#include "match/bots/BotController.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/text/LabelRenderer.h"

namespace reef::test {
namespace {

// Lays out bots, a player and pick-ups in a wide arena and calls the bot's decisions directly,
// mostly without running frames. The helpers that create objects note them in one list, so a test
// can clear its scene between rows.
class BotControllerTest : public MatchTest {
public:
    BotControllerTest() {
        env = MakeArena(-40, 40, -30, 30, {200, 200});
        gm = MakeController(GameState::Playing);
        pools = MakePools();
    }
    // This runs before the base fixture is torn down, so the engine can still destroy the objects.
    // Those pointers must be live: a test that destroys them itself has to clear the list as well.
    // The debug flag is put back because the labels test may leave it on.
    ~BotControllerTest() override {
        config().IsDebug = false;
        for (GameObject* o : made) engine.DestroyImmediate(o);
    }

    static BotLevelBase Level(TargetEnum first, float range = 5, float percentSwitch = 0.5f) {
        BotLevelBase level;
        level.Level = "T";
        // Equal ends leave no room for a random interval, which keeps the timing the same from run
        // to run.
        level.IntervalMin = level.IntervalMax = 1;
        level.IntervalScan = 1;
        level.Range = range;
        level.TargetFirst = first;
        level.PercentSwitchTarget = percentSwitch;
        return level;
    }
    BotController* Bot(Vector2 at, const BotLevelBase& level, int id = 101, bool boss = false) {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate));
        // Noted before anything else is done with it, so the object is cleaned up whatever happens
        // later in the test.
        made.push_back(o);
        auto* bot = o->GetComponent<BotController>();
        FishBase base = Base(id);
        // The boss flag is changed on a local copy and before InitBot, which receives that copy.
        base.IsBoss = boss;
        bot->InitBot(level, base, at);
        bot->BotID = id;
        return bot;
    }
    // A fish that stays where it is.
    BotController* Still(Vector2 at, int id, bool boss = false) {
        BotController* f = Bot(at, Level(TargetEnum::Moving), id, boss);
        // Stopped after InitBot has run, so the distances written in the tests hold even when
        // frames pass.
        f->CurSpeed = 0;
        return f;
    }
    PlayerController* ThePlayer(Vector2 at) {
        PlayerController* p = MakePlayer(at, Base(0));
        made.push_back(&p->gameObject());
        // The fish is also made the match's own player. Destroying it therefore has to go with
        // resetting this pointer.
        gm->Player = p;
        return p;
    }
    Collectable* Pickup(Vector2 at, bool sushi) {
        GameObject* o = MakePickup(at, sushi ? 1 : 0);
        made.push_back(o);
        auto* item = o->GetComponent<Collectable>();
        // Both kinds are worth the same 3, so a preference for sushi over a pellet must come from
        // the type and not from the value.
        item->Init(3, 0, sushi ? TypeCollect::sushi : TypeCollect::energy);
        return item;
    }
    // A fish carries its scan colliders on child objects, one for being found as a fish and one
    // for being found as the player. A chosen target is compared with exactly these, so picking
    // the right fish through the wrong collider fails.
    static Collider2D* ScanFish(FishBehavior* f) { return f->gameObject().Find("ScanFish")->GetComponent<Collider2D>(); }
    static Collider2D* ScanPlayer(FishBehavior* f) { return f->gameObject().Find("ScanPlayer")->GetComponent<Collider2D>(); }
    static Collider2D* ColliderOf(Collectable* c) { return c->gameObject().GetComponent<Collider2D>(); }

    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
    std::vector<GameObject*> made;
};

TEST_F(BotControllerTest, FoodComesFirstAtOrBelowTheSwitchShare) {
    struct Case {
        float share, percentSwitch;
        TargetEnum want;
    };
    // The rule is share <= PercentSwitchTarget. The equal rows use 0, 0.5 and 1, which survive
    // being multiplied by the maximum and divided again without rounding.
    const Case cases[] = {
        {0.5f, 0.5f, TargetEnum::Collectable},  // equality prefers pick-ups
        {0.49f, 0.5f, TargetEnum::Collectable},
        {0.51f, 0.5f, TargetEnum::Fish},
        {1.0f, 1.0f, TargetEnum::Collectable},
        {0.0f, 0.0f, TargetEnum::Collectable},
        {1.0f, 0.0f, TargetEnum::Fish},
    };
    // One bot serves all rows, because the answer has to follow from the two values that are set
    // anew each time.
    BotController* bot = Bot({0, 0}, Level(TargetEnum::Fish));
    for (const Case& c : cases) {
        bot->BotLevel.PercentSwitchTarget = c.percentSwitch;
        bot->CurEnergy = c.share * static_cast<float>(bot->MaxEnergy());
        EXPECT_EQ(bot->priorityTargetType(), c.want) << c.share << " vs " << c.percentSwitch;
    }
}

// Each case lays out a few things around a bot at the origin and scans once.
TEST_F(BotControllerTest, AScanChoosesByTheTagTableAndTheBotsEnergy) {
    struct Case {
        const char* name;
        TargetEnum first;
        float energyShare;
        std::function<Collider2D*(BotControllerTest&)> build;  // returns the wanted collider, or null
        TargetEnum want;
    };
    // The level's range is 5 and its switch share 0.5. A share of 1 therefore follows the tag
    // table, and 0.2 puts food first whatever the table says.
    const Case cases[] = {
        {"Player first, player out of range: the nearest fish", TargetEnum::Player, 1,
         [](BotControllerTest& t) {
             // At 12 the player is out of reach of the scan, so the choice falls to the fish,
             // where the one at 2 beats the one at 3.
             t.ThePlayer({12, 0});
             t.Still({3, 0}, 102);
             return ScanFish(t.Still({0, 2}, 103));
         },
         TargetEnum::Fish},
        {"Player first, player in range: the player, though a fish is nearer", TargetEnum::Player, 1,
         [](BotControllerTest& t) {
             t.Still({1, 0}, 102);
             // The player at 3.5 wins over the fish at 1: the kind is settled first, and distance
             // counts within a kind.
             return ScanPlayer(t.ThePlayer({0, 3.5f}));
         },
         TargetEnum::Player},
        {"Fish first, full energy: pellets are never chosen", TargetEnum::Fish, 1,
         [](BotControllerTest& t) -> Collider2D* {
             // Two pellets well within range, and still the bot wanders, since at full energy they
             // have nothing to offer.
             t.Pickup({1, 0}, false);
             t.Pickup({0, 1.5f}, false);
             return nullptr;
         },
         TargetEnum::Moving},
        {"Fish first, full energy: sushi when no fish is near", TargetEnum::Fish, 1,
         [](BotControllerTest& t) {
             t.Pickup({1, 0}, false);
             // Sushi stays worth a trip at full energy, even past a pellet that is three times
             // nearer.
             return ColliderOf(t.Pickup({0, 3}, true));
         },
         TargetEnum::Collectable},
        {"Fish first, full energy: a fish before nearer sushi", TargetEnum::Fish, 1,
         [](BotControllerTest& t) {
             t.Pickup({1, 0}, true);
             // Sushi is the second choice here: the fish at 3 is taken although sushi lies at 1.
             return ScanFish(t.Still({0, 3}, 102));
         },
         TargetEnum::Fish},
        {"Low energy: sushi over nearer pellets", TargetEnum::Fish, 0.2f,
         [](BotControllerTest& t) {
             // With the share at 0.2 the table's Fish entry is passed over. The sushi at 4 beats
             // both the pellet and the fish at 1, so within pick-ups the type outranks the
             // distance.
             t.Pickup({1, 0}, false);
             t.Still({0, 1}, 102);
             return ColliderOf(t.Pickup({0, 4}, true));
         },
         TargetEnum::Collectable},
        {"Low energy, no sushi: a pellet", TargetEnum::Fish, 0.2f,
         [](BotControllerTest& t) {
             Collectable* eaten = t.Pickup({1, 0}, false);
             // Already caught when the scan runs, so it must be skipped although it is the nearer
             // one and the test has not destroyed it.
             eaten->Catch();
             return ColliderOf(t.Pickup({0, 4}, false));
         },
         TargetEnum::Collectable},
        {"Shielded player: no fall-back to the fish behind it", TargetEnum::Player, 1,
         [](BotControllerTest& t) -> Collider2D* {
             // A running importalTimeout shields the player. The player is still the one found,
             // and the refusal ends the search, so the open fish at 3 is not tried.
             t.ThePlayer({2, 0})->importalTimeout = 5;
             t.Still({0, 3}, 102);
             return nullptr;
         },
         TargetEnum::Moving},
        {"The nearest fish is a boss: wander, not the next fish", TargetEnum::Fish, 1,
         [](BotControllerTest& t) -> Collider2D* {
             // The scan picks the nearest fish first and then asks whether it may be chased. A
             // boss fails that question, and the ordinary fish at 3 does not get its turn.
             t.Still({1.5f, 0}, 102, true);
             t.Still({0, 3}, 103);
             return nullptr;
         },
         TargetEnum::Moving},
        {"The nearest fish is shielded: wander", TargetEnum::Fish, 1,
         [](BotControllerTest& t) -> Collider2D* {
             t.Still({1.5f, 0}, 102)->importalTimeout = 5;
             t.Still({0, 3}, 103);
             return nullptr;
         },
         TargetEnum::Moving},
        {"Moving first: only wanders", TargetEnum::Moving, 1,
         [](BotControllerTest& t) -> Collider2D* {
             // Both a fish and sushi lie at distance 1, so the wandering comes from the table and
             // not from a lack of targets.
             t.Still({1, 0}, 102);
             t.Pickup({0, 1}, true);
             return nullptr;
         },
         TargetEnum::Moving},
        {"Collectable first, full energy: sushi, never a fish", TargetEnum::Collectable, 1,
         [](BotControllerTest& t) {
             t.Still({1, 0}, 102);
             return ColliderOf(t.Pickup({0, 2}, true));
         },
         TargetEnum::Collectable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* bot = Bot({0, 0}, Level(c.first));
        bot->CurEnergy = c.energyShare * static_cast<float>(bot->MaxEnergy());
        Collider2D* wanted = c.build(*this);
        // No frame runs between laying out the scene and scanning, so the physics side has to be
        // told about the new positions by hand.
        Physics2D::SyncTransforms();
        bot->Scan();
        EXPECT_EQ(bot->curTargetType, c.want);
        EXPECT_EQ(bot->CurTargetCollider, wanted);
        EXPECT_FLOAT_EQ(bot->timeIntervalScan, 1);
        EXPECT_FLOAT_EQ(bot->timeIntervalUpdate, 0) << "steers on the same frame";
        // Shows that the radius kept for the debug circle is the level's range.
        EXPECT_FLOAT_EQ(bot->debugScanRadius, 5);
        // Removed at once and not at the end of a frame, because the next row uses the same spots
        // and scans without a frame in between. The list is cleared so that the destructor does
        // not destroy them again, and the player pointer so that it does not point at a dead fish.
        for (GameObject* o : made) engine.DestroyImmediate(o);
        made.clear();
        gm->Player = nullptr;
    }
}

TEST_F(BotControllerTest, ATargetIsOverWhenLostReachedOrAtTheEdge) {
    struct Case {
        const char* name;
        std::function<void(BotControllerTest&, BotController&)> set;
        bool over;
    };
    const Case cases[] = {
        {"no target", [](BotControllerTest&, BotController& b) { b.curTargetType = TargetEnum::None; }, true},
        {"wandering far from its point",
         [](BotControllerTest&, BotController& b) {
             b.curTargetType = TargetEnum::Moving;
             b.nextPosition = {10, 0};
         },
         false},
        {"reached its point",
         [](BotControllerTest&, BotController& b) {
             b.curTargetType = TargetEnum::Moving;
             // Arriving exactly is not required: 0.05 away already counts as reached.
             b.nextPosition = b.curPosition + Vector2{0.05f, 0};
         },
         true},
        {"at the arena's edge",
         [](BotControllerTest&, BotController& b) {
             // 0.1 from the border at 40 counts as the edge. The point to reach is about 40 away,
             // so it is the edge alone that ends this target.
             b.TeleportFishToPos({39.9f, 0});
             b.curTargetType = TargetEnum::Moving;
             b.nextPosition = {0, 0};
         },
         true},
        {"a living fish",
         [](BotControllerTest& t, BotController& b) {
             b.curTargetType = TargetEnum::Fish;
             b.CurTargetCollider = ScanFish(t.Still({3, 0}, 150));
             // The point is set to the prey's place, 3 away, so that a reached point cannot be
             // mistaken for the reason in the rows that end.
             b.nextPosition = {3, 0};
         },
         false},
        {"a dead fish",
         [](BotControllerTest& t, BotController& b) {
             BotController* prey = t.Still({3, 0}, 150);
             // The object and its collider are still there, so the flag alone has to end the
             // chase.
             prey->isDead = true;
             b.curTargetType = TargetEnum::Fish;
             b.CurTargetCollider = ScanFish(prey);
             b.nextPosition = {3, 0};
         },
         true},
        {"its collider gone",
         [](BotControllerTest&, BotController& b) {
             b.curTargetType = TargetEnum::Player;
             // The kind still says Player while the collider is gone, which is how a target
             // destroyed during the chase looks.
             b.CurTargetCollider = nullptr;
             b.nextPosition = {3, 0};
         },
         true},
        {"an eaten pick-up",
         [](BotControllerTest& t, BotController& b) {
             Collectable* item = t.Pickup({3, 0}, true);
             b.curTargetType = TargetEnum::Collectable;
             b.CurTargetCollider = ColliderOf(item);
             b.nextPosition = {3, 0};
             // Caught after it became the target, as when another fish gets there first.
             item->Catch();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* bot = Bot({0, 0}, Level(TargetEnum::Fish), 120);
        c.set(*this, *bot);
        EXPECT_EQ(bot->IsTargetOver(), c.over);
        for (GameObject* o : made) engine.DestroyImmediate(o);
        made.clear();
    }
}

TEST_F(BotControllerTest, AWanderTowardsThePlayerKeepsItsPointUntilTheNextScan) {
    PlayerController* player = ThePlayer({3.5f, 2.5f});  // off the whole-number grid of RandomPoint
    // The bot is more than 33 away from the player with a range of 5, so heading for the player
    // while wandering does not depend on the scan reaching it.
    BotController* bot = Bot({-30, 0}, Level(TargetEnum::Moving));
    bool towardsPlayer = false;
    int towards = 0, scans = 400;
    for (int i = 0; i < scans; ++i) {
        bot->Scan();
        EXPECT_EQ(bot->curTargetType, TargetEnum::Moving);
        // An exact comparison works because the other wander points are whole numbers, which 3.5
        // and 2.5 cannot match.
        towards += bot->nextPosition == player->curPosition ? 1 : 0;
    }
    // With 400 scans at a chance of 0.2 the share strays by about 0.02, so 0.06 is three times
    // that and rarely fails by luck.
    EXPECT_NEAR(towards / double(scans), 0.2, 0.06) << "one wander in five heads for the player";
    // Scans on until one wander does head for the player, as the rest of the test needs one. At
    // one in five, 200 misses in a row are practically impossible.
    for (int i = 0; i < 200 && !towardsPlayer; ++i) {
        bot->Scan();
        towardsPlayer = bot->nextPosition == player->curPosition;
    }
    ASSERT_TRUE(towardsPlayer);
    player->TeleportFishToPos({20.5f, -10.5f});
    // Half a second is less than the scan interval of 1 s, so the bot has had no occasion to look
    // at the player again.
    engine.RunGameSeconds(0.5);
    EXPECT_EQ(bot->nextPosition, (Vector2{3.5f, 2.5f})) << "the old point, not the player's new one";
    EXPECT_EQ(bot->curTargetType, TargetEnum::Moving);
    // 1.1 s in all, just past the interval. A timer that had not been started again would be at or
    // below zero by now, while a fresh one stands near 0.9.
    engine.RunGameSeconds(0.6);
    EXPECT_GT(bot->timeIntervalScan, 0.5f) << "it scanned again after IntervalScan";
}

TEST_F(BotControllerTest, KillsAndEnergyEndTheChaseTheyAnswer) {
    BotController* bot = Bot({0, 0}, Level(TargetEnum::Fish));
    BotController* prey = Still({20, 0}, 102);
    Collectable* item = Pickup({5, 5}, true);
    struct Case {
        const char* name;
        TargetEnum kind;
        Collider2D* target;
        std::function<void()> event;
        bool forgets;
    };
    // Each event is tried against both kinds of target, so a bot that simply dropped whatever it
    // was chasing would fail two of the rows. The names matter too, as the loop looks at how they
    // begin.
    const Case cases[] = {
        {"a kill while after a fish", TargetEnum::Fish, ScanFish(prey), [&] { bot->UpdateKill(*prey); }, true},
        {"a kill while after a pick-up", TargetEnum::Collectable, ColliderOf(item), [&] { bot->UpdateKill(*prey); }, false},
        {"energy while after a pick-up", TargetEnum::Collectable, ColliderOf(item), [&] { bot->UpdateEnergy(3); }, true},
        {"energy while after a fish", TargetEnum::Fish, ScanFish(prey), [&] { bot->UpdateEnergy(3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Energy and rush come before the target is set, because UpdateEnergy itself drops a
        // pick-up target, as the third row shows.
        bot->UpdateEnergy(static_cast<float>(bot->MaxEnergy()));
        bot->Rush(true);
        bot->curTargetType = c.kind;
        bot->CurTargetCollider = c.target;
        c.event();
        EXPECT_EQ(bot->CurTargetCollider == nullptr, c.forgets);
        // Comparing at position 0 makes this a test for the beginning of the name, so the rush is
        // checked for the two kill rows and left open for the energy rows.
        if (c.event && std::string(c.name).rfind("a kill", 0) == 0) EXPECT_FALSE(bot->isRushing) << "no rush after a kill";
    }
    EXPECT_FALSE(bot->CanCatchBoss());
}

TEST_F(BotControllerTest, SteeringRushesOnlyWithEnergyAndCloseEnough) {
    struct Case {
        bool canRush;
        float share, distance;
        bool rushes;
    };
    // A rush needs all three at once: the level's permission, enough energy and a near target.
    // Half the energy is enough and 0.4 is not; a distance of 1 is near enough and 3 is not.
    const Case cases[] = {
        {true, 1, 1, true}, {true, 1, 3, false}, {true, 0.4f, 1, false}, {false, 1, 1, false}, {true, 0.5f, 1, true},
    };
    for (const Case& c : cases) {
        BotLevelBase level = Level(TargetEnum::Fish);
        level.CanActiveRush = c.canRush;
        level.RushRate = 2;
        BotController* bot = Bot({0, 0}, level);
        bot->CurEnergy = c.share * static_cast<float>(bot->MaxEnergy());
        bot->curTargetType = TargetEnum::Moving;
        bot->nextPosition = {0, c.distance};
        bot->Steer();
        EXPECT_EQ(bot->isRushing, c.rushes) << c.canRush << " " << c.share << " " << c.distance;
        // The point lies straight above in every row, so the bot must turn up whether it rushes or
        // not.
        EXPECT_NEAR(bot->CurDirection.y, 1, 1e-5f);
    }
}

TEST_F(BotControllerTest, DebugLabelsShowOnlyInGameplayDebugMode) {
    for (bool debug : {false, true}) {
        // Set before the bot is made, because the labels are checked straight after creation with
        // no frame in between.
        config().IsDebug = debug;
        BotController* bot = Bot({0, 0}, Level(TargetEnum::Moving));
        // The labels exist in both modes. Without debug they are switched off and left empty, not
        // missing.
        ASSERT_NE(bot->statusDebug, nullptr);
        EXPECT_EQ(bot->statusDebug->gameObject().activeSelf(), debug);
        EXPECT_EQ(bot->enegeryDebug->gameObject().activeSelf(), debug);
        // The energy label is written during this call, so its text can be read at once, while the
        // status label needs the frames below.
        bot->UpdateEnergy(7);
        EXPECT_EQ(bot->enegeryDebug->text().empty(), !debug);
        if (debug) EXPECT_EQ(bot->enegeryDebug->text(), "7/" + std::to_string(bot->MaxEnergy()) + " : 0");
        engine.RunFrames(2);
        // Only the beginning is compared: the label opens with the kind of target, and what
        // follows may change from frame to frame.
        if (debug) EXPECT_EQ(bot->statusDebug->text().rfind("Moving", 0), 0u) << bot->statusDebug->text();
        else EXPECT_TRUE(bot->statusDebug->text().empty());
    }
}

TEST_F(BotControllerTest, TheDebugToggleDrawsTheScanCircleAndTheTargetLine) {
    BotController* bot = Bot({0, 0}, Level(TargetEnum::Moving, 4));
    engine.RunFrames(2);
    EXPECT_EQ(bot->gameObject().Find("ScanGizmo"), nullptr) << "nothing is made until asked";
    // A static switch shared by all bots, so it has to be off again before the test ends or later
    // tests would draw as well.
    BotController::showScanGizmos = true;
    engine.RunFrames(2);
    GameObject* circle = bot->gameObject().Find("ScanGizmo");
    GameObject* line = bot->gameObject().Find("TargetGizmo");
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(circle->activeSelf());
    // The line needs something to point at, so it follows the target, while the circle shows
    // regardless.
    EXPECT_EQ(line->activeSelf(), bot->curTargetType != TargetEnum::None);
    BotController::showScanGizmos = false;
    engine.RunFrames(1);
    // Switching off hides the two objects and keeps them, which is why the pointers found earlier
    // can still be used here.
    EXPECT_FALSE(circle->activeSelf());
    EXPECT_FALSE(line->activeSelf());
}

}  // namespace
}  // namespace reef::test

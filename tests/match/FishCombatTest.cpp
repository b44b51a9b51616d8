// Fish combat: blade hits, kill credit, blade levels, death and its spill,
// revive and continue, the delayed actions of a death against reused objects, and the
// blade contact check at any frame rate.
#include <cmath>
#include <set>

#include "MatchTestSupport.h"
#include "core/TimeManager.h"
#include "match/BladeSweep.h"
#include "match/Blade.h"
#include "match/FishBody.h"
#include "platform/anim/SkeletonAnimation.h"
#include "match/FishRenderer.h"
#include "match/bots/BotController.h"
#include "match/bots/BotManager.h"
#include "match/SushiCollect.h"
#include "match/standins/StandInAudio.h"
#include "fakes/FakeHud.h"
#include "persistence/PlayerPrefKeys.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace reef::test {
namespace {

constexpr float kTopSpeed = 22;  // the fastest rush: 12 at full speed scale, +10 with the full-energy skill

// 0 gives (0, 1), 90 gives (-1, 0) and 270 gives (1, 0), so the tests turn a fish to the right
// with 270 and to the left with 90.
Vector2 Heading(float angle) {
    float r = angle * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};  // ToAngle's convention: counter-clockwise from +y
}

class FishCombatTest : public MatchTest {
protected:
    FishCombatTest() {
        PreferenceStore::SetCurrent(&prefs);
        env = MakeArena(-40, 40, -30, 30, {200, 200});
        gm = MakeController(GameState::Playing);
        pools = MakePools();
        GameObject* ui = engine.CreateObject("ui");
        hud = ui->AddComponent<FakeHud>();
        audio = ui->AddComponent<StandInAudio>();
        gm->UIGame = hud;
        gm->UIRanking = hud;
        gm->PlayerPointWhenKill = hud;
        gm->Audio = audio;
    }
    // The store is a member of this fixture, so the global pointer to it must be cleared before
    // the member is destroyed, or it would dangle into the next test.
    ~FishCombatTest() override { PreferenceStore::SetCurrent(nullptr); }

    // The player's fish (it does not steer itself).
    PlayerController* Player(Vector2 at = {}, int id = 0) {
        // Id 0 makes the fish the match's own player. Any other id gives the same kind of fish
        // without handing it to the controller, which suits duels and attackers that should not
        // stand for the user.
        PlayerController* p = MakePlayer(at, Base(id));
        if (id == 0) gm->Player = p;
        return p;
    }
    // A bot (it steers itself while the match plays).
    BotController* Bot(Vector2 at, int id, const std::string& fishId = "Ryu") {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate));
        auto* bot = o->GetComponent<BotController>();
        bot->Init(Base(id, fishId), at);
        return bot;
    }
    // A fish that stays where it is and cannot hit back.
    template <typename T> T* StillTarget(T* fish) {
        // Three things hold it still: no speed, no energy, because a rush would set the speed
        // again, and a blade that is switched off. Init, Revive and Continue give the speed and
        // energy back, so a test that uses them must stop the fish again.
        fish->CurSpeed = 0;
        fish->UpdateEnergy(0);
        fish->fishRenderer->blade->gameObject().SetActive(false);
        return fish;
    }
    static Collider2D* BodyOf(FishBehavior* f) {
        return f->fishRenderer->fishBody->gameObject().GetComponent<Collider2D>();
    }
    // Heading and drawn heading at once (the blade sits where the drawn heading points).
    static void Face(FishBehavior* f, float angle) {
        // Move sets the heading, but the blade hangs on the drawn root. Writing the root's angle
        // as well puts the blade in place before any frame has run.
        f->Move(Heading(angle), angle);
        f->fishRenderer->Root->localEulerAngles.z = angle;
    }
    // Calls the blade's contact handler directly, so distance plays no part: a victim at (20, 0)
    // can be hit from the origin, and each call counts as one contact.
    static void Hit(FishBehavior* killer, FishBehavior* victim) { killer->OnWordCollider2D(*BodyOf(victim)); }
    void Seconds(double s, double fps = 60) {
        // Rounded to whole frames, 0.55 s at 60 a second being 33. These are real seconds: while
        // the world is slowed, less game time passes.
        int n = static_cast<int>(std::lround(s * fps));
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / fps);
    }
    // The sushi pieces in play (under the match controller, switched on).
    std::vector<SushiCollect*> SpilledSushi() {
        std::vector<SushiCollect*> all;
        // The false leaves out pieces that are switched off, so eaten, timed-out or cleared sushi
        // no longer counts.
        gm->gameObject().GetComponentsInChildren(all, false);
        return all;
    }
    // After the player's death: normal speed and play again, for the next case.
    void Calm() {
        gm->StoreStateDirectly(GameState::Playing);
        // Time scale and slowdown are shared by the whole process, and a player's death changes
        // them. Without this reset the next case would start in a slowed world and its frame
        // counts would be wrong.
        if (TimeManager* t = TimeManager::GetInstance(false)) t->isSlowdown = false;
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
    }
    // The closing bar in the pattern matters: without it "d0_first_kill" would also count
    // "d0_first_kill_before_first_die".
    int Events(LogCapture& log, const std::string& name) { return log.CountPart("EventName: " + name + " |"); }

    MemoryPreferenceStore prefs;
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
    FakeHud* hud = nullptr;
    StandInAudio* audio = nullptr;
};

// ---- blade hits ------------------------------------------------------------------------

TEST_F(FishCombatTest, AShieldTakesOneHitAndBreaksTheNextHitKills) {
    PlayerController* killer = Player({0, 0});
    BotController* victim = Bot({10, 0}, 101);
    // The timeout is the protection and SetShield is the look, and they are set separately. The
    // first hit must end both and leave the victim alive.
    victim->importalTimeout = 2;
    victim->fishRenderer->SetShield(true);
    struct Step {
        bool dead;
        float shield;
        int kills;
    };
    const Step steps[] = {{false, 0, 0}, {true, 0, 1}, {true, 0, 1}};  // the third hit finds it dead
    for (const Step& s : steps) {
        Hit(killer, victim);
        EXPECT_EQ(victim->isDead, s.dead);
        EXPECT_FLOAT_EQ(victim->importalTimeout, s.shield);
        EXPECT_FALSE(victim->fishRenderer->ShieldGo->activeSelf());
        EXPECT_EQ(killer->CurKill, s.kills);
    }
}

TEST_F(FishCombatTest, ABladeRestingInAShieldedBodyBreaksTheShieldOnceAndKillsOnlyOnANewContact) {
    PlayerController* killer = Player({0, 0});
    Face(killer, 270);  // blade at (1, 0)
    killer->CurSpeed = 0;
    BotController* victim = StillTarget(Bot({1.5f, 0}, 101));
    // A timeout of 100 cannot run out in half a second, so finding it at 0 proves that the contact
    // broke the shield. The victim still lives because staying in contact is not a second hit.
    victim->importalTimeout = 100;
    Seconds(0.5);  // many frames and physics steps with the blade inside the body
    EXPECT_FALSE(victim->isDead);
    EXPECT_FLOAT_EQ(victim->importalTimeout, 0);
    // Out and back in: a new contact.
    killer->TeleportFishToPos({-5, 0});
    Seconds(0.1);
    EXPECT_FALSE(victim->isDead);
    killer->TeleportFishToPos({0, 0});
    Seconds(0.1);
    EXPECT_TRUE(victim->isDead);
    EXPECT_EQ(killer->CurKill, 1);
}

TEST_F(FishCombatTest, WhatABladeHitDoes) {
    struct Case {
        const char* name;
        bool attackerIsBot, attackerDead, attackerNotInited, victimBoss, victimDead, ownBody, untagged;
        bool killed;
    };
    const Case cases[] = {
        {"a player kills a fish", false, false, false, false, false, false, false, true},
        {"a bot kills a fish", true, false, false, false, false, false, false, true},
        {"the player kills a boss", false, false, false, true, false, false, false, true},
        {"a bot never kills a boss", true, false, false, true, false, false, false, false},
        {"a dead fish hits nothing", false, true, false, false, false, false, false, false},
        {"a fish not initialised hits nothing", false, false, true, false, false, false, false, false},
        {"a dead victim is no target", false, false, false, false, true, false, false, false},
        {"its own body is no target", false, false, false, false, false, true, false, false},
        {"only bodies count", false, false, false, false, false, false, true, false},
    };
    // The id grows with each fish, so no two fish in the run share one.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishBehavior* attacker = c.attackerIsBot ? static_cast<FishBehavior*>(Bot({0, 0}, ++id)) : Player({0, 0}, ++id);
        BotController* victim = Bot({20, 0}, ++id);
        victim->Data.IsBoss = c.victimBoss;
        // Flags are set straight on the fish, without running a death, so each row changes one
        // condition and the rest of the fish stays as built.
        if (c.victimDead) victim->isDead = true;
        if (c.attackerDead) attacker->isDead = true;
        if (c.attackerNotInited) attacker->isInited = false;
        Collider2D* body = c.ownBody ? BodyOf(attacker) : BodyOf(victim);
        // The handler knows a body by the tag on its object; with another tag the same collider
        // must be ignored.
        if (c.untagged) body->gameObject().tag = "Untagged";
        attacker->OnWordCollider2D(*body);
        // A victim marked dead beforehand would look like a kill, so that row is left out here,
        // and the attacker's kill count shows that nothing was credited.
        EXPECT_EQ(!c.victimDead && victim->isDead, c.killed);
        EXPECT_EQ(attacker->CurKill, c.killed ? 1 : 0);
        engine.DestroyImmediate(&attacker->gameObject());
        engine.DestroyImmediate(&victim->gameObject());
    }
}

TEST_F(FishCombatTest, TwoFishHittingEachOtherAtOnceOnlyTheFirstKills) {
    // Each blade reaches into the other's body: A at 0 facing right, B at 1.3 facing left.
    enum class Route { Direct, Physics, Frame };
    // The same duel goes through three routes: direct calls in a known order, a single physics
    // step, and two whole frames. However the two contacts arrive, the first kill must make the
    // second one void.
    for (Route route : {Route::Direct, Route::Physics, Route::Frame}) {
        SCOPED_TRACE(static_cast<int>(route));
        Calm();
        PlayerController* a = Player({0, 0}, 11);
        PlayerController* b = Player({1.3f, 0}, 12);
        Face(a, 270);
        Face(b, 90);
        a->CurSpeed = b->CurSpeed = 0;
        if (route == Route::Direct) {
            Hit(a, b);
            Hit(b, a);  // its owner is dead by now
        } else if (route == Route::Physics) {
            world->Step(0.02f);
        } else {
            engine.Frame(1.0 / 60);
            engine.Frame(1.0 / 60);
        }
        // Which fish dies is left open, because physics may report the two contacts in either
        // order. The rule is one death and one credit.
        EXPECT_EQ(static_cast<int>(a->isDead) + static_cast<int>(b->isDead), 1) << "exactly one dies";
        EXPECT_EQ(a->CurKill + b->CurKill, 1) << "and only once";
        engine.DestroyImmediate(&a->gameObject());
        engine.DestroyImmediate(&b->gameObject());
    }
}

// ---- no tunnelling ----------------------------------------------------------------------

TEST_F(FishCombatTest, ATopSpeedPassHitsAt30FramesASecondAsAt144) {
    struct Case {
        const char* name;
        float scale;  // the attacker's size
        bool victimMoves;
    };
    // Each pass grazes the victim: the blade's circle comes within 99 % of touching the
    // body's, so they overlap along a chord much shorter than what the attacker covers in
    // a frame at 30 frames a second. The geometry is read from the fish as built, so the
    // test follows the art's layout.
    const Case cases[] = {
        {"a grazing pass", 1, false},
        {"the biggest fish's blade", 3, false},
        {"crossing a fish that swims at top speed too", 1, true},
    };
    // 22 / 30 is about 0.73 units. The overlap is far shorter: at 99 % of the touching distance R
    // the chord is 2 * sqrt(1 - 0.99 * 0.99) * R, about 0.28 R.
    const float step = kTopSpeed / 30;  // how far a fish gets in one frame at 30 a second
    for (const Case& c : cases) {
        for (double fps : {30.0, 144.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(fps)));
            Calm();
            BladeSweep& sweep = BladeSweep::Of(engine);
            PlayerController* attacker = Player({0, 0}, 11);
            // A new fish has size 1, so adding scale - 1 gives the wanted size; 3 is also the cap
            // for a fish that is no boss.
            attacker->AddScale(c.scale - 1);
            Face(attacker, 270);
            // The victim is a player's kind of fish because a bot would steer itself off the
            // planned path.
            PlayerController* victim = StillTarget(Player({0, 0}, 12));
            Face(victim, c.victimMoves ? 360.0f : 270.0f);
            // Bodies held still, blades at one size: the paths are straight lines, so
            // "grazing" means the same at any frame rate.
            for (PlayerController* f : {attacker, victim}) {
                FishBody* b = f->fishRenderer->fishBody;
                if (b->skeletonAnim) b->skeletonAnim->SetEnabled(false);
                b->PowerGloveScale = b->NormalGloveScale;
            }
            SweepCircle blade, body;
            ASSERT_TRUE(sweep.WorldCircle(*attacker->fishRenderer->BladeCollider(), blade));
            ASSERT_TRUE(sweep.WorldCircle(*BodyOf(victim), body));
            // The offsets are measured once, after size and heading are set, and then used to
            // place both fish. They hold for the whole pass because neither fish turns or changes
            // size.
            const Vector2 bladeOff = blade.centre - attacker->position().xy();  // where the blade sits on its fish
            const Vector2 bodyOff = body.centre - victim->position().xy();
            const float closest = 0.99f * (blade.radius + body.radius);
            // The blade's path is placed so that, at 30 frames a second, the frames' ends
            // fall half a frame either side of the closest point.
            const float lead = 10.5f * step;
            // The lead is 10.5 * 0.73 = 7.7 units. In the first two cases the blade is half a step
            // short of the closest point after 10 frames and half a step past it after 11.
            Vector2 attackerAt, victimAt;
            if (!c.victimMoves) {
                // The blade swims right along a line `closest` below the body's centre.
                victimAt = {0, 0};
                attackerAt = Vector2{-lead, -closest} + bodyOff - bladeOff;
            } else {
                // The victim swims up as fast: relative to the body the blade moves along
                // (1, -1), so it passes `closest` from it when the start offsets sum to
                // closest times root two.
                attackerAt = Vector2{-lead, 0} - bladeOff;
                // After both have swum a distance s, blade minus body is (s - lead, lead + closest
                // * sqrt(2) - s). The two parts add up to closest * sqrt(2) at any s, and that
                // line passes the origin at exactly `closest`.
                victimAt = Vector2{0, -lead - closest * std::sqrt(2.0f)} - bodyOff;
            }
            attacker->TeleportFishToPos(attackerAt);
            // The fish keeps its own position besides that of its object. Both are written, so the
            // pass starts from the planned point and no path from the origin is swept.
            attacker->gameObject().localPosition = Vector3(attackerAt.x, attackerAt.y, 0);
            victim->TeleportFishToPos(victimAt);
            victim->gameObject().localPosition = Vector3(victimAt.x, victimAt.y, 0);
            attacker->Rush(true);
            // This must come after Rush, which sets CurSpeed from the fish table and would replace
            // the 22.
            attacker->CurSpeed = kTopSpeed;
            if (c.victimMoves) victim->CurSpeed = kTopSpeed;
            bool endsOverlapped = false;
            // One second of frames is ample, as the closest point is reached after about 0.35 s.
            for (int i = 0; i < static_cast<int>(fps) && !victim->isDead; ++i) {
                engine.Frame(1.0 / fps);
                // Records whether the circles overlap where a frame ends. It is checked at 30
                // frames a second alone: at 144 a step is 0.15 units, and a frame may well end
                // inside the overlap.
                if (sweep.WorldCircle(*attacker->fishRenderer->BladeCollider(), blade) && sweep.WorldCircle(*BodyOf(victim), body))
                    endsOverlapped |= Vector2::Distance(blade.centre, body.centre) < blade.radius + body.radius;
            }
            EXPECT_TRUE(victim->isDead);
            EXPECT_EQ(attacker->CurKill, 1);
            if (fps == 30) EXPECT_FALSE(endsOverlapped) << "a check at the frames' ends would have missed it";
            engine.DestroyImmediate(&attacker->gameObject());
            engine.DestroyImmediate(&victim->gameObject());
        }
    }
}

TEST_F(FishCombatTest, InAHeadOnRushTheLongerBladeWinsAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        Calm();
        PlayerController* big = Player({-6, 0}, 11);
        PlayerController* small = Player({6, 0}, 12);
        // A size of 1.3 gives this fish the longer reach. The two close in at 44 units a second,
        // about 1.5 units a frame at 30, so both blades can arrive within the same frame. The kill
        // must then go to the one that touched first along the way, not to whichever fish is
        // looked at first.
        big->AddScale(0.3f);
        Face(big, 270);
        Face(small, 90);
        big->CurSpeed = small->CurSpeed = kTopSpeed;
        for (int i = 0; i < static_cast<int>(fps) && !big->isDead && !small->isDead; ++i) engine.Frame(1.0 / fps);
        EXPECT_TRUE(small->isDead);
        EXPECT_FALSE(big->isDead);
        engine.DestroyImmediate(&big->gameObject());
        engine.DestroyImmediate(&small->gameObject());
    }
}

// ---- kill credit and blade levels ----------------------------------------------------------

TEST_F(FishCombatTest, BladeLevelsRiseAtFourAndSixAndABossCountsThree) {
    struct Case {
        const char* name;
        std::vector<bool> kills;  // true: a boss
        int level, progress;
    };
    // Progress starts again at 0 with each new level. Nine kills are 4 for level 2 and 5 towards
    // the next; the tenth makes 6 and gives level 3. A boss adds 3, so a boss and one ordinary
    // kill make the 4. At level 3 progress still counts, but the level stays.
    const Case cases[] = {
        {"three kills", {false, false, false}, 1, 3},
        {"the fourth kill", {false, false, false, false}, 2, 0},
        {"five more", std::vector<bool>(9, false), 2, 5},
        {"six more", std::vector<bool>(10, false), 3, 0},
        {"level 3 stays", std::vector<bool>(15, false), 3, 5},
        {"a boss and an ordinary kill", {true, false}, 2, 0},
        {"a boss alone", {true}, 1, 3},
        {"two bosses after level 2", {false, false, false, false, true, true}, 3, 0},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerController* player = Player({0, 0});
        // The renderer's counter is read first, so that the check below covers the effects of
        // these kills alone.
        int upgrades = player->fishRenderer->bladeUpgrades();
        int levelChanges = 0, level = 1;
        for (bool boss : c.kills) {
            BotController* victim = Bot({20, 0}, ++id);
            victim->Data.IsBoss = boss;
            Hit(player, victim);
            ASSERT_TRUE(victim->isDead);
            // Counts the changes of level seen from outside; the upgrade effect must have played
            // exactly that often.
            if (player->CurBladeLevel != level) ++levelChanges;
            level = player->CurBladeLevel;
            engine.DestroyImmediate(&victim->gameObject());
        }
        EXPECT_EQ(player->CurBladeLevel, c.level);
        EXPECT_EQ(player->CurFishNeedForUpgrade, c.progress);
        EXPECT_EQ(player->fishRenderer->bladeLevel(), c.level);
        EXPECT_EQ(player->fishRenderer->gloveLevel(), c.level);
        EXPECT_EQ(player->fishRenderer->bladeUpgrades() - upgrades, levelChanges);  // with the upgrade effect
        EXPECT_EQ(player->CurKill, static_cast<int>(c.kills.size()));
        EXPECT_EQ(player->fishRenderer->shortPowerUps(), static_cast<int>(c.kills.size()));
        engine.DestroyImmediate(&player->gameObject());
    }
}

TEST_F(FishCombatTest, ThePlayersBladeUpgradeIsHeard) {
    PlayerController* player = Player();
    // The fourth kill reaches level 2, so the sound is due once, not once per kill.
    for (int i = 0; i < 4; ++i) Hit(player, Bot({20, 0}, 101 + i));
    EXPECT_EQ(player->CurBladeLevel, 2);
    EXPECT_EQ(std::count(audio->sounds().begin(), audio->sounds().end(), "bladeUpgrade"), 1);
}

TEST_F(FishCombatTest, AFishKilledWhileRushingStaysDead) {
    PlayerController* player = Player();
    // Stopping a rush puts a living fish into the Move look. The death also stops the rush, so the
    // Dead look must survive that stop, or the killed fish would be shown swimming.
    player->Rush(true);
    BotController* bot = Bot({20, 0}, 101);
    Hit(bot, player);  // the match ends at once and stops every rush
    EXPECT_FALSE(player->isRushing);
    EXPECT_EQ(player->fishRenderer->fishState(), FishState::Dead);
}

TEST_F(FishCombatTest, AnUnexpectedBladeLevelIsReportedAndKept) {
    LogCapture log;
    PlayerController* player = Player();
    // Levels run from 1 to 3. For a 7 there is no threshold to compare with: the error is logged,
    // the level stays, and the kill still adds 1 to the progress.
    player->CurBladeLevel = 7;
    player->CurFishNeedForUpgrade = 20;
    Hit(player, Bot({20, 0}, 101));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unexpect curBlade: 7"));
    EXPECT_EQ(player->CurBladeLevel, 7);
    EXPECT_EQ(player->CurFishNeedForUpgrade, 21);
}

TEST_F(FishCombatTest, KillPointsComeFromTheTableByKillCount) {
    struct Case {
        const char* name;
        std::vector<FishLevelUpPoint> table;
        std::vector<int> pointsPerKill;
    };
    // An entry holds a kill count and its points, and the first entry in table order whose count
    // is not below the current kills wins. In the sorted table kill 2 passes the 1 and takes 15
    // from the 3, and kill 7 is beyond the last entry and gives 0. In the unsorted one the 5
    // answers for kills 1 to 5, so the entry for 2 is not reached.
    const Case cases[] = {
        {"an empty table gives nothing", {}, {0, 0, 0}},
        {"the first entry at or above the count", {{1, 10}, {3, 15}, {6, 20}}, {10, 15, 15, 20, 20, 20, 0}},
        {"in table order, not sorted", {{5, 7}, {2, 3}}, {7, 7, 7, 7, 7, 0}},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config().ListFishLevelUp = c.table;
        PlayerController* player = Player();
        for (size_t k = 0; k < c.pointsPerKill.size(); ++k) {
            int before = player->Data.Point;
            BotController* victim = Bot({20, 0}, ++id);
            Hit(player, victim);
            EXPECT_EQ(player->Data.Point - before, c.pointsPerKill[k]) << "kill " << k + 1;
            // The same number must reach the score, the fish's own note of its last kill and the
            // floating text on the HUD.
            EXPECT_EQ(player->lastPointFishKilled, c.pointsPerKill[k]);
            EXPECT_EQ(hud->floatingPoint(), c.pointsPerKill[k]);
            engine.DestroyImmediate(&victim->gameObject());
        }
        engine.DestroyImmediate(&player->gameObject());
    }
}

TEST_F(FishCombatTest, APlayersKillIsCountedShownAndHeard) {
    config().ListFishLevelUp = {{1, 10}, {3, 15}};
    PlayerController* player = Player();
    BotController* nemo = Bot({5, 2}, 101, "nemo");
    BotController* boss = Bot({6, 3}, 102, "Iron");
    // The boss sits between two nemo on purpose: it goes into the ordered list of heads but not
    // into the counted map, while the two nemo share one entry with a count of 2.
    boss->Data.IsBoss = true;
    BotController* nemo2 = Bot({7, 4}, 103, "nemo");
    float scale = player->CurScale;
    for (BotController* v : {nemo, boss, nemo2}) Hit(player, v);
    EXPECT_EQ(player->listFishHeadCollected, (std::map<std::string, int>{{nemo->fishData().AssetId, 2}}));
    EXPECT_EQ(player->listHeadInOrder,
              (std::vector<std::string>{nemo->Data.BladeData->AssetId, boss->Data.BladeData->AssetId, nemo2->Data.BladeData->AssetId}));
    EXPECT_EQ(hud->kills(), 3);
    EXPECT_EQ(gm->CurrentKillStreak, 3);
    EXPECT_EQ(hud->floatings(), 3);
    EXPECT_EQ(hud->floatingAt(), (Vector2{7, 4}));
    // Kill 1 gives 10, and kills 2 and 3 both fall to the entry for 3 and give 15 each, 40 in all.
    EXPECT_EQ(player->Data.Point, 10 + 15 + 15);
    EXPECT_NEAR(player->CurScale, scale + 3 * config().ScalePerKill, 1e-5f);
    EXPECT_EQ(audio->hapticKills(), 3);
    EXPECT_EQ(std::count(audio->sounds().begin(), audio->sounds().end(), "fishHit"), 3);
    EXPECT_EQ(player->fishRenderer->slashes(), 3);
    EXPECT_EQ(player->fishRenderer->lastSlashAt(), (Vector2{7, 4}));
    EXPECT_GE(player->cameraZoomRequests(), 3);  // the camera hook was asked after every kill
}

TEST_F(FishCombatTest, KillPointsReachTheRanking) {
    PlayerController* player = Player();
    gm->AddPlayer(0, player);
    BotController* bot = Bot({20, 0}, 101);
    gm->AddPlayer(101, bot);
    // The bot has no kill behind these points, so they are written and reported by hand. With 5
    // against 0 the player starts second, and the points of its own kill must take it to the
    // front.
    bot->Data.Point = 5;
    gm->NotifyPointChanged(101, 5);
    EXPECT_EQ(gm->PlayerRanking, 2);
    Hit(player, StillTarget(Bot({30, 0}, 102)));
    EXPECT_EQ(gm->PlayerRanking, 1);
    ASSERT_FALSE(gm->sortedRanking().empty());
    EXPECT_EQ(gm->sortedRanking().front().fID, 0);
    EXPECT_EQ(gm->sortedRanking().front().fPoint, player->Data.Point);
}

TEST_F(FishCombatTest, FirstKillAndFirstDeathEventsAreLoggedOnce) {
    struct Case {
        const char* name;
        // The story runs on a single player, so the order of first kill and first death is what
        // tells the two cases apart.
        std::vector<char> story;  // 'k': the player kills, 'd': the player dies
        int firstKill, killBeforeDie, dieBeforeKill;
    };
    const Case cases[] = {
        {"a kill first", {'k', 'k', 'd', 'k', 'd'}, 1, 1, 0},
        {"a death first", {'d', 'k', 'd', 'k'}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first-time flags live in the preferences and outlast a fish. Left over from the
        // first case, they would silence the events of the second.
        prefs.DeleteAll();
        LogCapture log;
        int id = 100;
        PlayerController* player = Player();
        for (char step : c.story) {
            BotController* bot = Bot({20, 0}, ++id);
            if (step == 'k') {
                Hit(player, bot);
            } else {
                Hit(bot, player);
                // Brings the player back so that the story can go on. The 0 gives no shield; with
                // one, the next 'd' would break the shield and not kill.
                player->Revive(0);
            }
            engine.DestroyImmediate(&bot->gameObject());
        }
        EXPECT_EQ(Events(log, "d0_first_kill"), c.firstKill);
        EXPECT_EQ(Events(log, "d0_first_kill_before_first_die"), c.killBeforeDie);
        EXPECT_EQ(Events(log, "d0_first_die_before_first_kill"), c.dieBeforeKill);
        EXPECT_EQ(prefs.GetInt(PlayerPrefKeys::isFirstKill), 1);
        EXPECT_EQ(prefs.GetInt(PlayerPrefKeys::isFirstDie), 1);
        // Looks at what was flushed and not just set, since the flag has to outlive the session.
        EXPECT_NE(prefs.Flushed(PlayerPrefKeys::isFirstKill), nullptr) << "saved";
        engine.DestroyImmediate(&player->gameObject());
    }
}

// ---- death -----------------------------------------------------------------------------

TEST_F(FishCombatTest, TheKnockBackPushesTheVictimAwayFromItsKiller) {
    struct Case {
        Vector2 victim, killer, target;
    };
    // The target is the victim's place plus the step from killer to victim: (0, 0) - (2, 1) gives
    // (-2, -1), and (3, -2) + (0, 2) gives (3, 0).
    const Case cases[] = {
        {{0, 0}, {2, 1}, {-2, -1}},
        {{3, -2}, {3, -4}, {3, 0}},
        {{-5, 5}, {-5, 5}, {-5, 5}},  // a killer on the spot pushes nowhere
    };
    int id = 100;
    for (const Case& c : cases) {
        PlayerController* killer = Player(c.killer, ++id);
        BotController* victim = StillTarget(Bot(c.victim, ++id));
        Hit(killer, victim);
        EXPECT_EQ(victim->knockBackTarget(), c.target);
        // Long enough for the push to finish and short of the moment when the victim goes back to
        // its pool, so its place can still be read.
        Seconds(0.55);
        EXPECT_NEAR(victim->position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(victim->position().y, c.target.y, 1e-4f);
        EXPECT_NEAR(victim->curPosition.x, c.target.x, 1e-4f);  // a revive would go on from there
        engine.DestroyImmediate(&killer->gameObject());
        engine.DestroyImmediate(&victim->gameObject());
    }
}

TEST_F(FishCombatTest, AKillFromBehindIsToldToTheBody) {
    struct Case {
        const char* name;
        float along;    // where the killer stands on the line from the shoulder through the head
        bool fromBehind;
    };
    // 0 is the front shoulder, 1 the head point: a killer nearer the head came from
    // behind, one nearer the shoulder from the front.
    const Case cases[] = {{"past the head", 3, true},
                          {"beyond the shoulder", -2, false},
                          {"just on the head's side", 0.6f, true},
                          {"just on the shoulder's side", 0.4f, false}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* victim = StillTarget(Bot({0, 0}, ++id));
        // The head and shoulder points are read after turning the fish, because they move with the
        // drawn body.
        Face(victim, 270);
        const Vector2 shoulder = victim->fishRenderer->FrontShoulderPoint();
        const Vector2 head = victim->fishRenderer->HeadPoint();
        ASSERT_GT(Vector2::Distance(head, shoulder), 0.05f) << "the body's head and shoulder points must differ";
        // 0.5 is the middle between shoulder and head, so 0.6 and 0.4 test the two sides of the
        // switch and 3 and -2 the far ends. If the two points were the same, `along` would change
        // nothing, hence the check above.
        PlayerController* killer = Player(shoulder + (head - shoulder) * c.along, ++id);
        Hit(killer, victim);
        EXPECT_EQ(victim->fishRenderer->killedFromBehind(), c.fromBehind);
        EXPECT_TRUE(victim->fishRenderer->bladeDropped());
        EXPECT_EQ(victim->fishRenderer->fishState(), FishState::Dead);
        EXPECT_FALSE(victim->isInited);
        engine.DestroyImmediate(&killer->gameObject());
        engine.DestroyImmediate(&victim->gameObject());
    }
}

TEST_F(FishCombatTest, ADeadFishSpillsSushiInEverySectorAndGoesBackToThePool) {
    struct Case {
        bool boss;
        int kills, pieces;
    };
    // The number of pieces follows the kills within limits: 5 to 10 for an ordinary fish and 10 to
    // 12 for a boss. So 3 kills still give 5, 7 give 7, and 20 give 10, or 12 for a boss.
    const Case cases[] = {{false, 0, 5},  {false, 3, 5},  {false, 5, 5},  {false, 7, 7},  {false, 10, 10},
                          {false, 20, 10}, {true, 0, 10}, {true, 11, 11}, {true, 20, 12}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kills) + (c.boss ? " boss" : ""));
        BotController* victim = StillTarget(Bot({10, 5}, ++id));
        victim->Data.IsBoss = c.boss;
        victim->CurKill = c.kills;
        EXPECT_EQ(victim->SpillPieces(), c.pieces);
        // Without a killer there is no knock-back, so the pieces can be measured from (10, 5).
        victim->Killed(nullptr, false);
        EXPECT_EQ(victim->spilledPieces(), 1) << "the first piece at once";
        Seconds(0.6);  // 0.5 s spread over the pieces (each wait ends on a frame)
        EXPECT_EQ(victim->spilledPieces(), c.pieces);
        EXPECT_TRUE(victim->gameObject().activeSelf()) << "the return waits 0.3 s more";
        Seconds(0.5);
        EXPECT_FALSE(victim->gameObject().activeSelf());
        Seconds(0.6);  // every drift is over
        std::vector<SushiCollect*> pieces = SpilledSushi();
        ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
        // Whole degrees: 7 pieces get sectors of 51, which end at 357, and 11 get 32, which end at
        // 352. The last few degrees stay empty, and the angle check below holds the pieces to
        // that.
        int sector = 360 / c.pieces;
        std::set<int> sectors;
        for (SushiCollect* s : pieces) {
            EXPECT_TRUE(s->CanCatch());
            EXPECT_EQ(s->EnergyValue, config().EnergyShushiValue);
            Vector2 d = s->gameObject().localPosition.xy() - Vector2{10, 5};
            float length = d.Magnitude();
            EXPECT_GE(length, 2 - 1e-3f);
            EXPECT_LE(length, 4 + 1e-3f);
            float angle = std::atan2(d.y, d.x) / kDeg2Rad;
            if (angle < 0) angle += 360;
            int k = static_cast<int>(angle / static_cast<float>(sector));
            EXPECT_LE(angle, static_cast<float>(sector * c.pieces) + 1e-2f);
            // A piece on the very edge of the last sector could round up to one sector too many,
            // so the index is held at the last one.
            sectors.insert(std::min(k, c.pieces - 1));
        }
        EXPECT_EQ(static_cast<int>(sectors.size()), c.pieces) << "one piece per sector";
        // SpilledSushi sees all the pieces in play, so this case's pieces must go before the next
        // one counts.
        gm->ClearAll();
    }
}

// A renderer that only carries a sorting order.
class OrderOnly : public Renderer {
public:
    // Nothing is drawn or measured here; the tests read sortingOrder alone.
    bool GetWorldBounds(Rect&) const override { return false; }
    void Draw(RenderContext&) override {}
};

TEST_F(FishCombatTest, UneatenSushiVanishesAfterTenRealSecondsAndOnlyThePlayersSpillIsDrawnOnTop) {
    for (std::string_view name : {"fishMeat1", "fishMeat2", "fishMeat3"})
        for (GameObject* copy : PoolManager::GetPoolByName(name)->pooledObjects) {
            // Each pooled piece starts with a known order of 6, so the order after a spill tells
            // whether it was lifted. The second case also needs the pieces to hold no order left
            // over from a spill.
            auto* order = copy->AddComponent<OrderOnly>();
            order->sortingOrder = 6;
            copy->GetComponent<SushiCollect>()->spriteRenderer = order;
        }
    struct Case {
        bool player;
        int order;
    };
    for (Case c : {Case{false, 6}, Case{true, SushiCollect::kOnTopOrder}}) {
        SCOPED_TRACE(c.player ? "the player" : "a bot");
        Calm();
        FishBehavior* victim = c.player ? static_cast<FishBehavior*>(Player({0, 0})) : StillTarget(Bot({0, 0}, 102));
        BotController* bot = StillTarget(Bot({20, 0}, 101));
        Hit(bot, victim);
        // The player's death slows the world: its spill takes longer in real time.
        Seconds(2);
        std::vector<SushiCollect*> pieces = SpilledSushi();
        ASSERT_EQ(pieces.size(), 5u);
        for (SushiCollect* s : pieces) EXPECT_EQ(s->spriteRenderer->sortingOrder, c.order);
        // This makes 9.5 s since the hit, and all five pieces must still lie there. The next 2.5 s
        // make 12, which covers pieces that were spilled a little later than the first.
        Seconds(7.5);
        EXPECT_EQ(SpilledSushi().size(), 5u);
        Seconds(2.5);
        EXPECT_TRUE(SpilledSushi().empty()) << "ten seconds of real time, slowed world or not";
        engine.DestroyImmediate(&bot->gameObject());
        engine.DestroyImmediate(&victim->gameObject());
    }
}

TEST_F(FishCombatTest, ThePlayersDeathIsStaged) {
    LogCapture log;
    int ended = 0;
    // Added before the hit, so that an early booking would be noticed: the hit starts the end
    // flow, but the callback must not have run yet.
    gm->AddOnMatchEnded([&](const MatchResult&) { ++ended; });
    PlayerController* player = Player({0, 0});
    BotController* killer = Bot({3, 0}, 101);
    Hit(killer, player);
    EXPECT_TRUE(player->isDead);
    ASSERT_NE(player->CloneFishBeforeKilled, nullptr);
    EXPECT_EQ(player->CloneFishBeforeKilled->localPosition, PlayerController::kClonePosition);
    // The search includes switched-off children. With no collider anywhere in it, the clone can be
    // neither hit nor found by physics.
    EXPECT_EQ(player->CloneFishBeforeKilled->GetComponentInChildren<Collider2D>(true), nullptr) << "a look, not a fish";
    for (const char* s : {"fishDie", "fishSlash", "fishHit"})
        EXPECT_NE(std::find(audio->sounds().begin(), audio->sounds().end(), s), audio->sounds().end()) << s;
    EXPECT_GE(audio->stops(), 1);
    EXPECT_EQ(audio->hapticDeaths(), 1);
    EXPECT_TRUE(player->fishRenderer->onTop());
    EXPECT_TRUE(killer->fishRenderer->onTop());
    EXPECT_NEAR(Time::timeScale(), PlayerController::kDeathSlowdownFactor, 1e-6f);
    EXPECT_TRUE(TimeManager::Instance()->isSlowdown);
    // The end flow starts; the booking waits for the death animation.
    EXPECT_TRUE(gm->inEndFlow());
    EXPECT_FALSE(gm->matchEnded());
    EXPECT_TRUE(gm->result().dead);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(log.Contains("wait for revive from skill"));
    // The spill ends by hiding the player's fish, never by pooling it.
    Seconds(6);
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(player->CurScale, 1);
}

TEST_F(FishCombatTest, TheResultCountsTheDeathsAtTheHandsOfABoss) {
    const struct {
        bool boss;
        int counted;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        PlayerController* player = Player({0, 0});
        BotController* killer = Bot({3, 0}, 101);
        killer->Data.IsBoss = c.boss;
        // The result is kept by the controller across both cases, so the difference is checked and
        // not the total.
        const int before = gm->result().killedByBoss;
        Hit(killer, player);
        ASSERT_TRUE(player->isDead);
        EXPECT_EQ(gm->result().killedByBoss - before, c.counted);
        engine.DestroyImmediate(&player->gameObject());
        engine.DestroyImmediate(&killer->gameObject());
    }
}

// A fish whose death waits for the revive-once skill (a stand-in for the skills).
class RevivingPlayer : public PlayerController {
public:
    void CheckPassiveSkillWhenDie() override {
        // The first death is held back and schedules the revive. The counter goes up at the same
        // time, so a second death finds it at 1 and takes the normal course.
        isActiveBlockDead = countReviveFromPassive == 0;
        if (isActiveBlockDead) {
            ++countReviveFromPassive;
            ScheduleReviveFromSkill();
        }
    }
    // Counts and then does the real work, which lets the tests tell the skill's revive from a
    // plain call to Revive.
    void ReviveAndResetCurrentBladeProgress() override {
        ++revives;
        PlayerController::ReviveAndResetCurrentBladeProgress();
    }
    int revives = 0;
};

class RevivingCombatTest : public FishCombatTest {
protected:
    RevivingPlayer* Reviving() {
        GameObject* o = engine.CreateObject("reviving");
        // The object stays off while its parts are exchanged, so the swap is complete before the
        // fish goes into play.
        o->SetActive(false);
        MatchTemplates::BuildFish(*o, true);
        // The player's tree with the reviving fish in place of the template's.
        engine.Destroy(o->GetComponent<PlayerController>());
        // Destroy leaves the component in place until destroys are processed. Doing that at once
        // means the tree does not hold two controllers when the new one is added.
        engine.ProcessDestroys();
        auto* p = o->AddComponent<RevivingPlayer>();
        o->SetActive(true);
        p->Init(Base(0), {0, 0});
        gm->Player = p;
        return p;
    }
};

TEST_F(RevivingCombatTest, ADeathThatWaitsForTheSkillRevivesThreeSecondsLater) {
    LogCapture log;
    RevivingPlayer* player = Reviving();
    player->CurBladeLevel = 2;
    player->CurFishNeedForUpgrade = 5;
    BotController* bot = StillTarget(Bot({20, 0}, 101));
    Hit(bot, player);
    EXPECT_TRUE(log.Contains("wait for revive from skill"));
    EXPECT_FALSE(gm->matchEnded());
    // Game time runs slowed at first; wait for three seconds of it.
    engine.RunGameSeconds(2.9);
    EXPECT_EQ(player->revives, 0);
    engine.RunGameSeconds(0.2);
    EXPECT_EQ(player->revives, 1);
    EXPECT_FALSE(player->isDead);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(player->CurBladeLevel, 2);
    // This revive keeps the blade level but takes the progress towards the next one, here from 5
    // to 0.
    EXPECT_EQ(player->CurFishNeedForUpgrade, 0);
    EXPECT_EQ(gm->CurState(), GameState::Playing);
}

// ---- the delayed actions of a death never touch a later life --------------------------------

TEST_F(RevivingCombatTest, ASkillReviveDueAfterAnotherReviveDoesNothing) {
    RevivingPlayer* player = Reviving();
    player->CurFishNeedForUpgrade = 3;
    BotController* bot = StillTarget(Bot({20, 0}, 101));
    Hit(bot, player);
    engine.RunGameSeconds(1);
    player->Revive(2);  // the rewarded video came first
    // The progress is set to 3 as a marker: the skill's revive would reset it to 0. One second
    // before and three after make 4 s, well past the time when that revive was due.
    player->CurFishNeedForUpgrade = 3;
    engine.RunGameSeconds(3);
    EXPECT_EQ(player->revives, 0);
    EXPECT_EQ(player->CurFishNeedForUpgrade, 3);
    EXPECT_FALSE(player->isDead);
}

TEST_F(FishCombatTest, TheReturnToThePoolLeavesAFishThatWasReusedMeanwhileAlone) {
    // The ways in which a fish can be alive again before its old death has finished. The delayed
    // return must notice all of them and act just when nothing has happened.
    enum class Meanwhile { Nothing, ReusedByInit, Revived, Continued };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool parked;
    };
    const Case cases[] = {
        {"nothing happens: it goes back", Meanwhile::Nothing, true},
        {"taken again for a new bot", Meanwhile::ReusedByInit, false},
        {"revived", Meanwhile::Revived, false},
        {"continued with another body", Meanwhile::Continued, false},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* victim = StillTarget(Bot({10, 0}, ++id));
        // A size of 1.5 is a marker, as a return resets the size to 1. A return that wrongly ran
        // could then be seen on the fish even if it were switched on again.
        victim->AddScale(0.5f);
        victim->Killed(nullptr, false);
        Seconds(0.55);  // the spill is out; the return is 0.3 s away
        ASSERT_TRUE(victim->gameObject().activeSelf());
        switch (c.meanwhile) {
            case Meanwhile::Nothing: break;
            case Meanwhile::ReusedByInit: victim->Init(Base(++id, "nemo"), {-10, 0}); break;
            case Meanwhile::Revived: victim->Revive(0); break;
            case Meanwhile::Continued: victim->Continue(*tables().GetFishById("nemo")); break;
        }
        // Init, Revive and Continue all give the fish its swimming speed again, so it is stopped
        // once more before the wait.
        victim->CurSpeed = 0;
        // 0.55 + 0.5 = 1.05 s, well past the return due at about 0.8 s.
        Seconds(0.5);
        EXPECT_EQ(!victim->gameObject().activeSelf(), c.parked);
        if (!c.parked) {
            EXPECT_TRUE(victim->isInited);
            EXPECT_FALSE(victim->isDead);
            EXPECT_GT(victim->gameObject().localScale.x, 1.0f - 1e-6f);
            // Init sets the size back to 1 by itself, so the size proves nothing for a fish taken
            // again as a new bot.
            if (c.meanwhile != Meanwhile::ReusedByInit) EXPECT_GE(victim->CurScale, 1.5f) << "not reset by a return";
        }
        engine.DestroyImmediate(&victim->gameObject());
        gm->ClearAll();
    }
}

TEST_F(FishCombatTest, AReviveDuringTheSpillEndsTheOldDeathsSpill) {
    BotController* victim = StillTarget(Bot({10, 0}, 101));
    // Ten kills give ten pieces over 0.5 s, one about every 0.05 s, so after 0.2 s some are out
    // and some are still to come.
    victim->CurKill = 10;
    victim->Killed(nullptr, false);
    Seconds(0.2);
    int spilled = victim->spilledPieces();
    EXPECT_LT(spilled, 10);
    victim->Revive(0);
    Seconds(1);
    // The old spill had time to finish twice over, so an unchanged count shows that the revive
    // cancelled the rest.
    EXPECT_EQ(victim->spilledPieces(), spilled);
    EXPECT_TRUE(victim->gameObject().activeSelf());
}

TEST_F(FishCombatTest, ASushiTimerLeavesAPieceThatWasSpilledAgainAlone) {
    SushiCollect* piece = MakePickup({0, 0}, 2)->GetComponent<SushiCollect>();
    piece->gameObject().SetParent(&gm->gameObject());
    piece->InitWithDriftDelay(7, {0, 0}, 1, 0, 90, 2, 4);
    piece->DisableAfter(10);
    Seconds(5);
    // Spilled again by another death without going through the pool.
    piece->InitWithDriftDelay(7, {5, 5}, 1, 0, 90, 2, 4);
    piece->DisableAfter(10);
    // 10.5 s in all: the first timer, due at 10 s, has passed, and the second is due at 15 s. The
    // last wait reaches 15.5 s, when the piece must go.
    Seconds(5.5);
    EXPECT_TRUE(piece->gameObject().activeSelf()) << "the first spill's timer is not this one's";
    EXPECT_TRUE(piece->CanCatch());
    Seconds(5);
    EXPECT_FALSE(piece->gameObject().activeSelf());
}

TEST_F(FishCombatTest, APieceClearedAwayWhileDriftingStaysOutOfPlay) {
    SushiCollect* piece = MakePickup({0, 0}, 3)->GetComponent<SushiCollect>();
    // ClearAll takes away the pieces under the controller, so the piece has to hang there first.
    piece->gameObject().SetParent(&gm->gameObject());
    piece->InitWithDriftDelay(7, {0, 0}, 1, 0, 90, 2, 4);
    Seconds(0.5);
    gm->ClearAll();
    // The drift lasts 1 s and was cut at 0.5 s. By 1.5 s its end has passed, and it must not make
    // the cleared piece catchable again.
    Seconds(1);
    EXPECT_FALSE(piece->CanCatch()) << "the drift's end belongs to the placement that was cleared";
}

// ---- revive, continue, head start ----------------------------------------------------------

TEST_F(FishCombatTest, ReviveBringsAFishBackWithItsProgressAndAShield) {
    PlayerController* player = Player({2, 3});
    // Kills, level, size and points are set to values a new life would not have, so keeping them
    // can be told apart from starting afresh with Init.
    player->CurKill = 4;
    player->CurBladeLevel = 2;
    player->AddScale(0.4f);
    player->Data.Point = 55;
    BotController* bot = StillTarget(Bot({20, 0}, 101));
    Hit(bot, player);
    Seconds(4);  // the slowed world's spill
    EXPECT_FALSE(player->gameObject().activeSelf());
    // The fish was hidden at the end of its spill, so Revive must switch it on again as well as
    // reset its state. The 2 is the length of the shield in seconds.
    player->Revive(2);
    EXPECT_FALSE(player->isDead);
    EXPECT_TRUE(player->isInited);
    EXPECT_FALSE(player->isRushing);
    EXPECT_FLOAT_EQ(player->importalTimeout, 2);
    EXPECT_FLOAT_EQ(player->CurEnergy, static_cast<float>(player->MaxEnergy()));
    EXPECT_FLOAT_EQ(player->CurSpeed, player->SwimSpeed());
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(player->fishRenderer->ShieldGo->activeSelf());
    EXPECT_FALSE(player->fishRenderer->bladeDropped());
    EXPECT_EQ(player->fishRenderer->fishState(), FishState::Move);
    EXPECT_EQ(player->CurKill, 4);
    EXPECT_EQ(player->CurBladeLevel, 2);
    EXPECT_NEAR(player->CurScale, 1.4f, 1e-5f);
    EXPECT_EQ(player->Data.Point, 55);
    // The shield takes the next hit.
    Hit(bot, player);
    EXPECT_FALSE(player->isDead);
    EXPECT_FLOAT_EQ(player->importalTimeout, 0);
}

TEST_F(FishCombatTest, ContinueKeepsPlaceKillsSizePointsAndBlade) {
    PlayerController* player = Player({4, -3});
    // Five kills reach level 2 with 1 left over, so level and progress both hold something to
    // lose.
    for (int i = 0; i < 5; ++i) Hit(player, Bot({20, 0}, 101 + i));
    // Shield, rush and clone are set because Continue has to clear them, in contrast to the values
    // saved below, which it must keep.
    player->importalTimeout = 3;
    player->isRushing = true;
    player->CloneFish();
    ASSERT_NE(player->CloneFishBeforeKilled, nullptr);
    struct Kept {
        Vector2 at;
        int kills, points, level, progress;
        float scale;
    } before{player->curPosition, player->CurKill, player->Data.Point, player->CurBladeLevel, player->CurFishNeedForUpgrade,
             player->CurScale};
    const FishData nemo = *tables().GetFishById("nemo");
    player->Continue(nemo);
    EXPECT_EQ(player->curPosition, before.at);
    EXPECT_EQ(player->CurKill, before.kills);
    EXPECT_EQ(player->Data.Point, before.points);
    EXPECT_EQ(player->CurBladeLevel, before.level);
    EXPECT_EQ(player->CurBladeLevel, 2);
    EXPECT_EQ(player->CurFishNeedForUpgrade, before.progress);
    EXPECT_FLOAT_EQ(player->CurScale, before.scale);
    EXPECT_EQ(player->fishData().Id, "nemo");
    EXPECT_FLOAT_EQ(player->CurSpeed, player->SwimSpeed());
    EXPECT_FLOAT_EQ(player->CurEnergy, static_cast<float>(nemo.MaxEnergy));
    EXPECT_FLOAT_EQ(player->importalTimeout, 0);
    EXPECT_FALSE(player->isRushing);
    EXPECT_EQ(player->CloneFishBeforeKilled, nullptr);
    // A dead fish continued lives again.
    Hit(Bot({20, 0}, 120), player);
    player->Continue(nemo);
    EXPECT_FALSE(player->isDead);
    EXPECT_TRUE(player->isInited);
}

TEST_F(FishCombatTest, AHeadStartRaisesTheBladeAtMostOneLevel) {
    struct Case {
        int level, progress, heads;
        int wantLevel, wantProgress;
    };
    // Heads are added to the progress, and if the sum reaches the threshold of 4 or 6 the level
    // rises once and the remainder of the division stays. At level 1, 10 heads give level 2 with
    // 10 mod 4 = 2, not level 3; at level 2, 14 give 14 mod 6 = 2. At level 3 the heads are just
    // added.
    const Case cases[] = {
        {1, 0, 0, 1, 0},  {1, 0, 3, 1, 3},  {1, 0, 4, 2, 0},  {1, 0, 10, 2, 2}, {1, 3, 1, 2, 0},
        {2, 0, 5, 2, 5},  {2, 0, 6, 3, 0},  {2, 0, 14, 3, 2}, {3, 0, 5, 3, 5},  {1, 0, 25, 2, 1},
    };
    config().ListFishLevelUp = {{1, 10}, {3, 15}, {6, 20}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.progress) + " + " + std::to_string(c.heads));
        BotController* bot = Bot({0, 0}, ++id);
        bot->CurBladeLevel = c.level;
        bot->CurFishNeedForUpgrade = c.progress;
        int upgrades = bot->fishRenderer->bladeUpgrades();
        bot->AddFishHeadByGenerate(c.heads);
        EXPECT_EQ(bot->CurBladeLevel, c.wantLevel);
        EXPECT_EQ(bot->CurFishNeedForUpgrade, c.wantProgress);
        EXPECT_EQ(bot->CurKill, c.heads);
        // Three heads give the 15 points of kill 3, not 10 + 15 + 15 as three real kills would.
        EXPECT_EQ(bot->Data.Point, config().GetFishPoint(c.heads)) << "points once, for the last count";
        // The test writes CurBladeLevel without telling the renderer, which therefore still shows
        // 1 unless the head start itself raised the level.
        EXPECT_EQ(bot->fishRenderer->bladeLevel(), c.wantLevel == c.level ? 1 : c.wantLevel);
        EXPECT_EQ(bot->fishRenderer->bladeUpgrades(), upgrades) << "no upgrade effect";
        engine.DestroyImmediate(&bot->gameObject());
    }
}

// ---- bots fight ----------------------------------------------------------------------------

TEST_F(FishCombatTest, AKilledBotLeavesTheRankingAndTheArenaIsToppedUp) {
    GameConfigManager::Instance()->BotLevelConfig.RandomBotAppear(0, engine.random());
    GameConfigManager::Instance()->BotNameConfig.RandomNewBotName("us", engine.random());
    GameObject* o = engine.CreateObject("bots");
    auto* manager = o->AddComponent<BotManager>();
    manager->maxBotOverride = 2;
    manager->InitBotWithRandomStar(2);
    ASSERT_EQ(manager->botList.size(), 2u);
    EXPECT_EQ(gm->PlayerList.size(), 2u);
    BotController* a = manager->botList[0].second;
    BotController* b = StillTarget(manager->botList[1].second);
    // Kept aside because the same object gets a new id when it is used again, and the checks below
    // must look for the old one.
    int deadId = b->Data.Id;
    Hit(a, b);
    EXPECT_TRUE(b->isDead);
    EXPECT_EQ(manager->botDeaths(), 1);
    EXPECT_EQ(manager->CurBot, 1);
    EXPECT_EQ(gm->FindPlayer(deadId), nullptr);
    for (const FishPoint& p : gm->sortedRanking()) EXPECT_NE(p.fID, deadId);
    EXPECT_EQ(a->CurKill, 1);
    // Enough for the spill of 0.5 s and the 0.3 s after it, so the dead bot is back and ready for
    // use.
    Seconds(1);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "its death is over";
    // The refill comes after the spawn interval; the extra 0.1 s leaves room for frame steps.
    // Taking the parked bot again must give it a new id, or the ranking could mix up its two
    // lives.
    Seconds(static_cast<double>(config().SpawnBotInterval) + 0.1);
    EXPECT_EQ(manager->botList.size(), 2u);
    EXPECT_EQ(manager->CurBot, 2);
    EXPECT_TRUE(b->gameObject().activeSelf()) << "the waiting bot was used again";
    EXPECT_TRUE(b->isInited);
    EXPECT_NE(b->Data.Id, deadId);
    EXPECT_EQ(gm->PlayerList.size(), 2u);
    manager->ReturnAll();
}

TEST_F(FishCombatTest, ABotStopsRushingAfterItsKill) {
    BotController* bot = Bot({0, 0}, 101);
    bot->Rush(true);
    // Makes sure that the rush really began, so that the check below is about the kill and not
    // about a rush that was refused.
    ASSERT_TRUE(bot->isRushing);
    Hit(bot, StillTarget(Bot({20, 0}, 102)));
    EXPECT_FALSE(bot->isRushing);
}

}  // namespace
}  // namespace reef::test

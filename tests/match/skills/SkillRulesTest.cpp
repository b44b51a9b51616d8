// The passive skills: one table per family of rules (start of life, per kill, per
// sushi, per energy pick-up, at death, every rush frame), played with the game's own
// default tunables, and the revive by skill against the match's state.
#include "SkillTestSupport.h"

namespace reef::test {

// ---- start of a life ---------------------------------------------------------------------

TEST_F(SkillTest, StartOfLifeRules) {
    // One row is a skill list and the state a fish must be in right after its birth: seconds of
    // shield, its scale and lower scale limit, the factor on what rushing costs, and the starting
    // upgrade count.
    struct Case {
        const char* name;
        std::vector<SkillEnum> skills;
        float shield, scale, minScale, energyCost;
        int upgrade;
    };
    using S = SkillEnum;
    // The shields do not add up: 6 and 5 seconds together give 6, not 11, whichever is listed
    // first. The head start does add up, so the same skill listed twice gives 3 + 3 = 6.
    const Case cases[] = {
        {"the long shield lasts six seconds", {S::Immortal10s}, 6, 1, 1, 1, 0},
        {"and the start shield gives way to it", {S::Immortal10s, S::FirstPlayImmortal5s}, 6, 1, 1, 1, 0},
        {"in either order", {S::FirstPlayImmortal5s, S::Immortal10s}, 6, 1, 1, 1, 0},
        {"the start shield alone", {S::FirstPlayImmortal5s}, 5, 1, 1, 1, 0},
        {"a head start of three", {S::StartWith3Horn}, 0, 1, 1, 1, 3},
        {"listed twice, it runs twice", {S::StartWith3Horn, S::StartWith3Horn}, 0, 1, 1, 1, 6},
        {"rushing costs nothing", {S::NoStaminaComsume}, 0, 1, 1, 0, 0},
        {"bigger from the start", {S::ExpandAtBegin}, 0, 1.3f, 1, 1, 0},
        {"a clone is small", {S::FishClonePassive}, 0, 0.75f, 0.75f, 1, 0},
        {"a skill of another family does nothing here", {S::RushSpawnDart, S::ReviveOncePerGame}, 0, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start rules have run by the time Bot() returns. No frame passes before the checks,
        // so the shield timer still holds its full value and can be compared exactly.
        BotController* f = Bot(c.skills, {0, 0}, 200);
        EXPECT_FLOAT_EQ(f->importalTimeout, c.shield);
        EXPECT_EQ(f->fishRenderer->ShieldGo->activeSelf(), c.shield > 0);
        EXPECT_FLOAT_EQ(f->CurScale, c.scale);
        EXPECT_FLOAT_EQ(f->minScale, c.minScale);
        EXPECT_FLOAT_EQ(f->ShownScale(), c.scale);
        // The scale must have reached the transform already, without waiting for a frame to apply
        // it.
        EXPECT_FLOAT_EQ(f->gameObject().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(f->percentEnegryComsume, c.energyCost);
        EXPECT_EQ(f->CurFishNeedForUpgrade, c.upgrade);
        engine.DestroyImmediate(&f->gameObject());
    }
}

TEST_F(SkillTest, TheShieldRunsOutAndIsHidden) {
    PlayerController* p = Player({SkillEnum::Immortal10s});
    // At 60 frames a second this is 354 frames, and the next step adds 12, so the two checks stand
    // on either side of the 360 frames that six seconds take.
    Seconds(5.9);
    EXPECT_TRUE(p->fishRenderer->ShieldGo->activeSelf());
    EXPECT_FALSE(p->CanCatch());
    Seconds(0.2);
    EXPECT_FALSE(p->fishRenderer->ShieldGo->activeSelf());
    EXPECT_TRUE(p->CanCatch());
}

// ---- per kill ------------------------------------------------------------------------------

TEST_F(SkillTest, PerKillRules) {
    struct Case {
        const char* name;
        SkillEnum skill;
        int kills;
        bool bossVictims;
        float shield, scale, plusScale;
        int forwardDarts;
    };
    using S = SkillEnum;
    // Taken from a fresh default config, which is also what the fixture installs, so the expected
    // sizes follow the default when it is retuned.
    const float k = GamePlayConfig{}.ScalePerKill;
    // Ordinary growth of k a kill is part of the expected scale, and a skill's effect comes on
    // top: the fifth kill gives 1 + 5k + 0.07. The reset on the twentieth wipes that kill's own
    // growth too, leaving exactly 1. The temporary swell is kept apart in plusScale and does not
    // touch CurScale.
    const Case cases[] = {
        {"two seconds of shield after a kill", S::Gain4sShieldPerKill, 1, false, 2, 1 + k, 0, 0},
        {"no shield before the third kill", S::GainShieldAfterKillEnemies, 2, false, 0, 1 + 2 * k, 0, 0},
        {"four seconds on the third", S::GainShieldAfterKillEnemies, 3, false, 4, 1 + 3 * k, 0, 0},
        {"six seconds on the fifth", S::GainShieldAfterKillEnemies_2, 5, false, 6, 1 + 5 * k, 0, 0},
        {"a boss kill shields", S::GainShieldAfterKillBoss, 1, true, 6, 1 + k, 0, 0},
        {"an ordinary kill does not", S::GainShieldAfterKillBoss, 1, false, 0, 1 + k, 0, 0},
        {"bigger after five kills", S::GainSizeAfterKillEnemies, 5, false, 0, 1 + 5 * k + 0.07f, 0, 0},
        {"not after four", S::GainSizeAfterKillEnemies, 4, false, 0, 1 + 4 * k, 0, 0},
        {"back to size one on the twentieth", S::ResetSizeAfterKillEnemies, 20, false, 0, 1, 0, 0},
        {"swells for a while after a kill", S::ExpandPerKill, 1, false, 0, 1 + k, 1.3f, 0},
        {"a dart flies from a kill", S::FireDartPerKill, 1, false, 0, 1 + k, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* killer = Bot({c.skill}, {0, 0}, 200);
        killer->Move({1, 0});
        // The threshold rows count from here, so the third pass of the loop is the third kill.
        killer->NumberKillToActiveSkill = 0;
        // No frame runs between the kills, so a shield won on the last one is read at its full
        // length.
        for (int i = 0; i < c.kills; ++i) {
            BotController* victim = Victim(300 + i, c.bossVictims);
            killer->UpdateKill(*victim);
            engine.DestroyImmediate(&victim->gameObject());
        }
        EXPECT_FLOAT_EQ(killer->importalTimeout, c.shield);
        // The scale is built up by repeated float additions, so it is compared with a tolerance
        // and not exactly.
        EXPECT_NEAR(killer->CurScale, c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(killer->plusScale, c.plusScale);
        EXPECT_EQ(Count<FishDartForward>(), c.forwardDarts);
        // Count() sees whatever is live under the match, so a dart left flying would be counted
        // again by the next row. Live() hands out a separate list, which stays valid while the
        // darts go back.
        for (FishDartForward* d : Live<FishDartForward>()) d->ReturnToPool();
        engine.DestroyImmediate(&killer->gameObject());
    }
}

TEST_F(SkillTest, TheSwellOfAKillLastsThreeSeconds) {
    PlayerController* p = Player({SkillEnum::ExpandPerKill});
    BotController* victim = Victim(300);
    p->UpdateKill(*victim);
    // The shown size is the lasting scale plus the swell: 1 + k from the kill and 1.3 on top.
    EXPECT_NEAR(p->gameObject().localScale.x, 1 + GamePlayConfig{}.ScalePerKill + 1.3f, 1e-5f);
    // 186 frames, just past the 180 of three seconds. Only the swell goes; the growth from the
    // kill stays.
    Seconds(3.1);
    EXPECT_FLOAT_EQ(p->plusScale, 0);
    EXPECT_NEAR(p->gameObject().localScale.x, 1 + GamePlayConfig{}.ScalePerKill, 1e-5f);
}

// ---- per sushi and per energy pick-up ----------------------------------------------------

TEST_F(SkillTest, PerSushiAndPerPickupRules) {
    struct Case {
        const char* name;
        SkillEnum skill;
        int sushi, pellets;
        float plusSpeed, scale;
    };
    using S = SkillEnum;
    // The sushi bonus is a share of the fish's own move speed, 15 % for six sushi and twice that
    // for twelve, while the pick-up bonus is a flat 0.1. The id must match the fish that
    // WithSkills uses by default.
    const float move = tables().GetFishById("Ryu")->MoveSpeed;
    const float sushiScale = GamePlayConfig{}.ScalePerSushi;
    const Case cases[] = {
        {"five sushi are not enough", S::GainSpeedAfterEatSushi, 5, 0, 0, 1 + 5 * sushiScale},
        {"the sixth speeds up", S::GainSpeedAfterEatSushi, 6, 0, move * 0.15f, 1 + 6 * sushiScale},
        {"and the twelfth again", S::GainSpeedAfterEatSushi, 12, 0, 2 * move * 0.15f, 1 + 12 * sushiScale},
        {"fourteen pick-ups are not enough", S::GainSpeedAfterEatAlgaes, 0, 14, 0, 1},
        {"the fifteenth adds a tenth", S::GainSpeedAfterEatAlgaes, 0, 15, 0.1f, 1},
        {"the fifteenth adds size", S::GainSizeAfterEatAlgaes, 0, 15, 0, 1.05f},
        {"pick-ups do not count for sushi", S::GainSpeedAfterEatSushi, 0, 30, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* f = Bot({c.skill}, {0, 0}, 200);
        // Both counters start at zero, so the sixth sushi and the fifteenth pick-up are exactly
        // the ones that trigger.
        f->SushiToActiveSkill = f->AlgaeToActiveSkill = 0;
        // The collecting methods are called directly, with no item in the scene. A sushi makes the
        // fish grow by itself, a pick-up does not: fourteen of them leave the scale at 1.
        for (int i = 0; i < c.sushi; ++i) f->CollectShushi();
        for (int i = 0; i < c.pellets; ++i) f->CollectAlgae();
        EXPECT_NEAR(f->plusSpeed, c.plusSpeed, 1e-5f);
        EXPECT_NEAR(f->CurScale, c.scale, 1e-5f);
        engine.DestroyImmediate(&f->gameObject());
    }
}

TEST_F(SkillTest, EnergySkillsChangeWhatAPickupIsWorth) {
    struct Case {
        SkillEnum skill;
        int look;  // 0: an energy pellet, else sushi
        float gain;
    };
    // The rows cross over to show that a skill leaves the other kind of item alone: without help a
    // pellet is worth 3 and a sushi 7, so the skills make them 9 and 2 * 7 = 14.
    const Case cases[] = {
        {SkillEnum::Energy9PointsAddittional, 0, 9},
        {SkillEnum::Energy9PointsAddittional, 1, 7},
        {SkillEnum::EncreaseDoubleEnergyGetShushi, 1, 14},
        {SkillEnum::EncreaseDoubleEnergyGetShushi, 0, 3},
    };
    engine.Frame(1.0 / 60);  // the engine's first frame starts its objects
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.skill) * 10 + c.look);
        PlayerController* p = Player({c.skill}, {5, 5});
        // A new player starts with a full tank of 30. Emptied first, the tank afterwards holds
        // exactly what the item gave.
        p->UpdateEnergy(0);
        // The item lies on the player's own position, so the single frame below is enough for it
        // to be eaten.
        GameObject* item = MakePickup({5, 5}, c.look);
        auto* collectable = item->GetComponent<Collectable>();
        if (c.look == 0) collectable->Init(config().EngergyValue, 0, TypeCollect::energy);
        else collectable->Init(config().EnergyShushiValue, SushiCollect::kRestingPoints, TypeCollect::sushi);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(p->pickupsEaten(), 1);
        EXPECT_FLOAT_EQ(p->CurEnergy, c.gain);
        // The skill counts as fired only where it changed the worth of the item, which is in the
        // rows of 9 and 14.
        EXPECT_EQ(p->skillsFired(), c.gain == 9 || c.gain == 14 ? 1 : 0);
        engine.DestroyImmediate(item);
        // Player() registers its fish under id 0 on every pass, so the old entry has to go before
        // the next row, and it goes while the fish still exists.
        gm->RemovePlayer(0);
        engine.DestroyImmediate(&p->gameObject());
    }
}

// ---- at death ------------------------------------------------------------------------------

TEST_F(SkillTest, ThePlayersFirstDeathWaitsForTheRevive) {
    PlayerController* p = Player({SkillEnum::ReviveOncePerGame});
    // Set to something other than zero, so that the zero after the revive proves a reset.
    p->CurFishNeedForUpgrade = 3;
    BotController* killer = Victim(300);
    p->Killed(killer, false);
    // The death may slow the game down. The waits below count frames, so they match the
    // three-second delay only at normal time scale.
    Calm();
    EXPECT_TRUE(p->isActiveBlockDead);
    EXPECT_EQ(p->countReviveFromPassive, 1);
    EXPECT_FALSE(gm->inEndFlow()) << "the match waits";
    Seconds(2.9);
    EXPECT_TRUE(p->isDead);
    Seconds(0.2);
    EXPECT_FALSE(p->isDead) << "revived three seconds after the death";
    EXPECT_EQ(p->CurFishNeedForUpgrade, 0);
    EXPECT_EQ(gm->CurState(), GameState::Playing);

    // The second death of the match ends it.
    p->Killed(killer, false);
    Calm();
    EXPECT_FALSE(p->isActiveBlockDead);
    // The counter goes up with the second death as well, although that one brings no revive; it
    // counts the player's deaths under this skill, not the revives granted.
    EXPECT_EQ(p->countReviveFromPassive, 2);
    EXPECT_TRUE(gm->inEndFlow()) << "the second death ends the match";
    // Longer than the three-second delay, so a revive wrongly scheduled by the second death would
    // show.
    Seconds(4);
    EXPECT_TRUE(p->isDead);
}

TEST_F(SkillTest, ABotWithTheReviveSkillDiesForGood) {
    BotController* bot = Bot({SkillEnum::ReviveOncePerGame}, {0, 0}, 200);
    bot->Killed(nullptr, false);
    EXPECT_FALSE(bot->isActiveBlockDead);
    // For a bot the death is not even counted, so the skill has no effect on it at all.
    EXPECT_EQ(bot->countReviveFromPassive, 0);
    Seconds(4);
    EXPECT_TRUE(bot->isDead);
}

TEST_F(SkillTest, ARevivePendingWhenTheMatchEndsNeverLands) {
    PlayerController* p = Player({SkillEnum::ReviveOncePerGame});
    p->Killed(nullptr, false);
    Calm();
    // One second into the three-second delay, so the revive is still pending when the end flow
    // begins.
    Seconds(1);
    gm->WaitingContinue();  // the clock ran out meanwhile
    ASSERT_TRUE(gm->inEndFlow());
    LogCapture log;
    // Four seconds after the death the revive has fallen due. It is dropped with one log line and
    // the player stays dead.
    Seconds(3);
    EXPECT_TRUE(p->isDead);
    EXPECT_EQ(log.CountPart("no revive by skill"), 1);
}

TEST_F(SkillTest, ARevivePendingWhileThePlayerPausesWaitsForTheResume) {
    PlayerController* p = Player({SkillEnum::ReviveOncePerGame});
    p->Killed(nullptr, false);
    Calm();
    ASSERT_TRUE(gm->PauseGame());
    // More than the whole delay passes while the game is paused, and the revive must not land
    // during it.
    Seconds(4);
    EXPECT_TRUE(p->isDead);
    EXPECT_EQ(gm->CurState(), GameState::Pausing);
    gm->ResumeGame();
    // Such a short wait is enough because the revive is only held back by the pause. A delay that
    // started afresh on resuming would need three more seconds.
    Seconds(0.2);
    EXPECT_FALSE(p->isDead);
}

// ---- every rush frame ----------------------------------------------------------------------

TEST_F(SkillTest, ARushDropsADartEveryHalfSecondAndCarriesTheRest) {
    PlayerController* p = Player({SkillEnum::RushSpawnDart}, {-20, 0});
    p->Move({1, 0});
    p->Rush(true);
    // 2.6 seconds hold five intervals of 0.5 and leave 0.1 over.
    Seconds(2.6);
    p->Rush(false);
    EXPECT_EQ(Count<FishDartFloating>(), 5);
    EXPECT_FLOAT_EQ(p->rushIntervalSkill, 0.5f);
    EXPECT_NEAR(p->rushSkillTime, 0.1f, 1e-3f) << "the rest waits for the next rush";
    p->Rush(true);
    // The 0.1 carried over and these 0.4 make up the sixth interval. The first dart is only about
    // 2.5 seconds old by now, so all six are still out.
    Seconds(0.4);
    EXPECT_EQ(Count<FishDartFloating>(), 6);
    // The player's darts wear the player's look.
    for (FishDartFloating* d : Live<FishDartFloating>()) {
        EXPECT_TRUE(d->PlayerMesh->activeSelf());
        EXPECT_FALSE(d->BotMesh->activeSelf());
    }
    // Each lasts four seconds, then goes back to its pool.
    p->Rush(false);
    Seconds(4.1);
    EXPECT_EQ(Count<FishDartFloating>(), 0);
}

TEST_F(SkillTest, TwoSpawningSkillsShareOneTimerAtTheFirstOnesInterval) {
    PlayerController* p = Player({SkillEnum::RushSpawnDart, SkillEnum::RushSpawnInk}, {-20, 0});
    p->Move({1, 0});
    p->Rush(true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(p->rushIntervalSkill, 0.5f);
    // Both skills advance the one timer in the same frame, so half a second of rush counts as a
    // full second: two intervals of 0.5. The sum is checked because it does not matter here which
    // skill dropped what.
    EXPECT_EQ(Count<FishDartFloating>() + Count<FishInkFloating>(), 2) << "the timer runs twice as fast";
}

TEST_F(SkillTest, RushEnergyRules) {
    struct Case {
        const char* name;
        std::vector<SkillEnum> skills;
        float spent;      // energy after one second of rush from a full tank of 30
        float extraSpeed;
    };
    using S = SkillEnum;
    // The full-tank skill turns the cost of 10 into 11 and adds 10 to the rush speed. Listed with
    // the free rush it still costs 11, not 0.
    const Case cases[] = {
        {"an ordinary rush", {}, 10, 0},
        {"a free rush", {S::NoStaminaComsume}, 0, 0},
        {"a full tank rushes faster for a tenth more", {S::GainSpeedRushWhenFullEnergy}, 11, 10},
        {"and overrules the free rush", {S::NoStaminaComsume, S::GainSpeedRushWhenFullEnergy}, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerController* p = Player(c.skills, {-20, 0});
        // The figures need a full tank. Even at 11 a second it ends at 19, above the 60 % mark of
        // 18, so the bonus holds for the whole second.
        ASSERT_FLOAT_EQ(p->CurEnergy, 30);
        p->Move({1, 0});
        p->Rush(true);
        Seconds(1);
        EXPECT_NEAR(30 - p->CurEnergy, c.spent, 0.05f);
        EXPECT_NEAR(p->CurSpeed, p->RushSpeed() + c.extraSpeed, 1e-4f);
        p->Rush(false);
        gm->RemovePlayer(0);
        engine.DestroyImmediate(&p->gameObject());
    }
}

TEST_F(SkillTest, BelowSixtyPercentTheFullTankRushIsOrdinary) {
    PlayerController* p = Player({SkillEnum::NoStaminaComsume, SkillEnum::GainSpeedRushWhenFullEnergy}, {-20, 0});
    p->UpdateEnergy(17);  // under 60 % of 30
    p->Move({1, 0});
    p->Rush(true);
    Seconds(1);
    EXPECT_NEAR(17 - p->CurEnergy, 10, 0.05f);
    EXPECT_FLOAT_EQ(p->plusSpeedRush, 0);
    // With too little energy the free rush is lost as well: the pair of skills puts the factor at
    // 1, not 0.
    EXPECT_FLOAT_EQ(p->percentEnegryComsume, 1);
}

TEST_F(SkillTest, OnlyABossLeavesClones) {
    Bots();
    BotController* boss = Bot({SkillEnum::RushSpawnClone}, {0, 0}, 150, true);
    BotController* fish = Bot({SkillEnum::RushSpawnClone}, {10, 0}, 151, false);
    const int before = bots->botIndex;
    boss->SpawnClone();
    fish->SpawnClone();
    EXPECT_EQ(bots->botIndex, before + 2) << "a number is used up even when nothing is made";
    // Fish made by Bot() are not entered in the manager's list, so the single entry is the boss's
    // clone.
    ASSERT_EQ(bots->botList.size(), 1u);
    BotController* clone = bots->botList.front().second;
    EXPECT_TRUE(clone->Data.IsBoss);
    EXPECT_EQ(clone->Data.Name, boss->Data.Name + " Clone");
    EXPECT_FLOAT_EQ(clone->CurScale, GamePlayConfig{}.CloneRushSpawnScale) << "the clone's own skill makes it small";
    EXPECT_EQ(Vector2::Distance(clone->curPosition, boss->curPosition), 0);
}

TEST_F(SkillTest, ARushingBossLeavesACloneEverySecond) {
    Bots();
    BotController* boss = Bot({SkillEnum::RushSpawnClone}, {0, 0}, 150, true);
    // 59 frames are about 0.983 seconds, just short of the interval. The next step of one and a
    // half frames brings the sum to 60.5 / 60, clear of any float rounding at exactly one second.
    for (int frame = 0; frame < 59; ++frame) boss->CheckPassiveSkillWhenRush(1.0f / 60);
    EXPECT_EQ(bots->botList.size(), 0u);
    boss->CheckPassiveSkillWhenRush(1.5f / 60);
    EXPECT_EQ(bots->botList.size(), 1u);
}

// ---- the match report ------------------------------------------------------------------

TEST_F(SkillTest, TheReportNamesTheFishsOwnSkillsAndHowOftenTheyActed) {
    PlayerController* p = Player({SkillEnum::FirstPlayImmortal5s, SkillEnum::StartWith3Horn, SkillEnum::Gain4sShieldPerKill});
    p->UpdateKill(*Victim(300));
    p->UpdateKill(*Victim(301));
    MatchResult r;
    r.TakeSkills(*p);
    EXPECT_EQ(r.skill, "StartWith3Horn+Gain4sShieldPerKill") << "the start shield is the match's";
    // One for the head start and one for each of the two kills. The start shield is left out of
    // the count as it is out of the names, or this would be 4.
    EXPECT_EQ(r.skillFired, 3);
    EXPECT_EQ(p->skillFlares(), 3) << "and the blade flared each time";
}

}  // namespace reef::test

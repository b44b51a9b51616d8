#include <algorithm>
#include <cmath>

#include "MatchTestSupport.h"
#include "match/Collectable.h"
#include "match/FishRenderer.h"
#include "match/SushiCollect.h"
#include "match/standins/StandInAudio.h"
#include "fakes/FakeHud.h"
#include "match/ui/ITutorialOverlay.h"

namespace reef::test {
namespace {

// Each test gets a fresh manager in the Ready state. The pointers below are set once in the
// constructor and refer to objects living in the engine.
class GamePlayManagerTest : public MatchTest {
protected:
    GamePlayManagerTest() {
        env = MakeArena(-20.5f, 20.5f, -10.5f, 10.5f, {100, 100});
        gm = MakeController(GameState::Ready);
        GameObject* ui = engine.CreateObject("ui");
        hud = ui->AddComponent<FakeHud>();
        audio = ui->AddComponent<StandInAudio>();
        // One fake serves as both the game screen and the ranking panel, so kills, energy and
        // ranking rows are all read from the same object.
        gm->UIGame = hud;
        gm->UIRanking = hud;
        gm->Audio = audio;
    }
    // A fish in the table with the given points.
    PlayerController* Join(int id, int points) {
        PlayerController* f = MakePlayer({0, 0}, Base(id));
        // Points are set before joining, because the ranking made on joining already uses them.
        f->Data.Point = points;
        gm->AddPlayer(id, f);
        return f;
    }
    // Ids as the manager ranks them, best first, with no limit on length.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const FishPoint& p : gm->sortedRanking()) ids.push_back(p.fID);
        return ids;
    }
    // Ids as the panel last received them, which can be fewer than the manager ranks.
    std::vector<int> Rows() const {
        std::vector<int> ids;
        for (const FishPoint& p : hud->rows()) ids.push_back(p.fID);
        return ids;
    }
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    FakeHud* hud = nullptr;
    StandInAudio* audio = nullptr;
};

// The setter logs the state being left and raises the one entered. Three changes from Ready
// therefore log Ready, Tututorial and ReadyToPlay, while Playing is raised but not logged.
TEST_F(GamePlayManagerTest, StateSetterLogsTheStateItLeavesAndRaisesTheNewOne) {
    LogCapture log;
    std::vector<GameState> raised;
    gm->AddOnGameStateChanged([&](GameState s) { raised.push_back(s); });
    gm->SetCurState(GameState::Ready);  // the same value: nothing
    gm->SetCurState(GameState::Tututorial);
    gm->SetCurState(GameState::ReadyToPlay);
    gm->SetCurState(GameState::Playing);
    EXPECT_EQ(raised, (std::vector<GameState>{GameState::Tututorial, GameState::ReadyToPlay, GameState::Playing}));
    EXPECT_TRUE(log.Contains("CurState:: Ready"));
    EXPECT_TRUE(log.Contains("CurState:: Tututorial"));
    EXPECT_TRUE(log.Contains("CurState:: ReadyToPlay"));
    EXPECT_FALSE(log.Contains("CurState:: Playing"));
    // End and Win are stored directly: no log line, no event.
    gm->StoreStateDirectly(GameState::End);
    gm->StoreStateDirectly(GameState::Win);
    EXPECT_EQ(gm->CurState(), GameState::Win);
    // Still three: the two direct stores changed the state without calling the listener.
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_FALSE(log.Contains("CurState:: End"));
}

TEST_F(GamePlayManagerTest, TryOfferSchedule) {
    FirebaseConfig c;
    c.AB_Offer = true;  // defaults: sessions 5, 9, 12, 15, step 4
    std::vector<int> due;
    for (int n = 0; n <= 32; ++n)
        if (GamePlayManager::IsShowTry(c, n)) due.push_back(n);
    // After the last listed session the step takes over: 15 + 4 = 19, then 23, 27 and 31. The next
    // would be 35, past the loop's end.
    EXPECT_EQ(due, (std::vector<int>{5, 9, 12, 15, 19, 23, 27, 31}));

    // Each case is tried for match counts 0 to 12, and dueUpTo12 lists those at which the offer
    // must show.
    struct Case {
        const char* name;
        std::vector<int32_t> sessions;
        int step;
        bool abOffer;
        std::vector<int> dueUpTo12;
    };
    const std::vector<Case> cases = {
        {"step 0: only the listed counts", {2, 4}, 0, true, {2, 4}},
        {"step -1: every match after the last", {2, 4}, -1, true, {2, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"step 3", {3}, 3, true, {3, 6, 9, 12}},
        {"empty list", {}, 4, true, {}},
        {"switched off", {5, 9}, 4, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FirebaseConfig cfg;
        cfg.AB_Offer = k.abOffer;
        cfg.offerInfo.sessions = k.sessions;
        cfg.offerInfo.stepOutSession = k.step;
        std::vector<int> got;
        for (int n = 0; n <= 12; ++n)
            if (GamePlayManager::IsShowTry(cfg, n)) got.push_back(n);
        EXPECT_EQ(got, k.dueUpTo12);
    }
}

TEST_F(GamePlayManagerTest, RankingSortsByPointsKeepingTiesInJoiningOrder) {
    Join(0, 10);
    Join(101, 30);
    Join(102, 10);
    Join(103, 50);
    Join(104, 10);
    // Fish 0, 102 and 104 all have 10 points and stay in the order they joined, which puts the
    // player, id 0, third.
    EXPECT_EQ(Order(), (std::vector<int>{103, 101, 0, 102, 104}));
    EXPECT_EQ(gm->PlayerRanking, 3);
    // Equal points keep their earlier order, whoever changed last.
    gm->NotifyPointChanged(104, 30);
    // With 30 points fish 104 ties with 101 but joined later, so it lands just behind it and
    // pushes the player from third to fourth.
    EXPECT_EQ(Order(), (std::vector<int>{103, 101, 104, 0, 102}));
    EXPECT_EQ(gm->PlayerRanking, 4);
    // Crowns follow the ranks.
    EXPECT_EQ(gm->FindPlayer(103)->fishRenderer->crownRank(), 1);
    EXPECT_EQ(gm->FindPlayer(104)->fishRenderer->crownRank(), 3);
    EXPECT_EQ(gm->FindPlayer(0)->fishRenderer->crownRank(), 4);
}

// The panel is cut to five rows while the manager goes on ranking everyone. When a shown fish
// leaves, the next one moves up into the free row.
TEST_F(GamePlayManagerTest, RankingPanelGetsTheTopFive) {
    for (int i = 0; i < 4; ++i) Join(100 + i, i);
    EXPECT_EQ(Rows(), (std::vector<int>{103, 102, 101, 100}));  // five or fewer: all of them
    Join(104, 4);
    Join(105, 5);
    Join(0, 100);
    EXPECT_EQ(gm->sortedRanking().size(), 7u);
    EXPECT_EQ(Rows(), (std::vector<int>{0, 105, 104, 103, 102}));
    EXPECT_EQ(gm->PlayerRanking, 1);
    gm->RemovePlayer(0);
    EXPECT_EQ(Rows(), (std::vector<int>{105, 104, 103, 102, 101}));
    EXPECT_EQ(gm->FindPlayer(0), nullptr);
    // An id nobody has only re-ranks.
    gm->NotifyPointChanged(999, 1000);
    EXPECT_EQ(gm->sortedRanking().size(), 6u);
    EXPECT_EQ(Rows().front(), 105);
}

// Runs 400 random steps on the manager and on a simple list side by side, and compares ranking,
// joining order and lookup after each one.
TEST_F(GamePlayManagerTest, RankingAgreesWithAPlainSortThroughJoinsChangesAndLeaves) {
    // Ordinary ids mixed with ids no fish gets from the bot manager (below 0, far past
    // the bots' numbers): every fish is found and ranked alike.
    const std::vector<int> ids = {0, 101, 102, 103, 104, 105, 106, 4100, -7, 1 << 21, 107, 108};
    // The joined number grows with each join, so a fish that leaves and returns ranks behind the
    // equals that stayed.
    struct Row {
        int id, points, joined;
    };
    std::vector<Row> model;  // in joining order
    std::vector<PlayerController*> fish(ids.size(), nullptr);
    int joins = 0;
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so a failing step number can be reproduced. Unsigned
    // overflow wraps by definition, and the shift drops the low bits, which repeat quickly in this
    // kind of generator.
    auto roll = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 400; ++step) {
        const size_t k = roll(static_cast<uint32_t>(ids.size()));
        const int id = ids[k];
        auto in = std::find_if(model.begin(), model.end(), [id](const Row& r) { return r.id == id; });
        // Only six values, 0 to 50, are possible for up to twelve fish, so ties come up often.
        const int points = static_cast<int>(roll(6)) * 10;
        // An absent fish joins. A present one leaves one time in four and otherwise gets new
        // points.
        if (in == model.end()) {
            fish[k] = Join(id, points);
            model.push_back({id, points, joins++});
        } else if (roll(4) == 0) {
            gm->RemovePlayer(id);
            model.erase(in);
            fish[k] = nullptr;
        } else {
            in->points = points;
            gm->NotifyPointChanged(id, points);
        }
        std::vector<Row> ranked = model;
        // std::sort does not keep equal elements in order, so the joined number decides ties and
        // makes the result unique.
        std::sort(ranked.begin(), ranked.end(), [](const Row& a, const Row& b) {
            return a.points != b.points ? a.points > b.points : a.joined < b.joined;
        });
        std::vector<int> expected, joined, listed;
        for (const Row& r : ranked) expected.push_back(r.id);
        for (const Row& r : model) joined.push_back(r.id);
        // This list must stay in joining order whatever the points do; only the sorted ranking
        // moves.
        for (const FishPoint& p : gm->playerPointList) listed.push_back(p.fID);
        ASSERT_EQ(Order(), expected) << "step " << step;
        ASSERT_EQ(listed, joined) << "step " << step;
        // Ids that are out of the match are checked too: their entry is null, and the lookup must
        // return null as well.
        for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(gm->FindPlayer(ids[i]), fish[i]) << "id " << ids[i];
    }
}

TEST_F(GamePlayManagerTest, AddPlayerTakesAnIdOnce) {
    PlayerController* a = Join(101, 5);
    PlayerController* b = MakePlayer({0, 0}, Base(101));
    // A second fish under a taken id is ignored: the list does not grow and the lookup still finds
    // the first one.
    gm->AddPlayer(101, b);
    EXPECT_EQ(gm->PlayerList.size(), 1u);
    EXPECT_EQ(gm->FindPlayer(101), a);
    EXPECT_EQ(gm->playerPointList.front().FishName, "fish101");
}

TEST_F(GamePlayManagerTest, KillStreakRunsOnRealTime) {
    for (int i = 0; i < 3; ++i) {
        GameObject* e = engine.CreateObject("wow" + std::to_string(i));
        // Effects start switched off, so an active one must have been turned on by the streak.
        e->SetActive(false);
        gm->WowEffects.push_back(e);
    }
    std::vector<int> skillCalls;
    gm->AddPlayerUpdateSkillAction([&](int k) { skillCalls.push_back(k); });
    // An effect of -1 skips the effect checks for that kill, while a null sound demands that no
    // sound was played.
    struct Case {
        double gap;
        int streak, effect;
        const char* sound;
    };
    const Case cases[] = {
        {10.0, 1, -1, nullptr},
        {2.9, 2, 0, "Combo2"},
        {3.0, 1, -1, nullptr},   // 3.0 s apart restarts the streak
        {1.0, 2, 0, "Combo2"},
        {0.5, 3, 1, "Combo3"},
        {0.5, 4, 2, "Combo4"},
        {0.5, 5, 2, "Combo5"},   // longer than the list: the last effect again
    };
    int kill = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Advances the engine by the gap before the kill, which is how the time between kills is
        // set.
        engine.Frame(c.gap);
        size_t soundsBefore = audio->sounds().size();
        gm->UpdatePlayerKill(++kill);
        EXPECT_EQ(gm->CurrentKillStreak, c.streak);
        EXPECT_EQ(hud->kills(), kill);
        if (c.effect >= 0) {
            EXPECT_EQ(gm->lastWowEffect(), c.effect);
            // Exactly one effect may be on. Streak 2 uses index 0, streak 3 index 1, and from
            // streak 4 on it stays at index 2.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(gm->WowEffects[static_cast<size_t>(i)]->activeSelf(), i == c.effect);
        }
        if (c.sound) {
            ASSERT_EQ(audio->sounds().size(), soundsBefore + 1);
            EXPECT_EQ(audio->sounds().back(), c.sound);
        } else {
            EXPECT_EQ(audio->sounds().size(), soundsBefore);
        }
    }
    // The listener gets the kill total on each kill, including those that restart the streak.
    EXPECT_EQ(skillCalls, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// With an empty effect list, the second kill must still extend the streak and play its sound,
// leaving the last effect at -1.
TEST_F(GamePlayManagerTest, StreakWithoutEffectsPlaysOnlyTheSound) {
    engine.Frame(5);
    gm->UpdatePlayerKill(1);
    engine.Frame(1);
    gm->UpdatePlayerKill(2);
    EXPECT_EQ(gm->CurrentKillStreak, 2);
    EXPECT_EQ(gm->lastWowEffect(), -1);
    EXPECT_EQ(audio->sounds().back(), "Combo2");
}

class EnergyStockTest : public GamePlayManagerTest {
protected:
    EnergyStockTest() { MakePools(); }
    // Counts only active children named "energy", so a caught pellet that is switched off but
    // still parented is left out.
    int PelletsInArena() {
        int n = 0;
        for (size_t i = 0; i < gm->gameObject().childCount(); ++i) {
            GameObject* c = gm->gameObject().GetChild(i);
            n += c->activeSelf() && c->name == "energy" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(EnergyStockTest, AtMostOnePelletPerFrameUpToTheMaximum) {
    config().MaxEnergy = 4;
    std::vector<int> counts;
    for (int frame = 0; frame < 6; ++frame) {
        gm->CreateEnergy();
        counts.push_back(gm->EnergyCount);
    }
    // Each call adds one pellet until the maximum of 4; the last two calls change nothing.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(PelletsInArena(), 4);
    for (size_t i = 0; i < gm->gameObject().childCount(); ++i) {
        GameObject* pellet = gm->gameObject().GetChild(i);
        auto* item = pellet->GetComponent<Collectable>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->CanCatch());
        EXPECT_EQ(item->EnergyValue, config().EngergyValue);
        EXPECT_EQ(item->PointValue, 0);
        Vector2 p = pellet->position().xy();
        // Pellets sit on whole x values. The arena runs from -20.5 to 20.5 across and -10.5 to
        // 10.5 up, so -20 to 20 and -10 to 10 are the outermost whole positions.
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_GE(p.x, -20);
        EXPECT_LE(p.x, 20);
        EXPECT_GE(p.y, -10);
        EXPECT_LE(p.y, 10);
    }
    // A pellet eaten makes room for one more.
    gm->gameObject().GetChild(0)->GetComponent<Collectable>()->Catch();
    EXPECT_EQ(gm->EnergyCount, 3);
    gm->CreateEnergy();
    EXPECT_EQ(gm->EnergyCount, 4);
    EXPECT_EQ(PelletsInArena(), 4);
}

TEST_F(EnergyStockTest, ZeroMaximumStocksNothing) {
    config().MaxEnergy = 0;
    // Here the frames do the work instead of direct calls: the manager is enabled and put in
    // Playing, and must still create no pellet.
    gm->StoreStateDirectly(GameState::Playing);
    gm->SetEnabled(true);
    Frames(20);
    EXPECT_EQ(gm->EnergyCount, 0);
    EXPECT_EQ(PelletsInArena(), 0);
}

// Pellets and sushi are counted separately. If catching sushi lowered the pellet count, the next
// call would put a fourth pellet in an arena meant to hold three.
TEST_F(EnergyStockTest, SushiRemovalsLeaveThePelletCountAlone) {
    config().MaxEnergy = 3;
    for (int i = 0; i < 3; ++i) gm->CreateEnergy();
    for (int i = 0; i < 4; ++i) {
        GameObject* meat = PoolManager::GetPoolByName("fishMeat2")->GetPooledObject();
        auto* sushi = meat->GetComponent<SushiCollect>();
        sushi->InitWithDriftDelay(7, {0, 0}, 0.05f, 0, 360, 2, 4);
    }
    Frames(10);
    EXPECT_EQ(gm->SushiCount, 4);
    std::vector<SushiCollect*> pieces;
    // The pieces are gathered into a separate list first, so catching them cannot disturb the
    // loop.
    engine.FindObjectsOfType(pieces);
    for (SushiCollect* s : pieces) s->Catch();
    EXPECT_EQ(gm->SushiCount, 0);
    EXPECT_EQ(gm->EnergyCount, 3);  // still full: no extra pellet comes in
    gm->CreateEnergy();
    EXPECT_EQ(PelletsInArena(), 3);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

TEST_F(GamePlayManagerTest, ThePlayersRushAndSushiAreHeard) {
    PlayerController* player = Join(0, 0);
    // The rush handler works on this pointer, so it has to be set before the first call.
    gm->Player = player;
    gm->OnRushAction(true);
    EXPECT_TRUE(player->isRushing);
    EXPECT_EQ(audio->sounds().back(), "fishRush");
    player->UpdateEnergy(3.7f);
    gm->OnRushAction(false);
    EXPECT_FALSE(player->isRushing);
    EXPECT_EQ(audio->stops(), 1);
    EXPECT_EQ(hud->energy(), 3);  // the HUD shows the whole part that is left
    player->CollectShushi();
    EXPECT_EQ(audio->sounds().back(), "EatSushi");
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

// A tutorial overlay that only remembers how it was wired.
class RecordingOverlay : public ITutorialOverlay {
public:
    void SetShown(bool s) override { shown = s; }
    void Init(StepCallback cb) override { onStep = std::move(cb); }
    Vector2 JoystickDirection() const override { return stick; }
    bool JoystickOnHandle() const override { return true; }
    // Keeps whatever it is given, including an empty function, which is how a test sees that the
    // rush button was disconnected.
    void ConnectRush(std::function<void(bool)> f) override { rush = std::move(f); }
    void SetAutoPlay(bool) override {}
    bool shown = false;
    // Points straight up by default; the rush step of the tutorial test takes its direction from
    // here.
    Vector2 stick{0, 1};
    StepCallback onStep;
    std::function<void(bool)> rush;
};

// Walks the tutorial steps in order. For the joystick step, true pauses the match and false
// returns it to the tutorial state; the last step moves on to ReadyToPlay.
TEST_F(GamePlayManagerTest, TutorialStepsDriveTheStateAndThePlayer) {
    RecordingOverlay overlay;
    // Starts non-empty, so finding it empty after step4 proves that the step cleared it.
    overlay.rush = [](bool) {};
    gm->UITutorial = &overlay;
    PlayerController* player = Join(0, 0);
    gm->Player = player;
    // Hidden first, so the joystick step has to be what makes the fish visible.
    player->Show(false);
    // Cleared first, so the flag checked at the end can only come from the final step.
    GameSession::Instance().AssumeTutorialFinished(false);
    gm->StoreStateDirectly(GameState::Tututorial);

    gm->OnFinishTutorial("step2_joystick", true);
    EXPECT_EQ(gm->CurState(), GameState::Pausing);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(player->CurDirection, Vector2{});  // held on the handle with no deflection: it waits
    EXPECT_EQ(player->fishRenderer->fishState(), FishState::Move);

    gm->OnFinishTutorial("step2_joystick", false);
    EXPECT_EQ(gm->CurState(), GameState::Tututorial);

    gm->OnFinishTutorial("step3_btnrush", true);
    EXPECT_EQ(gm->CurState(), GameState::Pausing);
    EXPECT_EQ(player->CurDirection, (Vector2{0, 1}));  // steered once from the overlay's stick
    // Straight up is stored as 360, not 0, so a comparison with 0 would miss it.
    EXPECT_FLOAT_EQ(player->CurAngle, 360);

    player->Rush(true);
    gm->OnFinishTutorial("step4", true);
    EXPECT_FALSE(player->isRushing);
    EXPECT_FALSE(overlay.rush);  // disconnected

    gm->OnFinishTutorial("finishTutorial", false);
    EXPECT_EQ(gm->CurState(), GameState::ReadyToPlay);
    EXPECT_TRUE(GameSession::Instance().IsFinishTutorial());
}

// The game HUD and the tutorial overlay take turns: one is hidden whenever the other is shown, and
// input is only visible along with the HUD.
TEST_F(GamePlayManagerTest, WhatTheScreensShowInEachState) {
    RecordingOverlay overlay;
    gm->UITutorial = &overlay;
    struct Case {
        GameState state;
        bool hud, tutorial;
        float inputAlpha;
    };
    const Case cases[] = {
        {GameState::Tututorial, false, true, 0},
        {GameState::ReadyToPlay, true, false, 1},
        {GameState::Playing, true, false, 1},
    };
    for (const Case& c : cases) {
        gm->ShowUIWithState(c.state);
        EXPECT_EQ(hud->shown(), c.hud) << GameStateName(c.state);
        EXPECT_EQ(overlay.shown, c.tutorial) << GameStateName(c.state);
        EXPECT_FLOAT_EQ(hud->inputAlpha(), c.inputAlpha) << GameStateName(c.state);
    }
    // The last case left the input at 1, so hiding it first makes both calls a real change.
    gm->ToggleUIInput(false);
    EXPECT_FLOAT_EQ(hud->inputAlpha(), 0);
    gm->ToggleUIInput(true);
    EXPECT_FLOAT_EQ(hud->inputAlpha(), 1);
}

// A maximum of 0 must give an empty bar rather than a division by zero, even when 12 energy is
// reported.
TEST_F(GamePlayManagerTest, TheEnergyBarOfAFishWithoutEnergyStaysEmpty) {
    FishBase base = Base(0);
    base.FishData->MaxEnergy = 0;
    PlayerController* player = MakePlayer({0, 0}, base);
    gm->Player = player;
    player->UpdateEnergy(12);
    EXPECT_EQ(hud->energy(), 0);
    EXPECT_EQ(hud->maxEnergy(), 0);
    EXPECT_FLOAT_EQ(hud->energyFill(), 0);
    base.FishData->MaxEnergy = 20;
    // Initialised again after the maximum changes to 20, before new energy is reported.
    player->Init(base, {0, 0});
    player->UpdateEnergy(5.9f);
    EXPECT_EQ(hud->energy(), 5);  // whole numbers on the bar
    // The fill follows the whole number shown, 5 / 20 = 0.25, not 5.9 / 20 = 0.295.
    EXPECT_FLOAT_EQ(hud->energyFill(), 0.25f);
}

}  // namespace
}  // namespace reef::test

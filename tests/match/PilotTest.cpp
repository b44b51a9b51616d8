// The autoplay pilot: what it does about what the screen shows.
#include <functional>

#include "MatchTestSupport.h"
#include "match/Collectable.h"
#include "match/Pilot.h"
#include "match/bots/BotController.h"
#include "fakes/FakeHud.h"

namespace reef::test {
namespace {

// Everything is public because the case builders below are lambdas that reach the fixture through
// a PilotTest reference, which protected members would not allow.
class PilotTest : public MatchTest {
public:
    using MatchTest::MakePickup;
    PilotTest() {
        // The camera's half height of 6 at 16:9 gives a half width of about 10.7, so a fish at
        // (6.5, 0) is on the screen and one at (0, 9) is not, though both are inside the arena.
        env = MakeArena(-40, 40, -30, 30, {0, 0}, 6);
        gm = MakeController(GameState::Playing);
        pools = MakePools();
        hud = engine.CreateObject("ui")->AddComponent<FakeHud>();
        gm->UIGame = hud;
        player = MakePlayer({0, 0}, Base(0));
        gm->Player = player;
        // Closes the loop from pilot to fish: a rush asked for on the HUD reaches the player as it
        // does in a match.
        hud->ConnectRush([this](bool on) { player->Rush(on); });
    }
    // Makes a fish that has a heading but stays where it is put, so a case is decided by
    // placement, heading and size alone.
    BotController* Fish(Vector2 at, Vector2 heading, bool boss = false, float scale = 1) {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate));
        auto* bot = o->GetComponent<BotController>();
        // The id grows with the fish already made, which keeps those of one case apart.
        FishBase base = Base(150 + static_cast<int>(made.size()));
        base.IsBoss = boss;
        BotLevelBase still;
        still.TargetFirst = TargetEnum::Moving;
        // An interval far longer than the single frame a case runs, so the bot does not choose a
        // new course.
        still.IntervalScan = still.IntervalMin = still.IntervalMax = 100;
        bot->InitBot(still, base, at);
        bot->Move(heading);
        // Zeroed after Move, so that the heading stays but the fish does not swim.
        bot->CurSpeed = 0;
        bot->CurScale = scale;
        made.push_back(o);
        return bot;
    }
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
    FakeHud* hud = nullptr;
    PlayerController* player = nullptr;
    // What the current case has built, in order; it is destroyed and cleared before the next case.
    std::vector<GameObject*> made;
};

TEST_F(PilotTest, ItFleesDangerHuntsWeakerFishEatsWhenLowAndOtherwiseWanders) {
    struct Case {
        const char* name;
        std::function<void(PilotTest&)> build;
        float energyShare;
        Pilot::Intent want;
    };
    const Case cases[] = {
        {"a boss near by", [](PilotTest& t) { t.Fish({3, 0}, {0, 1}, true); }, 1, Pilot::Intent::Flee},
        {"a bigger fish near by", [](PilotTest& t) { t.Fish({0, 3}, {1, 0}, false, 1.6f); }, 1, Pilot::Intent::Flee},
        {"a fish coming straight at it", [](PilotTest& t) { t.Fish({3, 0}, {-1, 0}); }, 1, Pilot::Intent::Flee},
        {"a weaker fish swimming away", [](PilotTest& t) { t.Fish({4, 0}, {1, 0}); }, 1, Pilot::Intent::Hunt},
        {"low on energy by a pellet and a weaker fish",
         [](PilotTest& t) {
             // Fish and pellet are both 4 away, so low energy, not distance, makes the pilot
             // prefer the pellet.
             t.Fish({4, 0}, {1, 0});
             GameObject* pellet = t.MakePickup({0, 4});
             t.made.push_back(pellet);
             pellet->GetComponent<Collectable>()->Init(3, 0, TypeCollect::energy);
         },
         0.1f, Pilot::Intent::Eat},
        {"a fish off the screen is not seen", [](PilotTest& t) { t.Fish({0, 9}, {0, -1}, true); }, 1, Pilot::Intent::Wander},
        {"nothing on the screen", [](PilotTest&) {}, 1, Pilot::Intent::Wander},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pilot for each case, so no intent or reaction delay carries over.
        GameObject* pilotObject = engine.CreateObject("pilot");
        auto* pilot = pilotObject->AddComponent<Pilot>();
        pilot->skill = 1;  // it misses nothing on the screen
        pilot->Attach(hud, player);
        // The player is shared by the cases, so its place and energy are put back before each one.
        player->TeleportFishToPos({0, 0});
        player->UpdateEnergy(c.energyShare * static_cast<float>(player->MaxEnergy()));
        c.build(*this);
        engine.RunFrames(1);
        EXPECT_EQ(pilot->intent(), c.want);
        // The player is at the origin, so an object's position is also the direction to it: for a
        // boss at (3, 0), a negative product means the stick points left.
        if (c.want == Pilot::Intent::Flee) EXPECT_LT(Vector2::Dot(pilot->stick(), made.front()->position().xy()), 0) << "away";
        // The last object built is the target: the pellet in the eating case, the only fish in the
        // hunting one.
        if (c.want == Pilot::Intent::Hunt || c.want == Pilot::Intent::Eat)
            EXPECT_GT(Vector2::Dot(pilot->stick(), made.back()->position().xy()), 0) << "towards";
        engine.DestroyImmediate(pilotObject);
        for (GameObject* o : made) engine.DestroyImmediate(o);
        made.clear();
    }
}

TEST_F(PilotTest, ASharperPilotTurnsAwayFromABossFurtherOff) {
    // A boss swimming past, not at the fish: only its distance makes it a danger.
    const struct {
        float skill;
        Pilot::Intent want;
    } cases[] = {{0, Pilot::Intent::Wander}, {1, Pilot::Intent::Flee}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        GameObject* pilotObject = engine.CreateObject("pilot");
        auto* pilot = pilotObject->AddComponent<Pilot>();
        pilot->skill = c.skill;
        pilot->Attach(hud, player);
        player->TeleportFishToPos({0, 0});
        player->UpdateEnergy(static_cast<float>(player->MaxEnergy()));
        // At 6.5 the boss lies between the two berths: too far to worry a pilot of skill 0, too
        // near for one of skill 1.
        Fish({6.5f, 0}, {0, 1}, true);
        engine.RunFrames(1);
        EXPECT_EQ(pilot->intent(), c.want);
        engine.DestroyImmediate(pilotObject);
        for (GameObject* o : made) engine.DestroyImmediate(o);
        made.clear();
    }
}

TEST(PilotRules, ASharperPilotGivesABossAWiderBerth) {
    const float skills[] = {0, 0.25f, 0.5f, 0.75f, 1};
    // Compares each skill with the one before, so the berth must grow at every step and not just
    // between the ends.
    for (size_t i = 1; i < std::size(skills); ++i)
        EXPECT_GT(Pilot::BossBerth(skills[i], 1), Pilot::BossBerth(skills[i - 1], 1)) << skills[i];
    EXPECT_GT(Pilot::BossBerth(0.5f, 2), Pilot::BossBerth(0.5f, 1)) << "a bigger fish keeps further off";
    EXPECT_FLOAT_EQ(Pilot::BossBerth(3, 1), Pilot::BossBerth(1, 1)) << "skill is clamped";
}

TEST(PilotRules, ASharperPilotReactsSooner) {
    EXPECT_GT(Pilot::ReactionSeconds(0), Pilot::ReactionSeconds(0.5f));
    EXPECT_GT(Pilot::ReactionSeconds(0.5f), Pilot::ReactionSeconds(1));
    EXPECT_FLOAT_EQ(Pilot::ReactionSeconds(2), Pilot::ReactionSeconds(1)) << "skill is clamped";
    // Skill 1 is the quickest reaction, so this lower bound holds for the slower pilots too.
    EXPECT_GT(Pilot::ReactionSeconds(1), 0.05f) << "even the best player needs a moment";
}

}  // namespace
}  // namespace reef::test

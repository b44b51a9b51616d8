// The match's contact rules: pick-ups and the colliders bots look for make no contacts
// (nothing acts on them: pick-ups are eaten and fish are seen through queries), and
// neither two bodies nor two blades touch (blades act on bodies alone), so whole matches
// end exactly as they do with every layer touching every other, with far fewer contacts
// delivered.
#include <gtest/gtest.h>

#include "core/GameFlowTypes.h"
#include "core/Layers.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "match/bots/BotManager.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "ui/match/MatchScreens.h"

namespace reef::test {
namespace {

struct RulesRun {
    MatchResult result;
    uint64_t hash = 0;
    int botDeaths = 0;
    uint64_t delivered = 0;
    bool rulesSet = false;
};

RulesRun Play(uint64_t seed, int maxBot, bool liftRules) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = seed;
    options.maxBot = maxBot;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    RulesRun run;
    GamePlayManager* gm = match.Start();
    PhysicsWorld* world = PhysicsWorld::Current();
    EXPECT_NE(gm, nullptr);
    EXPECT_NE(world, nullptr);
    if (!gm || !world) return run;
    const int pickup = Layers::NameToLayer(LayerName::Pickup), scan = Layers::NameToLayer(LayerName::Scan);
    const int body = Layers::NameToLayer(LayerName::Body), blade = Layers::NameToLayer(LayerName::Blade);
    run.rulesSet = world->GetIgnoreLayerCollision(pickup, 0) && world->GetIgnoreLayerCollision(pickup, scan) &&
                   world->GetIgnoreLayerCollision(scan, scan) && world->GetIgnoreLayerCollision(body, body) &&
                   world->GetIgnoreLayerCollision(blade, blade) && !world->GetIgnoreLayerCollision(body, blade) &&
                   !world->GetIgnoreLayerCollision(body, 0) && !world->GetIgnoreLayerCollision(0, 0);
    if (liftRules)
        for (int layer : {pickup, scan, body, blade})
            for (int other = 0; other < PhysicsWorld::kLayerCount; ++other) world->IgnoreLayerCollision(layer, other, false);
    run.result = match.RunToEnd();
    run.hash = match.StateHash();
    run.delivered = world->deliveredCount();
    if (auto* manager = match.engine().FindObjectOfType<BotManager>(true)) run.botDeaths = manager->botDeaths();
    GameSession::Instance().Reset();
    return run;
}

TEST(ContactRulesTest, OnlyBladesAndBodiesMeetAndMatchesEndAlike) {
    struct Case {
        uint64_t seed;
        int maxBot;  // -1: the content's
    };
    // The arena's usual crowd, and a crowded one.
    const Case cases[] = {{3, -1}, {11, -1}, {5, 40}};
    int deaths = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", bots " + std::to_string(c.maxBot));
        const RulesRun ruled = Play(c.seed, c.maxBot, false);
        const RulesRun open = Play(c.seed, c.maxBot, true);
        EXPECT_TRUE(ruled.rulesSet) << "the match sets its rules as it starts";
        EXPECT_EQ(ruled.hash, open.hash);
        EXPECT_EQ(ruled.botDeaths, open.botDeaths);
        EXPECT_EQ(ruled.result.dead, open.result.dead);
        EXPECT_EQ(ruled.result.seconds, open.result.seconds);
        EXPECT_LT(2 * ruled.delivered, open.delivered) << "most contacts were pick-ups, scans and bodies";
        EXPECT_GT(ruled.delivered, 0u) << "blades still meet bodies";
        deaths += ruled.botDeaths;
    }
    EXPECT_GT(deaths, 0) << "the matches must hold kills for the comparison to mean anything";
}

}  // namespace
}  // namespace reef::test

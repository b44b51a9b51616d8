// The match's contact rules: pick-ups and the colliders bots look for make no contacts
// (nothing acts on them: pick-ups are eaten and fish are seen through queries), and
// neither two bodies nor two blades touch (blades act on bodies alone), so whole matches
// end exactly as they do with every layer touching every other, with far fewer contacts
// delivered.
#include <gtest/gtest.h>

#include "MatchComparison.h"
#include "core/GameFlowTypes.h"
#include "core/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace reef::test {
namespace {

struct RulesRun {
    MatchOutcome end;
    uint64_t delivered = 0;
    bool rulesSet = false;
};

RulesRun Play(const ComparedSeed& c, bool liftRules) {
    RulesRun run;
    const int pickup = Layers::NameToLayer(LayerName::Pickup), scan = Layers::NameToLayer(LayerName::Scan);
    const int body = Layers::NameToLayer(LayerName::Body), blade = Layers::NameToLayer(LayerName::Blade);
    const auto afterStart = [&](HeadlessMatch&) {
        PhysicsWorld* world = PhysicsWorld::Current();
        ASSERT_NE(world, nullptr);
        run.rulesSet = world->GetIgnoreLayerCollision(pickup, 0) && world->GetIgnoreLayerCollision(pickup, scan) &&
                       world->GetIgnoreLayerCollision(scan, scan) && world->GetIgnoreLayerCollision(body, body) &&
                       world->GetIgnoreLayerCollision(blade, blade) && !world->GetIgnoreLayerCollision(body, blade) &&
                       !world->GetIgnoreLayerCollision(body, 0) && !world->GetIgnoreLayerCollision(0, 0);
        if (liftRules)
            for (int layer : {pickup, scan, body, blade})
                for (int other = 0; other < PhysicsWorld::kLayerCount; ++other)
                    world->IgnoreLayerCollision(layer, other, false);
    };
    const auto atEnd = [&](HeadlessMatch&) { run.delivered = PhysicsWorld::Current()->deliveredCount(); };
    run.end = PlayToEnd(c, {}, afterStart, atEnd);
    return run;
}

TEST(ContactRulesTest, OnlyBladesAndBodiesMeetAndMatchesEndAlike) {
    int deaths = 0;
    for (const ComparedSeed& c : kComparedSeeds) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", bots " + std::to_string(c.maxBot));
        const RulesRun ruled = Play(c, false);
        const RulesRun open = Play(c, true);
        EXPECT_TRUE(ruled.rulesSet) << "the match sets its rules as it starts";
        ExpectSameEnd(ruled.end, open.end);
        EXPECT_LT(2 * ruled.delivered, open.delivered) << "most contacts were pick-ups, scans and bodies";
        EXPECT_GT(ruled.delivered, 0u) << "blades still meet bodies";
        deaths += ruled.end.botDeaths;
    }
    EXPECT_GT(deaths, 0) << "the matches must hold kills for the comparison to mean anything";
}

}  // namespace
}  // namespace reef::test

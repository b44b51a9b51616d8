// The rules between layers: colliders on layers told to ignore each other never touch;
// a pair that may touch again (its rule lifted, or a layer of its objects changed)
// begins at the next step if its colliders overlap then. Both contact paths.
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace reef::test {
namespace {

using ContactPath = Box2DPhysicsWorld::ContactPath;
using NameList = std::vector<std::string>;

class LayerContacts : public PhysicsTest, public ::testing::WithParamInterface<ContactPath> {
protected:
    LayerContacts() { world = std::make_unique<Box2DPhysicsWorld>(engine, GetParam()); }

    // A listening circle of radius 0.5 at x on `layer`.
    ContactRecorder* At(const std::string& name, float x, int layer) {
        CircleCollider2D* c = Circle(name, {x, 0}, 0.5f);
        c->gameObject().layer = layer;
        return Listen(c);
    }
    static std::vector<std::string> Names(const ContactRecorder* ears) {
        std::vector<std::string> out;
        for (const Collider2D* c : ears->heard) out.push_back(c->gameObject().name);
        return out;
    }
};

TEST_P(LayerContacts, IgnoredLayersNeverTouchWhileOtherPairsStillDo) {
    ContactRecorder* a = At("a", 0, 3);
    ContactRecorder* b = At("b", 0.6f, 4);
    ContactRecorder* c = At("c", 0.3f, 0);
    world->IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(3, 0));
    Step(3);
    EXPECT_EQ(Names(a), NameList{"c"});
    EXPECT_EQ(Names(b), NameList{"c"});
    EXPECT_EQ(Names(c), (NameList{"a", "b"}));
}

TEST_P(LayerContacts, ALayerThatTouchesNothingMakesNoContactsButQueriesFindIt) {
    ContactRecorder* a = At("a", 0, 6);
    ContactRecorder* b = At("b", 0.5f, 6);
    ContactRecorder* c = At("c", -0.5f, 0);
    for (int other = 0; other < PhysicsWorld::kLayerCount; ++other) world->IgnoreLayerCollision(6, other);
    Step(2);
    EXPECT_TRUE(a->heard.empty());
    EXPECT_TRUE(b->heard.empty());
    EXPECT_TRUE(c->heard.empty());
    EXPECT_EQ(Query({0, 0}, 0.1f).size(), 3u);
}

// How an overlapping pair that was kept apart is let touch.
enum class LetTouch { LiftTheRule, MoveALayer, MoveALayerOutOfRange };
struct LetTouchCase {
    const char* name;
    LetTouch how;
};
void PrintTo(const LetTouchCase& c, std::ostream* os) { *os << c.name; }

class LayerChanges : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<ContactPath, LetTouchCase>> {
protected:
    LayerChanges() { world = std::make_unique<Box2DPhysicsWorld>(engine, std::get<0>(GetParam())); }
    // Kept apart again: the rule back, or the layer back.
    void KeepApart(GameObject& moved) {
        if (std::get<1>(GetParam()).how == LetTouch::LiftTheRule) world->IgnoreLayerCollision(3, 4);
        else moved.layer = 4;
    }
    void LetThemTouch(GameObject& moved) {
        switch (std::get<1>(GetParam()).how) {
            case LetTouch::LiftTheRule: world->IgnoreLayerCollision(3, 4, false); break;
            case LetTouch::MoveALayer: moved.layer = 5; break;
            case LetTouch::MoveALayerOutOfRange: moved.layer = 99; break;  // follows layer 0
        }
    }
};

TEST_P(LayerChanges, AnOverlapLetTouchBeginsAtTheNextStepAndAgainAfterBeingKeptApart) {
    CircleCollider2D* a = Circle("a", {0, 0}, 0.5f);
    CircleCollider2D* b = Circle("b", {0.5f, 0}, 0.5f);
    a->gameObject().layer = 3;
    b->gameObject().layer = 4;
    ContactRecorder* aEars = Listen(a);
    ContactRecorder* bEars = Listen(b);
    world->IgnoreLayerCollision(3, 4);
    Step(2);
    ASSERT_TRUE(aEars->heard.empty());

    LetThemTouch(b->gameObject());
    Step();
    EXPECT_EQ(aEars->heard, std::vector<Collider2D*>{b});
    EXPECT_EQ(bEars->heard, std::vector<Collider2D*>{a});
    Step(3);  // an ongoing overlap, not a new one
    EXPECT_EQ(aEars->heard.size(), 1u);

    // Kept apart while they overlap, then let touch again: a new contact, as if they had
    // parted and met again.
    KeepApart(b->gameObject());
    Step();
    EXPECT_EQ(aEars->heard.size(), 1u);
    LetThemTouch(b->gameObject());
    Step();
    EXPECT_EQ(aEars->heard.size(), 2u);
    EXPECT_EQ(bEars->heard.size(), 2u);

    // Apart and back between two steps: the step never saw them apart.
    KeepApart(b->gameObject());
    LetThemTouch(b->gameObject());
    Step(2);
    EXPECT_EQ(aEars->heard.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LayerChanges,
    ::testing::Combine(::testing::Values(ContactPath::Pairs, ContactPath::Box2D),
                       ::testing::Values(LetTouchCase{"LiftTheRule", LetTouch::LiftTheRule},
                                         LetTouchCase{"MoveALayer", LetTouch::MoveALayer},
                                         LetTouchCase{"MoveALayerOutOfRange", LetTouch::MoveALayerOutOfRange})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == ContactPath::Pairs ? "Pairs_" : "Box2D_") +
               std::get<1>(info.param).name;
    });

TEST_P(LayerContacts, LayersOutOfRangeFollowLayerZeroAndBadRulesAreLoggedAndLeftAlone) {
    LogCapture log;
    world->IgnoreLayerCollision(-1, 3);
    world->IgnoreLayerCollision(0, 32);
    EXPECT_EQ(log.CountPart(LogLevel::Warning, "layers are 0 to 31"), 2);
    for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) {
        EXPECT_FALSE(world->GetIgnoreLayerCollision(layer, 3));
        EXPECT_FALSE(world->GetIgnoreLayerCollision(0, layer));
    }
    EXPECT_FALSE(world->GetIgnoreLayerCollision(-1, 3));

    world->IgnoreLayerCollision(0, 5);
    ContactRecorder* odd = At("odd", 0, 40);
    At("five", 0.5f, 5);
    At("six", -0.5f, 6);
    Step();
    EXPECT_EQ(Names(odd), NameList{"six"});
}

INSTANTIATE_TEST_SUITE_P(Paths, LayerContacts, ::testing::Values(ContactPath::Pairs, ContactPath::Box2D),
                         [](const auto& info) { return std::string(info.param == ContactPath::Pairs ? "Pairs" : "Box2D"); });

}  // namespace
}  // namespace reef::test

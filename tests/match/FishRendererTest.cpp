/*
 * Tests how a fish's FishRenderer turns and mirrors the fish, takes its body, blade and name label
 * from the pools and gives them back. Tests that need those parts build the pools first, then make
 * a fish whose Init fetches them, then drive the renderer directly or through engine frames and
 * physics steps. Pool traffic is checked by counting inactive copies before and after a call, so
 * the order of those readings matters. Contacts run the other way, from colliders on the parts up
 * to the controller's virtual handlers.
 */
#include "MatchTestSupport.h"
#include "match/Blade.h"
#include "match/FishBody.h"
#include "match/FishName.h"
#include "match/FishRenderer.h"
#include "match/FishTemplates.h"
#include "match/NameCanvas.h"
#include "match/TriggerCallback.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/text/LabelRenderer.h"

namespace reef::test {
namespace {

// The test framework makes a new fixture object for each test, so pools_ starts null and the first
// Pooled call builds the pools; later calls in the same test share them. Tests that call MakePools
// themselves make their fish without Pooled, which would not know of those pools and would build
// them again.
class FishRendererTest : public MatchTest {
protected:
    // A fish with its parts from the pools.
    PlayerController* Pooled(Vector2 at = {}, const std::string& fishId = "Ryu") {
        if (!pools_) pools_ = MakePools();
        return MakePlayer(at, Base(1, fishId));
    }
    // Counts a copy as free when its own active flag is off, so taking a part lowers the number by
    // one and giving it back raises it by one. The pool must exist, since the pointer is used as
    // it comes.
    static int FreeCopies(const char* poolName) {
        Pool* p = PoolManager::GetPoolByName(poolName);
        int n = 0;
        for (GameObject* o : p->pooledObjects) n += o->activeSelf() ? 0 : 1;
        return n;
    }
    PoolManager* pools_ = nullptr;
};

// Sets the heading by hand, asks for another and looks after one frame. From 350 to 20 the short
// way is +30, of which one frame covers 10, giving 360, which is the same heading as 0.
TEST_F(FishRendererTest, HeadingTurnsTheShorterWayAtTheTurningRate) {
    MakeController(GameState::Playing);
    PlayerController* fish = MakePlayer({0, 0}, Base(1));
    FishRenderer* r = fish->fishRenderer;
    config().RotateSpeed = 600;  // 10 degrees per frame of 1/60 s
    struct Case {
        float from, to, afterOneFrame;
    };
    const Case cases[] = {
        {350, 20, 0},     // across 360 the short way: 350 -> 360
        {20, 350, 10},
        {10, 350, 0},     // the 20-degree way, not the 340-degree one
        {90, 95, 95},     // closer than one step: it lands on the target
        {270, 90, 280},   // exactly half a turn goes the positive way
    };
    // The start angle goes straight into Root, so no case depends on where the one before it
    // ended.
    for (const Case& c : cases) {
        r->Root->localEulerAngles.z = c.from;
        fish->Move({1, 0}, c.to);
        engine.Frame(1.0 / 60);
        // DeltaAngle compares modulo 360, so a heading stored as 360 passes where the table says
        // 0.
        EXPECT_NEAR(Mathf::DeltaAngle(r->visibleAngle(), c.afterOneFrame), 0, 1e-3f) << c.from << "->" << c.to;
    }
    // Pointing into the left half mirrors the body so it stays upright; up and right do not.
    const std::pair<float, float> mirrors[] = {{90, 180}, {270, 0}, {360, 0}, {179, 180}, {181, 0}};
    for (auto [heading, y] : mirrors) {
        // Root already stands at the requested heading, so the frame has nothing to turn and the
        // mirror is judged at exactly this angle. The pairs 179 and 181 sit on either side of the
        // switch at 180.
        r->Root->localEulerAngles.z = heading;
        fish->Move({-1, 0}, heading);
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(r->Renderer->localEulerAngles.y, y) << heading;
    }
}

TEST_F(FishRendererTest, InitTakesBodyBladeAndNameFromThePools) {
    int freeBodies = 0;
    {
        MakePools();
        // Read before the fish exists; the check further down expects exactly one copy fewer once
        // Init has run.
        freeBodies = FreeCopies("RyuBody");
    }
    PlayerController* fish = MakePlayer({2, 3}, Base(1, "Ryu"));
    FishRenderer* r = fish->fishRenderer;
    ASSERT_NE(r->fishBody, nullptr);
    ASSERT_NE(r->blade, nullptr);
    ASSERT_NE(r->UserName, nullptr);
    EXPECT_EQ(FreeCopies("RyuBody"), freeBodies - 1);
    // The holder is the object whose y angle flips between 0 and 180, so a body hung anywhere else
    // would not be mirrored with the heading.
    EXPECT_EQ(r->fishBody->gameObject().parent(), r->Renderer) << "the body goes under the mirrored holder";
    EXPECT_EQ(r->blade->gameObject().parent(), r->fishBody->BladeParent) << "the blade at the body's BladeParent";
    EXPECT_EQ(r->blade->bladeLevel, 1);
    EXPECT_FALSE(r->fishBody->isDestroy);
    EXPECT_FALSE(r->blade->isDestroy);
    EXPECT_EQ(r->UserName->NameText->text(), "fish1");
    EXPECT_EQ(r->UserName->gameObject().name, fish->gameObject().name) << "the label is named after its fish";
    EXPECT_TRUE(r->UserName->gameObject().activeSelf());
    EXPECT_EQ(r->bodyAssetId(), "Ryu");
    EXPECT_EQ(r->bladeAssetId(), "Ryu");
    // A boss shows a shield twice the size and a bigger off-screen marker.
    EXPECT_FLOAT_EQ(r->ShieldGo->localScale.x, 1);
    EXPECT_FALSE(r->ShieldGo->activeSelf());
}

TEST_F(FishRendererTest, AMissingBodyTemplateIsLoggedAndTheFishGoesWithoutABody) {
    LogCapture log;
    MakePools();
    PlayerController* fish = MakePlayer({}, Base(1));
    FishRenderer* r = fish->fishRenderer;
    // No pool carries this name, so the lookup fails and fishBody ends up null. The rest of the
    // test runs on that same renderer to show which calls cope without a body.
    r->CreateBody("nobody", "nobody");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Didn't found this body,nobody "));
    EXPECT_EQ(r->fishBody, nullptr);
    // The state is stored even though there is no body to show it, and the error names the fish.
    r->SetFishState(FishState::Rush);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FishBody is null in fish: " + fish->gameObject().name));
    EXPECT_EQ(r->fishState(), FishState::Rush) << "the state is kept for when a body comes";
    r->CreateBlade("noblade", 1, false);
    EXPECT_EQ(r->blade, nullptr) << "a missing blade template leaves the fish without blade";
    EXPECT_EQ(r->HeadPoint(), fish->position().xy()) << "without a body the head point is the fish's own";
}

TEST_F(FishRendererTest, BodyAndBladeContactsReachTheFish) {
    // A fish that counts what its body and blade touch.
    // (The fish's own colliders touch each other too; those contacts are routed as well,
    // and the fish ignores them. Only the other object's are counted here.)
    class Counting : public PlayerController {
    public:
        // Only contacts with the object in other are counted. The overrides do not call the base
        // handlers, so a contact has no further effect on this fish.
        void OnBodyCollider2D(Collider2D& c) override { body += &c.gameObject() == other ? 1 : 0; }
        void OnWordCollider2D(Collider2D& c) override { blade += &c.gameObject() == other ? 1 : 0; }
        int body = 0, blade = 0;
        // Null until the fish is set up, so contacts made before that match nothing and leave both
        // counters at 0.
        GameObject* other = nullptr;
    };
    MakePools();
    GameObject* o = engine.CreateObject("counting");
    // The object stays inactive while its controller is exchanged. The template adds a plain
    // PlayerController, which has to be gone before Counting is added, or two controllers would
    // sit on one fish; ProcessDestroys carries out the pending Destroy at once.
    o->SetActive(false);
    MatchTemplates::BuildFish(*o, true);
    engine.Destroy(o->GetComponent<PlayerController>());
    engine.ProcessDestroys();
    auto* fish = o->AddComponent<Counting>();
    o->SetActive(true);
    fish->Init(Base(2), {0, 0});
    FishRenderer* r = fish->fishRenderer;
    ASSERT_NE(r->blade, nullptr);
    auto* bladeCollider = r->blade->GetComponent<CircleCollider2D>();
    // The collider's offset is local to the blade, so it is turned into a world point. A circle of
    // radius 0.05 placed there touches the blade's collider without reaching the body, which is
    // why body is still 0 after the first step.
    Vector2 bladeAt = r->blade->gameObject().TransformPoint(bladeCollider->offset());
    GameObject* other = engine.CreateObject("other");
    fish->other = other;
    other->localPosition = Vector3(bladeAt.x, bladeAt.y, 0);
    other->AddComponent<CircleCollider2D>(0.05f);
    world->Step(0.02f);
    EXPECT_EQ(fish->blade, 1);
    EXPECT_EQ(fish->body, 0);
    // The fish was placed at the origin, so this moves the circle off the blade and onto the body.
    other->localPosition = Vector3(0, 0, 0);
    world->Step(0.02f);
    EXPECT_EQ(fish->body, 1);
    // Parts back in the pool hear nothing.
    r->ReturnToPool();
    // This is the spot that raised the blade count before. A returned blade that still reported
    // contacts would make it 2.
    other->localPosition = Vector3(bladeAt.x, bladeAt.y, 0);
    world->Step(0.02f);
    EXPECT_EQ(fish->blade, 1);
}

TEST_F(FishRendererTest, TheFishsOwnCollidersAreDirectChildrenTaggedFishOrPlayer) {
    GameObject* bot = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate));
    GameObject* player = engine.Instantiate(std::string(MatchTemplates::kPlayerFishTemplate));
    // Looks at direct children only, and the tag and the collider must be on the same child; a
    // tagged child without a collider does not count.
    auto tagged = [](GameObject* root, const char* tag) {
        for (size_t i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->tag == tag && root->GetChild(i)->GetComponent<Collider2D>()) return true;
        return false;
    };
    EXPECT_TRUE(tagged(bot, "Fish"));
    EXPECT_TRUE(tagged(player, TagName::Player));
}

TEST_F(FishRendererTest, ChangeBodyKeepsTheBladeAndGivesTheOldBodyBack) {
    PlayerController* fish = Pooled();
    FishRenderer* r = fish->fishRenderer;
    // The old parts are remembered because the renderer's own pointers move on. They can still be
    // read after the swap, since a pooled part is switched off and not destroyed.
    FishBody* old = r->fishBody;
    Blade* blade = r->blade;
    int freeIron = FreeCopies("IronBody");
    r->ChangeBody("Iron", "Iron");
    ASSERT_NE(r->fishBody, nullptr);
    EXPECT_NE(r->fishBody, old);
    EXPECT_EQ(r->blade, blade) << "the same blade";
    // The blade hung under the old body, so it has to be moved to the new body's BladeParent
    // before the old one goes into the pool; otherwise it would be carried along.
    EXPECT_EQ(blade->gameObject().parent(), r->fishBody->BladeParent);
    EXPECT_FALSE(blade->isDestroy);
    EXPECT_TRUE(old->isDestroy);
    EXPECT_FALSE(old->gameObject().activeSelf());
    EXPECT_EQ(old->gameObject().parent(), PoolManager::ObjectsContainerTransform());
    EXPECT_EQ(FreeCopies("IronBody"), freeIron - 1);
    EXPECT_EQ(r->fishBody->skeletonAnim->skeleton().skin()->name, "Iron");
    // Continue swaps the body the same way.
    fish->Continue(*tables().GetFishById("Sanata"));
    EXPECT_EQ(r->bodyAssetId(), "Sanata");
    EXPECT_EQ(r->blade, blade);
}

// Blades are pooled per id and level, so level 2 means another object and not a change to the held
// one. Its head limit is 2 * 2 + 1 = 5.
TEST_F(FishRendererTest, ABladeOfANewLevelComesFromItsOwnPoolAndTheUpgradeBlowsTheHorn) {
    PlayerController* fish = Pooled();
    FishRenderer* r = fish->fishRenderer;
    Blade* first = r->blade;
    r->CreateBlade("Ryu", 2, true);
    ASSERT_NE(r->blade, nullptr);
    EXPECT_NE(r->blade, first);
    EXPECT_EQ(r->blade->bladeLevel, 2);
    EXPECT_EQ(r->blade->bladeMaxHead, 5);
    EXPECT_TRUE(first->isDestroy);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(r->fishBody->EffectBlade->activeSelf()) << "the horn plays for a second";
    // A little more than the horn's one second, so the timer has certainly run out.
    engine.RunGameSeconds(1.1);
    EXPECT_FALSE(r->fishBody->EffectBlade->activeSelf());
}

TEST_F(FishRendererTest, ReturnToPoolGivesEveryPartBackAndShowOnTopIsUndone) {
    PlayerController* fish = Pooled();
    FishRenderer* r = fish->fishRenderer;
    // Kept aside because ReturnToPool sets the renderer's three pointers to null, and the parts
    // themselves are inspected afterwards.
    FishBody* body = r->fishBody;
    Blade* blade = r->blade;
    FishName* name = r->UserName;
    r->ShowOnTop();
    // The blade gets the higher number and so is still drawn over the body when both are raised.
    EXPECT_EQ(body->skeletonAnim->sortingOrder, 98);
    EXPECT_EQ(blade->bladeSprite->sortingOrder, 99);
    int freeBodies = FreeCopies("RyuBody"), freeBlades = FreeCopies("Ryu_1"), freeNames = FreeCopies("playerName");
    r->ReturnToPool();
    EXPECT_EQ(r->fishBody, nullptr);
    EXPECT_EQ(r->blade, nullptr);
    EXPECT_EQ(r->UserName, nullptr);
    EXPECT_EQ(FreeCopies("RyuBody"), freeBodies + 1);
    EXPECT_EQ(FreeCopies("Ryu_1"), freeBlades + 1);
    EXPECT_EQ(FreeCopies("playerName"), freeNames + 1);
    GameObject* container = PoolManager::ObjectsContainerTransform();
    // The blade was a child of the body's BladeParent, so it must be detached and hung on the
    // container itself.
    EXPECT_EQ(blade->gameObject().parent(), container) << "not carried into the pool by the body";
    EXPECT_EQ(body->gameObject().parent(), container);
    EXPECT_EQ(name->gameObject().parent(), container);
    EXPECT_EQ(body->skeletonAnim->sortingOrder, FishTemplates::kBodyOrder);
    EXPECT_EQ(blade->bladeSprite->sortingOrder, FishTemplates::kBladeOrder);
    EXPECT_FALSE(r->onTop());
    // Asked with blade already null: the answer is an empty list.
    EXPECT_TRUE(r->GetLishHead().empty());
}

TEST_F(FishRendererTest, AFishDestroyedWithItsPartsStillOutLeavesNoLabelBehind) {
    GamePlayManager* gm = MakeController(GameState::Playing);
    // Set before the fish is made, because the label is hung under this canvas when it is created.
    // It is then no child of the fish and does not go away with it, so the renderer has to hand it
    // back.
    gm->UIName = engine.CreateObject("UIName")->AddComponent<NameCanvas>();
    PlayerController* fish = Pooled();
    FishName* label = fish->fishRenderer->UserName;
    engine.Destroy(&fish->gameObject());
    engine.ProcessDestroys();
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(label->gameObject().parent(), PoolManager::ObjectsContainerTransform());
    // A pooled label that kept its owner would point at a destroyed fish.
    EXPECT_EQ(label->owner, nullptr);
    // The other way round: the label goes first, the renderer forgets it.
    PlayerController* second = Pooled();
    FishRenderer* r = second->fishRenderer;
    engine.Destroy(&r->UserName->gameObject());
    engine.ProcessDestroys();
    EXPECT_EQ(r->UserName, nullptr);
    // Nothing is checked afterwards: the point is that the call gets through with the label
    // already gone and UserName null.
    r->ReturnToPool();
}

TEST_F(FishRendererTest, StatesReachTheBodysAnimator) {
    PlayerController* fish = Pooled();
    FishRenderer* r = fish->fishRenderer;
    Animator* a = r->fishBody->animator;
    // Reads track 0 of the skeleton afresh at each call. The animator's state name and the
    // animation it plays differ: Move plays Swim and Rush plays Swim_fast.
    auto playing = [&] { return std::string(r->fishBody->skeletonAnim->state().GetCurrent(0)->animation->name); };
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(playing(), "Idle");
    r->SetFishState(FishState::Move);
    EXPECT_EQ(a->currentStateName(), "Move");
    EXPECT_EQ(playing(), "Swim");
    r->SetFishState(FishState::Rush_Lvl3);
    EXPECT_EQ(a->currentStateName(), "Rush");
    EXPECT_EQ(playing(), "Swim_fast");
    // Must come before the Dead state, since the direction decides which death state is entered;
    // here it leads to Dead2.
    r->fishBody->SetDieDirection(true);
    r->SetFishState(FishState::Dead);
    EXPECT_EQ(a->currentStateName(), "Dead2");
    EXPECT_EQ(playing(), "Get_Hit");
    EXPECT_TRUE(r->fishBody->skeletonAnim->state().GetCurrent(0)->loop);
}

TEST_F(FishRendererTest, TheNameLabelStandsAboveTheFishAndFollowsIt) {
    MakeArena(-50, 50, -50, 50);
    GamePlayManager* gm = MakeController(GameState::Playing);
    gm->UIName = engine.CreateObject("UIName")->AddComponent<NameCanvas>();
    gm->UIName->UICamera = camera;
    PlayerController* fish = Pooled({4, 2});
    FishRenderer* r = fish->fishRenderer;
    GameObject& label = r->UserName->gameObject();
    EXPECT_EQ(label.parent(), &gm->UIName->gameObject());
    EXPECT_NEAR(label.position().x, 4, 1e-4f) << "placed at once when made";
    EXPECT_NEAR(label.position().y, 3, 1e-4f) << "one unit above the fish";
    // A grown fish lifts and enlarges its label (by half its growth).
    fish->gameObject().localScale = Vector3(1.4f, 1.4f, 1);
    fish->gameObject().localPosition = Vector3(10, 2, 0);
    // The controller keeps its own position beside the object's, so both are moved to the same
    // place.
    fish->curPosition = {10, 2};
    engine.Frame(1.0 / 60);
    float firstStep = label.position().x;
    EXPECT_GT(firstStep, 4);
    EXPECT_LT(firstStep, 10) << "smoothed, not a jump";
    // Growth is 0.4, half of it is 0.2, so the label's scale is 1.2. The height, in contrast,
    // takes the full 0.4: 2 + 1 + 0.4 = 3.4.
    EXPECT_FLOAT_EQ(label.localScale.x, 1.2f);
    // One second of frames gives the smoothing time to come within 0.05 of its goal.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(label.position().x, 10, 0.05f);
    EXPECT_NEAR(label.position().y, 2 + 1 + 0.4f, 0.05f);
    // A boss's label stands higher.
    r->isBoss = true;
    // With true the label is placed at once, so the height can be checked closely without running
    // a frame. A boss has 1.5 units of distance where a plain fish has 1.
    r->UpdateNamePosition(true);
    EXPECT_NEAR(label.position().y, fish->position().y + 1.5f + 0.4f, 1e-3f);
    r->SetActiveUsername(false);
    EXPECT_FALSE(r->UserName->NameText->enabled());
}

TEST_F(FishRendererTest, TheOffScreenMarkerShowsAtTheViewsEdge) {
    MakeArena(-100, 100, -100, 100, {0, 0}, 5);  // the view: x within 8.89, y within 5
    MakeController(GameState::Playing);
    PlayerController* fish = Pooled({0, 0});
    FishRenderer* r = fish->fishRenderer;
    ASSERT_NE(r->SignTran, nullptr);
    // Moves the fish through its controller and its object alike, then runs one frame so that the
    // marker is brought up to date.
    auto place = [&](float x, float y) {
        fish->TeleportFishToPos({x, y});
        fish->gameObject().localPosition = Vector3(x, y, 0);
        engine.Frame(1.0 / 60);
    };
    place(0, 0);
    EXPECT_FALSE(r->SignTran->activeSelf()) << "on screen: no marker";
    place(30, 2);
    ASSERT_TRUE(r->SignTran->activeSelf());
    // Half the view's height times the 16:9 aspect: 5 * 16 / 9 = 8.89. The marker is held to the
    // view on each axis separately, so (30, 2) shows at (8.89, 2) and (-3, -40) at (-3, -5).
    float halfWidth = 5 * 16.0f / 9.0f;
    EXPECT_NEAR(r->SignTran->position().x, halfWidth, 1e-3f);
    EXPECT_NEAR(r->SignTran->position().y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(r->SignTran->localScale.x, FishRenderer::kMarkerScaleFish);
    place(-3, -40);
    EXPECT_NEAR(r->SignTran->position().x, -3, 1e-3f);
    EXPECT_NEAR(r->SignTran->position().y, -5, 1e-3f);
    place(halfWidth - 0.01f, 4.99f);  // just inside the edge counts as on screen
    EXPECT_FALSE(r->SignTran->activeSelf());
}

TEST_F(FishRendererTest, HeadAndShoulderPointsAreTheBodysPoints) {
    PlayerController* fish = Pooled({1, 1});
    FishRenderer* r = fish->fishRenderer;
    EXPECT_EQ(r->HeadPoint(), r->fishBody->HeadPosition->position().xy());
    EXPECT_EQ(r->FrontShoulderPoint(), r->fishBody->FrontShoulderPosition->position().xy());
    // Rules out the fallback used without a body, where the head point is the fish's own position.
    EXPECT_NE(r->HeadPoint(), fish->position().xy());
}

TEST_F(FishRendererTest, TurnsFeedTheSteeringSwing) {
    MakeController(GameState::Playing);
    PlayerController* fish = Pooled();
    FishRenderer* r = fish->fishRenderer;
    fish->Move({1, 0}, 10);
    // The swing is fed with the difference to the last frame's angle, so starting from 0 makes
    // this turn count as exactly +10.
    r->lastFrameAngles = 0;
    engine.Frame(1.0 / 60);
    // +10 from the turn, then the frame's decay of 1 (the body updates after the renderer
    // or before it: either way within one of 10).
    EXPECT_NEAR(r->fishBody->CurSteering, 9.5f, 0.6f);
    fish->Move({1, 0}, 359);  // from 10 to 359: a jump of 349 degrees is the wrap, not a turn
    engine.Frame(1.0 / 60);
    // Only the decay may show here. Counting +349 would push the value to its limit of 20, and
    // counting the short way, -11, would take it below 0; one of the two checks would fail either
    // way.
    EXPECT_LT(r->fishBody->CurSteering, 9.5f);
    EXPECT_GT(r->fishBody->CurSteering, 0);
}

TEST_F(FishRendererTest, TriggerCallbackCallsEveryBoundEnterCallback) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<CircleCollider2D>(1.0f);
    auto* relay = a->AddComponent<TriggerCallback>();
    int first = 0, second = 0;
    relay->OnTriggerEnter.push_back([&](Collider2D&) { ++first; });
    relay->OnTriggerEnter.push_back([&](Collider2D&) { ++second; });
    GameObject* b = engine.CreateObject("b");
    // Two circles of radius 1 with centres 0.5 apart overlap from the start, so a single step
    // reports the contact.
    b->localPosition = Vector3(0.5f, 0, 0);
    b->AddComponent<CircleCollider2D>(1.0f);
    world->Step(0.02f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace reef::test

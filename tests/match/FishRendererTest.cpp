#include "MatchTestSupport.h"
#include "match/ColliderRelay.h"
#include "match/FishRenderer.h"
#include "match/TriggerCallback.h"
#include "platform/physics/CircleCollider2D.h"

namespace reef::test {
namespace {

class FishRendererTest : public MatchTest {};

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
        {90, 95, 95},     // closer than one step: it lands on the target
        {270, 90, 280},   // exactly half a turn goes the positive way
    };
    for (const Case& c : cases) {
        r->Root->localEulerAngles.z = c.from;
        fish->Move({1, 0}, c.to);
        engine.Frame(1.0 / 60);
        EXPECT_NEAR(Mathf::DeltaAngle(r->visibleAngle(), c.afterOneFrame), 0, 1e-3f) << c.from << "->" << c.to;
    }
    // Pointing into the left half mirrors the body so it stays upright.
    r->Root->localEulerAngles.z = 90;
    fish->Move({-1, 0}, 90);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(r->Renderer->localEulerAngles.y, 180);
    r->Root->localEulerAngles.z = 270;
    fish->Move({1, 0}, 270);
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(r->Renderer->localEulerAngles.y, 0);
}

TEST_F(FishRendererTest, BodyAndBladeContactsReachTheFish) {
    // A fish that counts what its body and blade touch.
    class Counting : public PlayerController {
    public:
        void OnBodyCollider2D(Collider2D&) override { ++body; }
        void OnWordCollider2D(Collider2D&) override { ++blade; }
        int body = 0, blade = 0;
    };
    // The tree of the fish template, with a fish that counts.
    GameObject* o = engine.CreateObject("counting");
    o->SetActive(false);
    GameObject* visual = o->CreateChild("FishRenderer");
    GameObject* mirror = visual->CreateChild("Root")->CreateChild("Renderer");
    GameObject* body = mirror->CreateChild("Body");
    body->tag = TagName::FishBody;
    body->AddComponent<CircleCollider2D>(0.5f);
    body->AddComponent<ColliderRelay>();
    GameObject* blade = mirror->CreateChild("Blade");
    blade->localPosition = Vector3(0, 3, 0);
    blade->AddComponent<CircleCollider2D>(0.3f);
    blade->AddComponent<ColliderRelay>();
    visual->AddComponent<FishRenderer>();
    auto* fish = o->AddComponent<Counting>();
    o->SetActive(true);
    fish->Init(Base(2), {0, 0});
    GameObject* other = engine.CreateObject("other");
    other->localPosition = Vector3(0, 3, 0);
    other->AddComponent<CircleCollider2D>(0.3f);
    world->Step(0.02f);
    EXPECT_EQ(fish->blade, 1);
    EXPECT_EQ(fish->body, 0);
    other->localPosition = Vector3(0, 0, 0);
    world->Step(0.02f);
    EXPECT_EQ(fish->body, 1);
}

TEST_F(FishRendererTest, TriggerCallbackCallsEveryBoundEnterCallback) {
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<CircleCollider2D>(1.0f);
    auto* relay = a->AddComponent<TriggerCallback>();
    int first = 0, second = 0;
    relay->OnTriggerEnter.push_back([&](Collider2D&) { ++first; });
    relay->OnTriggerEnter.push_back([&](Collider2D&) { ++second; });
    GameObject* b = engine.CreateObject("b");
    b->localPosition = Vector3(0.5f, 0, 0);
    b->AddComponent<CircleCollider2D>(1.0f);
    world->Step(0.02f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace reef::test

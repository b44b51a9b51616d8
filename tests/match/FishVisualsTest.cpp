/*
 * Tests the parts a fish is drawn with: body, blade, name label, small effects, and the pools and
 * art library they are built from. Most tests take a part from its pool, initialise and activate
 * it, change its state and read the result after some game time, because scale, flight and fading
 * run as timed changes. A pooled part is marked by its isDestroy flag, its inactive object and its
 * place under the pool container, and returning it must undo what was changed. The last test plays
 * a whole match to check that pools neither grow nor lose copies.
 */
#include "MatchTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "match/MatchArt.h"
#include "platform/render/DrawList.h"
#include "core/Utils.h"
#include "match/HeadlessMatch.h"
#include "ui/match/MatchScreens.h"
#include "data/FlagArt.h"
#include "match/Blade.h"
#include "match/FishArt.h"
#include "match/FishBody.h"
#include "match/FishBone.h"
#include "match/FishCrown.h"
#include "match/FishName.h"
#include "match/FishRenderer.h"
#include "match/FishRig.h"
#include "match/FishTemplates.h"
#include "match/GradientColor.h"
#include "match/MeshQuad.h"
#include "match/ParticleSystemResetPerEnable.h"
#include "match/ParticleSystemUtil.h"
#include "match/PointFloating.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Particles.h"
#include "platform/text/LabelRenderer.h"

namespace reef::test {
namespace {

class FishVisualsTest : public MatchTest {
protected:
    // The pools are built before each test body runs, so the helpers below can look them up by
    // name without building anything.
    FishVisualsTest() { pools = MakePools(); }
    // Init comes before SetActive, so the body already has its id and starting state when it
    // becomes active. Asking for an id that has no pool is not allowed here, since the result is
    // used directly.
    FishBody* TakeBody(const std::string& id = "Ryu") {
        GameObject* o = PoolManager::GetPoolByName(id + "Body")->GetPooledObject(false);
        auto* body = o->GetComponent<FishBody>();
        body->Init(id);
        o->SetActive(true);
        return body;
    }
    // The pool's name joins id and level, so level 2 of Ryu comes from "Ryu_2". The level is
    // passed to Init as well, which sets the head limit from it.
    Blade* TakeBlade(int level, const std::string& id = "Ryu") {
        GameObject* o = PoolManager::GetPoolByName(id + "_" + std::to_string(level))->GetPooledObject(false);
        auto* blade = o->GetComponent<Blade>();
        blade->Init(level);
        o->SetActive(true);
        return blade;
    }
    // The body with a level-1 blade in its BladeParent, as the renderer gives it one.
    GameObject* Arm(FishBody* body) {
        Blade* blade = TakeBlade(1);
        // The order matters: the blade is first hung on the body, then its local transform is
        // reset, and FitHeldBlade comes last because it applies the scale that belongs to the
        // body's current state. A later reset would wipe that scale out.
        blade->gameObject().SetParent(body->BladeParent);
        Utils::ResetTransform(&blade->gameObject());
        body->FitHeldBlade();
        return &blade->gameObject();
    }
    // The head is handed out without being activated; AddHead or the test itself switches it on.
    GameObject* TakeHead(const std::string& id = "Ryu") {
        return PoolManager::GetPoolByName(id + "Head")->GetPooledObject(false);
    }
    PoolManager* pools = nullptr;
};

// ---- templates and pools --------------------------------------------------------------

TEST_F(FishVisualsTest, EveryFishBossAndBladeHasItsPoolsBuiltWithoutArt) {
    // The rest of this test shows that templates are complete without pictures: bones, triggers,
    // colliders and anchor objects have to exist even when nothing can be drawn.
    ASSERT_EQ(ArtLibrary::Current(), nullptr) << "tests run without an art library";
    const FishAssetsConfig& assets = GameConfigManager::Instance()->FishAssetsConfig;
    for (const auto* table : {&assets.FishAssets, &assets.BossAssets})
        for (const FishAsset& a : *table) {
            // Adds the id to each failure message inside the loop, which would otherwise not say
            // which fish it was.
            SCOPED_TRACE(a.Id);
            Pool* bodies = PoolManager::GetPoolByName(a.Id + "Body");
            ASSERT_NE(bodies, nullptr);
            ASSERT_FALSE(bodies->pooledObjects.empty());
            // The first copy stands for its pool.
            GameObject* body = bodies->pooledObjects.front();
            EXPECT_EQ(body->tag, TagName::FishBody);
            EXPECT_NE(body->GetComponent<CircleCollider2D>(), nullptr) << "the body collider";
            auto* fish = body->GetComponent<FishBody>();
            ASSERT_NE(fish, nullptr);
            ASSERT_NE(fish->skeletonAnim, nullptr);
            // The steering swing turns hip, leg_down and leg_down2, and the blade's holder follows
            // a bone, so a rig that lacks one of these would break behaviour and not just looks.
            for (const char* bone : {"hip", "leg_down", "leg_down2", "blade"})
                EXPECT_NE(fish->skeletonAnim->FindBone(bone), nullptr) << bone;
            // FindTrigger gives an index, and a negative one means there is no such trigger.
            for (const char* trigger : {"IsIdle", "IsMove", "IsRush", "IsDead", "IsDead2"})
                EXPECT_GE(fish->animator->FindTrigger(trigger), 0) << trigger;
            for (auto* p : {fish->BladeParent, fish->CrownParent, fish->HeadPosition, fish->FrontShoulderPosition,
                            fish->BladeRushPosition})
                EXPECT_NE(p, nullptr);
            EXPECT_NE(PoolManager::GetPoolByName(a.Id + "Head"), nullptr);
        }
    for (const BladeAsset& b : assets.BladeAssets)
        for (int level = 1; level <= 3; ++level) {
            Pool* p = PoolManager::GetPoolByName(b.Id + "_" + std::to_string(level));
            ASSERT_NE(p, nullptr) << b.Id << level;
            ASSERT_FALSE(p->pooledObjects.empty());
            EXPECT_NE(p->pooledObjects.front()->GetComponent<Blade>(), nullptr);
            EXPECT_NE(p->pooledObjects.front()->GetComponent<CircleCollider2D>(), nullptr) << "the hit collider";
        }
    Pool* names = PoolManager::GetPoolByName("playerName");
    ASSERT_NE(names, nullptr);
    // The full match below has 21 fish, the player and twenty bots, each with a label, so 24
    // copies cover them all.
    EXPECT_GE(names->poolSize, 24);
}

TEST_F(FishVisualsTest, BodyRigBuildsFromAnchorsAndFallsBackPerPart) {
    ArtLibrary library;
    library.LoadText(R"({ "key": "art/fish/Test/body", "anchors": { "hip": [-0.9, 0.05], "fin": [0.1, -0.3],
                          "blade": [1.1, -0.1], "head": [0.6, 0.3], "shoulder": [0.4, -0.4], "crown": [0.2, 0.8] },
                          "shapes": [ { "circle": [0, 0, 1], "fill": "#00FF00" } ] })",
                     "t");
    library.LoadText(R"({ "key": "art/fish/Test/tail", "shapes": [ { "rect": [-0.6, -0.3, 0.6, 0.6, 0], "fill": "#00FF00" } ] })",
                     "t");
    // Adds the sample fish's parts, and has to run before Build: the test species brings only a
    // body and a tail, so its fins can only be found under the sample's keys.
    FishArt::EnsureFallbacks(library);
    FishRigLayout l;
    // Build returns the skeleton and also fills in the layout, which tells where each picture key
    // came from.
    auto data = FishRig::Build("Test", &library, &l);
    EXPECT_TRUE(l.fromAnchors);
    EXPECT_EQ(l.bodyKey, "art/fish/Test/body");
    EXPECT_EQ(l.tailKey, "art/fish/Test/tail");
    EXPECT_EQ(l.finFrontKey, "fish_sample/fin_front") << "a missing part: the sample fish's";
    Skeleton s(data);
    // The bones stand at the body's anchors, though not always under the same name: the "fin"
    // anchor at y -0.3 becomes the bone leg_down2.
    EXPECT_NEAR(s.FindBone("hip")->worldPosition().x, -0.9f, 1e-5f);
    EXPECT_NEAR(s.FindBone("blade")->worldPosition().x, 1.1f, 1e-5f);
    EXPECT_NEAR(s.FindBone("leg_down2")->worldPosition().y, -0.3f, 1e-5f);
    EXPECT_TRUE(s.SetSkin("Test"));
    EXPECT_NE(data->FindAnimation("Swim"), nullptr);

    // No anchors: a stand-in layout from the body's bounds, the blade at its front.
    library.LoadText(R"({ "key": "art/fish/Bare/body", "shapes": [ { "rect": [-2, -1, 4, 2, 0], "fill": "#00FF00" } ] })", "t");
    FishRigLayout bare = FishRig::Layout("Bare", &library);
    EXPECT_FALSE(bare.fromAnchors);
    // The rectangle spans x from -2 to 2, so the blade must land near the right end and the hip
    // near the left one.
    EXPECT_GT(bare.blade.x, 1.5f);
    EXPECT_LT(bare.hip.x, -1.5f);
    // Nothing drawn at all: the sample parts.
    FishRigLayout none = FishRig::Layout("Nobody", &library);
    EXPECT_EQ(none.bodyKey, "fish_sample/body");
    EXPECT_EQ(none.tailKey, "fish_sample/tail");
    // No library: no pictures, every bone.
    FishRigLayout headless = FishRig::Layout("Ryu", nullptr);
    // An empty key means there is nothing to draw for this part; the bones are still made.
    EXPECT_TRUE(headless.bodyKey.empty());
}

TEST_F(FishVisualsTest, MatchArtLoadsNestedFoldersAndStandInsNeverReplaceArt) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("reef_art_" + std::to_string(::getpid()));
    fs::create_directories(root / "fish" / "deep");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it. One file lies a folder deeper than the other, so a result of 2 shows
    // that subfolders are searched.
    std::ofstream(root / "fish" / "deep" / "a.json")
        << R"({ "key": "crown_1", "shapes": [ { "circle": [0, 0, 0.3], "fill": "#00FF00" } ] })";
    std::ofstream(root / "fish" / "b.json")
        << R"({ "key": "art/fish/Ryu/body", "shapes": [ { "circle": [0, 0, 1], "fill": "#00FF00" } ] })";
    ArtLibrary library;
    EXPECT_EQ(MatchArt::Load(library, root.string()), 2);
    const ArtEntry* mine = library.Find("crown_1");
    ASSERT_NE(mine, nullptr);
    EXPECT_GT(FishArt::EnsureFallbacks(library), 0);
    // Compares the pointer itself, so even an equal entry put in its place would fail.
    EXPECT_EQ(library.Find("crown_1"), mine) << "the art folder's crown is kept";
    for (const char* key : {"crown_2", "crown_3", "fish_shield", "marker_fish", "marker_boss", "bone_fish",
                            "fish_sample/body", "fish_sample/tail", "fish_sample/fin_back", "fish_sample/fin_front"})
        EXPECT_NE(library.Find(key), nullptr) << key;
    EXPECT_EQ(FishArt::EnsureFallbacks(library), 0);
    // The library keeps what it has loaded, so the folder can go before the art is used.
    fs::remove_all(root);

    // With a library the body template draws its rig: the species' body, the sample's
    // tail and fins for the parts it lacks.
    ArtLibrary::SetCurrent(&library);
    // Built while inactive, so that the body's components wake up only when the rig is complete.
    GameObject* o = engine.CreateObject("body");
    o->SetActive(false);
    FishTemplates::BuildBody(*o, "Ryu");
    o->SetActive(true);
    auto* rig = o->GetComponent<FishBody>()->skeletonAnim;
    const Skeleton& s = rig->skeleton();
    const SkeletonData& d = s.data();
    // The attachment's art key shows which picture a slot uses: the species' own body, but the
    // sample's tail, because the folder held no tail for Ryu.
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(d.FindSlot("body")))->artKey, "art/fish/Ryu/body");
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(d.FindSlot("tail")))->artKey, "fish_sample/tail");
    DrawList list;
    // A default camera is enough, since only the number of triangles is looked at and not where
    // they land.
    CameraView view;
    RenderContext ctx{list, view, view.WorldToScreenMatrix(), view.WorldToScreenMatrix() * rig->gameObject().LocalToWorld(),
                      nullptr};
    rig->Draw(ctx);
    EXPECT_GT(list.triangleCount(), 0u);
    // The library is a local variable, so the global pointer has to be cleared before it goes out
    // of scope. Other tests also rely on there being no current library.
    ArtLibrary::SetCurrent(nullptr);
}

// ---- the body -------------------------------------------------------------------------

TEST_F(FishVisualsTest, RushScalesTheBladeUpAndLightsTheGlowOtherStatesScaleItBack) {
    FishBody* body = TakeBody();
    GameObject* blade = Arm(body);
    EXPECT_EQ(body->curState, FishState::Idle);
    EXPECT_FLOAT_EQ(blade->localScale.x, body->NormalGloveScale.x) << "a new blade takes the state's scale";
    // The rush levels share one animator state, so Rush_Lvl2 shows as plain Rush.
    body->SetState(FishState::Rush_Lvl2);
    EXPECT_EQ(body->animator->currentStateName(), "Rush");
    EXPECT_TRUE(body->GlovePower->isPlaying());
    // Half of the half second, where the scale must lie strictly between its two ends. The next
    // 0.3 s bring the total to 0.55 s, just past the end.
    engine.RunGameSeconds(0.25);
    EXPECT_GT(blade->localScale.x, body->NormalGloveScale.x);
    EXPECT_LT(blade->localScale.x, body->PowerGloveScale.x) << "over half a second";
    engine.RunGameSeconds(0.3);
    EXPECT_NEAR(blade->localScale.x, body->PowerGloveScale.x, 1e-3f);
    body->SetState(FishState::Move);
    EXPECT_FALSE(body->GlovePower->isPlaying());
    // Leaving the rush also removes the particles already in the air, so the glow does not linger
    // on a fish that has gone back to swimming.
    EXPECT_EQ(body->GlovePower->particleCount(), 0);
    engine.RunGameSeconds(0.55);
    EXPECT_NEAR(blade->localScale.x, body->NormalGloveScale.x, 1e-3f);
    // The trail shows in every state but Dead.
    EXPECT_TRUE(body->EffectTrail->activeSelf());
    body->SetState(FishState::Dead);
    EXPECT_FALSE(body->EffectTrail->activeSelf());
    EXPECT_TRUE(body->EffectSlash->isAlive()) << "the slash bursts on death";
    EXPECT_EQ(body->animator->currentStateName(), "Dead");
}

TEST_F(FishVisualsTest, StateChangesAreIgnoredInThePoolOrWhenSameUnlessForced) {
    FishBody* body = TakeBody();
    body->SetState(FishState::Move);
    // The state's name would not show a restart, but the count of entries would: a repeated Move
    // must leave it unchanged so that the animation does not start over.
    int enters = body->animator->stateEnterCount();
    body->SetState(FishState::Move);
    EXPECT_EQ(body->animator->stateEnterCount(), enters);
    // This flag marks a body as lying in the pool, where an ordinary change is dropped; the forced
    // one below gets through.
    body->isDestroy = true;
    body->SetState(FishState::Rush);
    EXPECT_EQ(body->curState, FishState::Move);
    body->SetState(FishState::Rush, true);
    EXPECT_EQ(body->curState, FishState::Rush);
    // The end screen's pose: only the trigger.
    body->isDestroy = false;
    body->ForceChangeBodyAnim(FishState::Idle);
    EXPECT_EQ(body->animator->currentStateName(), "Idle");
    // The animator has gone to Idle while curState still says Rush, so after this call the two no
    // longer agree.
    EXPECT_EQ(body->curState, FishState::Rush);
}

TEST_F(FishVisualsTest, ABodyWithoutAnimatorSaysSoAndLooksAmongItsChildren) {
    LogCapture log;
    FishBody* body = TakeBody();
    // Kept for comparison: the body must find this same animator again, and not make a new one.
    Animator* real = body->animator;
    body->animator = nullptr;
    // The missing animator is noticed only when a state change needs it. The error is logged and
    // the pointer is filled again within the same call.
    body->SetState(FishState::Move);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't found animator of " + body->gameObject().name));
    EXPECT_EQ(body->animator, real);
}

TEST_F(FishVisualsTest, SteeringIsClampedIgnoresTheWrapAndDecays) {
    FishBody* body = TakeBody();
    // Two turns of 15 would make 30, which is held at the limit of 20.
    body->AddSteering(15);
    body->AddSteering(15);
    EXPECT_FLOAT_EQ(body->CurSteering, 20);
    body->AddSteering(-340);  // 360 -> 20: the wrap
    EXPECT_FLOAT_EQ(body->CurSteering, 20);
    // Only changes larger than 300 are taken for the wrap, so -300 itself still counts: 20 - 300 =
    // -280, held at -20.
    body->AddSteering(-300);  // exactly 300 is a turn
    EXPECT_FLOAT_EQ(body->CurSteering, -20);
    body->CurSteering = 2.5f;
    body->DecaySteering();
    // Each call takes 1 off. From 1.5 the next step would leave 0.5, which is within 1 and
    // therefore becomes 0, so the value does not swing around zero.
    EXPECT_FLOAT_EQ(body->CurSteering, 1.5f);
    body->DecaySteering();
    EXPECT_FLOAT_EQ(body->CurSteering, 0) << "once within 1 it is 0";
    body->CurSteering = -1.0f;
    body->DecaySteering();
    EXPECT_FLOAT_EQ(body->CurSteering, 0);
}

TEST_F(FishVisualsTest, TheSteeringSwingsTailAndFinsAfterThePose) {
    FishBody* body = TakeBody();
    SkeletonAnimation* rig = body->skeletonAnim;
    rig->state().ClearTracks();  // setup pose only: the swing is all there is
    // The tail takes the whole steering value with its sign turned, the two fins take half of it:
    // 12 gives -12 and -6.
    body->CurSteering = 12;
    // No time passes, but the pose is worked out anew and the swing is added on top of it.
    rig->UpdatePose(0);
    EXPECT_FLOAT_EQ(rig->FindBone("hip")->rotation, -12);
    EXPECT_FLOAT_EQ(rig->FindBone("leg_down")->rotation, -6);
    EXPECT_FLOAT_EQ(rig->FindBone("leg_down2")->rotation, -6);
    // The tail's world transform shows it in the same frame.
    EXPECT_NEAR(rig->FindBone("hip")->worldRotation(), -12, 1e-3f);
    body->CurSteering = 0;
    // Back at 0, which shows that the swing starts from the fresh pose each time and does not add
    // up from one update to the next.
    rig->UpdatePose(0);
    EXPECT_FLOAT_EQ(rig->FindBone("hip")->rotation, 0);
}

TEST_F(FishVisualsTest, GloveFeedback) {
    FishBody* body = TakeBody();
    // Each level adds 0.24 to the starting 0.8: 0.8, 1.04, 1.28.
    const float levels[] = {0.8f, 1.04f, 1.28f};
    for (int level = 1; level <= 3; ++level) {
        body->UpdateGlovePowerLevel(level);
        EXPECT_NEAR(body->GlovePower->gameObject().localScale.x, levels[level - 1], 1e-5f);
    }
    GameObject* blade = Arm(body);
    body->SetState(FishState::Move);
    // Longer than the half second a state's scale change takes, so the pulse starts from a blade
    // at rest.
    engine.RunGameSeconds(0.6);
    body->ShortPowerUpGlove();
    engine.RunGameSeconds(0.1);
    // The pulse goes beyond the rush scale, to one and a half times of it, and is back at the
    // normal scale about a second later.
    EXPECT_NEAR(blade->localScale.x, 1.5f * body->PowerGloveScale.x, 0.05f);
    engine.RunGameSeconds(1.05);
    EXPECT_NEAR(blade->localScale.x, body->NormalGloveScale.x, 1e-3f);
    // Not while rushing.
    body->SetState(FishState::Rush);
    engine.RunGameSeconds(0.6);
    body->ShortPowerUpGlove();
    engine.RunGameSeconds(0.1);
    // Had the pulse run, the scale would be near 1.5 times this value.
    EXPECT_NEAR(blade->localScale.x, body->PowerGloveScale.x, 1e-3f);
}

TEST_F(FishVisualsTest, ADroppedBladeFliesOffAndInitOrAttachPutsItBack) {
    FishBody* body = TakeBody();
    // The holder follows its bone frame by frame, so a few frames have to pass before its position
    // is worth remembering.
    engine.RunFrames(2);
    Vector3 held = body->BladeParent->localPosition;
    body->DropGlove();
    // The follower must be off while the blade flies, or it would pull the holder back to the
    // bone.
    EXPECT_FALSE(body->BoneFollower->enabled());
    engine.RunGameSeconds(1.05);
    float moved = (body->BladeParent->localPosition - held).Magnitude();
    // The distance is not fixed, so only its range of 2 to 4 units is checked, with a little room
    // for rounding.
    EXPECT_GE(moved, 2 - 1e-3f);
    EXPECT_LE(moved, 4 + 1e-3f);
    body->AttachGlove();
    EXPECT_TRUE(body->BoneFollower->enabled());
    // Switching the follower on does not move anything by itself; the next frame does. The
    // tolerance of 0.1 leaves room for the bone's own movement in the animation.
    engine.RunFrames(1);
    EXPECT_NEAR((body->BladeParent->localPosition - held).Magnitude(), 0, 0.1f) << "back on the bone";
    body->DropGlove();
    engine.RunGameSeconds(1.05);
    body->Init("Ryu");
    // Init puts the cached position and angles back directly, so no frame is needed and the
    // comparison can be exact.
    EXPECT_EQ(body->BladeParent->localPosition, body->cachedBladeParentPos);
    EXPECT_EQ(body->BladeParent->localEulerAngles, body->cachedBladeParentRotation);
}

TEST_F(FishVisualsTest, SlashEffectAndReturnToPool) {
    FishBody* body = TakeBody();
    body->PlaySlashEffect({3, 4});
    EXPECT_TRUE(body->EffectSlash->gameObject().activeInHierarchy());
    // The point is given in world coordinates, so the effect's world position is compared and not
    // its local one.
    EXPECT_NEAR(body->EffectSlash->gameObject().position().x, 3, 1e-4f);
    EXPECT_NEAR(body->EffectSlash->gameObject().position().y, 4, 1e-4f);
    EXPECT_TRUE(body->EffectSlash->isPlaying());
    int contacts = 0;
    body->OnContactEvent = [&](Collider2D&) { ++contacts; };
    // This state, the raised drawing order and glove level 3 all move the body away from how it
    // came out of the pool, so the checks after ReturnToPool see real resets.
    body->SetState(FishState::Move);
    body->ShowOnTop();
    EXPECT_EQ(body->skeletonAnim->sortingOrder, 98);
    body->UpdateGlovePowerLevel(3);
    body->ReturnToPool();
    EXPECT_TRUE(body->isDestroy);
    // A callback left behind would report this body's contacts to its former fish after the copy
    // has gone to another.
    EXPECT_FALSE(static_cast<bool>(body->OnContactEvent));
    EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_EQ(body->gameObject().parent(), PoolManager::ObjectsContainerTransform());
    EXPECT_EQ(body->skeletonAnim->sortingOrder, FishTemplates::kBodyOrder);
    // Level 3 had set the scale to 1.28; the pool gets it back at level 1.
    EXPECT_NEAR(body->GlovePower->gameObject().localScale.x, 0.8f, 1e-5f);
    for (const char* child : {"Effect_wave_slow", "Effect_wave_fast", "Effect_Slash"})
        EXPECT_FALSE(body->gameObject().Find(child)->activeSelf()) << child;
    EXPECT_TRUE(body->BoneFollower->enabled());
}

TEST_F(FishVisualsTest, BodyContactsReachTheCallbackOnlyOutOfThePool) {
    FishBody* body = TakeBody();
    int contacts = 0;
    body->OnContactEvent = [&](Collider2D&) { ++contacts; };
    GameObject* other = engine.CreateObject("other");
    auto* c = other->AddComponent<CircleCollider2D>(0.1f);
    // The handler is called directly, without a physics step, so nothing but the flag decides
    // whether the callback runs. It is still set when the second call is made.
    body->OnTriggerEnter2D(*c);
    EXPECT_EQ(contacts, 1);
    body->isDestroy = true;
    body->OnTriggerEnter2D(*c);
    EXPECT_EQ(contacts, 1);
}

// The two waves exclude each other, so a change of state has to switch one off as well as the
// other on.
TEST_F(FishVisualsTest, MovingAndRushingShowTheirWaves) {
    FishBody* body = TakeBody();
    body->SetState(FishState::Move);
    EXPECT_TRUE(body->EffectWaveSlow->activeSelf());
    EXPECT_FALSE(body->EffectWaveFast->activeSelf());
    body->SetState(FishState::Rush);
    EXPECT_FALSE(body->EffectWaveSlow->activeSelf());
    EXPECT_TRUE(body->EffectWaveFast->activeSelf());
}

// ---- the blade ------------------------------------------------------------------------

TEST_F(FishVisualsTest, ABladeHoldsTwiceItsLevelPlusOneHeadsTheOldestGoesFirst) {
    Blade* blade = TakeBlade(3);
    // 2 * 3 + 1 = 7, so the eight ids below are one too many.
    EXPECT_EQ(blade->bladeMaxHead, 7);
    std::vector<GameObject*> heads;
    const char* ids[] = {"Ryu", "Iron", "Sanata", "Wobbo", "nemo", "piranha", "gold", "puffer"};
    for (const char* id : ids) {
        GameObject* head = TakeHead(id);
        heads.push_back(head);
        blade->AddHead(head, id);
    }
    ASSERT_EQ(blade->headList.size(), 7u);
    EXPECT_EQ(blade->GetListHead().front(), "Iron") << "the eighth pushed out the first";
    EXPECT_EQ(blade->GetListHead().back(), "puffer");
    // The head that was pushed out is returned to the pool by the blade; nobody else holds it any
    // more.
    EXPECT_FALSE(heads[0]->activeSelf());
    EXPECT_EQ(heads[0]->parent(), PoolManager::ObjectsContainerTransform());
    for (size_t i = 0; i < blade->headList.size(); ++i) {
        GameObject* head = blade->headList[i];
        EXPECT_EQ(head->parent(), &blade->gameObject());
        // Heads stand 0.6 apart, beginning at 0.15, in the order of the list. After a push-out
        // everything moves down one place, so Iron is now at 0.15 and puffer at 6 * 0.6 + 0.15 =
        // 3.75.
        EXPECT_NEAR(head->localPosition.x, 0.6f * static_cast<float>(i) + 0.15f, 1e-5f);
        // Each head is drawn over the blade and over the heads before it. The true includes
        // inactive objects in the search.
        EXPECT_EQ(head->GetComponentInChildren<Renderer>(true)->sortingOrder,
                  blade->bladeSprite->sortingOrder + static_cast<int>(i) + 1);
        EXPECT_TRUE(head->activeSelf());
    }
    blade->ReturnToPool();
    EXPECT_TRUE(blade->isDestroy);
    EXPECT_TRUE(blade->headList.empty());
    // The blade gives its heads back before it goes itself, so none stays hanging on a pooled
    // blade.
    for (GameObject* head : heads) EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(blade->gameObject().parent(), PoolManager::ObjectsContainerTransform());
}

TEST_F(FishVisualsTest, BladeLevelsAndHeadListsAdoptedOrCleared) {
    EXPECT_EQ(TakeBlade(1)->bladeMaxHead, 3);
    EXPECT_EQ(TakeBlade(2)->bladeMaxHead, 5);
    Blade* blade = TakeBlade(1);
    std::vector<GameObject*> heads{TakeHead("Ryu"), TakeHead("Iron")};
    // Makes the heads look as if they came from another blade, active and turned, so that the
    // reset of their angle can be seen.
    for (GameObject* h : heads) {
        h->SetActive(true);
        h->localEulerAngles = Vector3(0, 0, 45);
    }
    // The whole list is taken over: each head becomes a child of this blade and gets its place by
    // index, the second one at 0.6 + 0.15 = 0.75.
    blade->SetListHead(heads);
    EXPECT_EQ(heads[1]->parent(), &blade->gameObject());
    EXPECT_FLOAT_EQ(heads[1]->localEulerAngles.z, 0);
    EXPECT_NEAR(heads[1]->localPosition.x, 0.75f, 1e-5f);
    blade->ClearListHeadGo();
    EXPECT_TRUE(blade->headList.empty());
    EXPECT_FALSE(heads[0]->activeSelf());
    // A copy blade destroys its heads.
    blade->isClone = true;
    // Not touched again after the clear, because the copy's head is destroyed and the pointer no
    // longer leads anywhere.
    GameObject* h = TakeHead("gold");
    blade->AddHead(h, "gold");
    blade->ClearListHeadGo();
    engine.ProcessDestroys();
    EXPECT_TRUE(blade->headList.empty());
    blade->ShowOnTop();
    EXPECT_EQ(blade->bladeSprite->sortingOrder, 99);
    blade->ReturnToPool();
    EXPECT_EQ(blade->bladeSprite->sortingOrder, FishTemplates::kBladeOrder);
}

// ---- the name label -------------------------------------------------------------------

TEST_F(FishVisualsTest, NamesAreCutToFifteenCharacters) {
    // With a limit of 15, a name of 14 characters passes whole, while one of 15 or more keeps its
    // first 13 and gets three dots.
    EXPECT_EQ(FishName::GetMaxNameStr("", 15), "");
    EXPECT_EQ(FishName::GetMaxNameStr("Fourteen chars", 15), "Fourteen chars");
    EXPECT_EQ(FishName::GetMaxNameStr("Fifteen chars!!", 15), "Fifteen chars...");
    EXPECT_EQ(FishName::GetMaxNameStr("A much longer player name", 15), "A much longer...");
    // Characters, not bytes: accented letters are never split.
    EXPECT_EQ(FishName::GetMaxNameStr("Ñandú Ñandú Ñandú", 15), "Ñandú Ñandú Ñ...");
    EXPECT_EQ(FishName::GetMaxNameStr("Zoë", 15), "Zoë");
}

TEST_F(FishVisualsTest, TheFlagShowsForACountryAndTheTopThreeWearCrowns) {
    GameObject* o = PoolManager::GetPoolByName("playerName")->GetPooledObject(true);
    auto* name = o->GetComponent<FishName>();
    name->Init("Marie", "FR");
    EXPECT_EQ(name->NameText->text(), "Marie");
    // The same badge picture shows either the flag or a crown, so its key tells which of the two
    // is up.
    EXPECT_EQ(name->badgeKey(), FlagArt::Key("FR"));
    EXPECT_TRUE(name->FlagImage->gameObject().activeSelf());
    name->UpdateRank(1);
    EXPECT_EQ(name->badgeKey(), "crown_1");
    name->UpdateRank(3);
    EXPECT_EQ(name->badgeKey(), "crown_3");
    name->UpdateRank(4);
    // Rank 4 has no crown, so the label goes back to the flag it was given in Init.
    EXPECT_EQ(name->badgeKey(), FlagArt::Key("FR")) << "the remembered flag again";
    // Codes without a flag show the default country's.
    name->Init("Jo", "FU");
    EXPECT_EQ(name->badgeKey(), FlagArt::Key("US"));
    // No country: neither flag nor crown.
    name->Init("Offline", "");
    EXPECT_FALSE(name->FlagImage->gameObject().activeSelf());
    // The country decides first: without one, even the best rank brings no badge.
    name->UpdateRank(1);
    EXPECT_FALSE(name->FlagImage->gameObject().activeSelf());
    EXPECT_FALSE(name->badgeShown());
}

// ---- small helpers --------------------------------------------------------------------

TEST_F(FishVisualsTest, PointFloatingRisesThreeUnitsAndFadesInTwoSeconds) {
    GameObject* o = engine.Instantiate(FishTemplates::kPointFloatingTemplate);
    auto* p = o->GetComponent<PointFloating>();
    // Sets the text, full opacity and the starting place in one go; y then runs from 2 to 5.
    p->Init(25, Vector3(1, 2, 0));
    EXPECT_EQ(p->mPoint->text(), "+ 25");
    EXPECT_FLOAT_EQ(p->mPoint->color.a, 1);
    EXPECT_EQ(o->localPosition, Vector3(1, 2, 0));
    engine.RunGameSeconds(1.0);
    // Eased in exponentially: little has happened half-way.
    EXPECT_LT(o->localPosition.y, 2.2f);
    EXPECT_GT(p->mPoint->color.a, 0.9f);
    engine.RunGameSeconds(1.05);
    EXPECT_NEAR(o->localPosition.y, 5, 1e-3f);
    EXPECT_NEAR(p->mPoint->color.a, 0, 1e-3f);
    // If the earlier tween were still at work, it would go on fading the reused label.
    p->Init(5, Vector3(0, 0, 0));  // again: the old tween is gone
    EXPECT_FLOAT_EQ(p->mPoint->color.a, 1);
    EXPECT_EQ(p->mPoint->text(), "+ 5");
}

TEST_F(FishVisualsTest, CrownsBonesAndEffects) {
    // FishCrown: crown i shows for rank i + 1 only.
    GameObject* c = engine.CreateObject("crown");
    auto* crown = c->AddComponent<FishCrown>();
    for (int i = 0; i < 3; ++i) crown->crownList.push_back(c->CreateChild("c" + std::to_string(i)));
    crown->SetCrown(2);
    EXPECT_FALSE(crown->crownList[0]->activeSelf());
    EXPECT_TRUE(crown->crownList[1]->activeSelf());
    EXPECT_FALSE(crown->crownList[2]->activeSelf());
    // No crown belongs to a rank beyond the list, so all of them go off and none is left from the
    // rank before.
    crown->SetCrown(7);
    for (GameObject* g : crown->crownList) EXPECT_FALSE(g->activeSelf());

    // FishBone: back to the pool manager after two seconds.
    GameObject* bone = engine.Instantiate(FishTemplates::kFishBoneTemplate);
    // The two waits add up to 2.1 s, with one check on either side of the two-second mark.
    engine.RunGameSeconds(1.9);
    EXPECT_TRUE(bone->activeSelf());
    engine.RunGameSeconds(0.2);
    EXPECT_FALSE(bone->activeSelf());
    EXPECT_EQ(bone->parent(), PoolManager::ObjectsContainerTransform());

    // ParticleSystemUtil: only a one-shot effect asked to be active restarts.
    GameObject* fx = engine.CreateObject("fx");
    // The effect is set up while inactive, so playOnAwake is already off when it wakes, and
    // whatever plays later was started by the helper.
    fx->SetActive(false);
    auto* once = fx->AddComponent<ParticleSystem>();
    ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 50;
    once->SetSettings(s);
    fx->SetActive(true);
    // Asking for false starts nothing; the effect passed in is simply returned.
    EXPECT_EQ(ParticleSystemUtil::SetActive(once, false), once);
    EXPECT_FALSE(once->isPlaying());
    ParticleSystemUtil::SetActive(once, true);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0);
    GameObject* loopObject = engine.CreateObject("loop");
    loopObject->SetActive(false);
    auto* loop = loopObject->AddComponent<ParticleSystem>();
    // Looping is left at its default here, which is what sets this effect apart from the one
    // above.
    ParticleSettings l;
    l.playOnAwake = false;
    loop->SetSettings(l);
    loopObject->SetActive(true);
    ParticleSystemUtil::SetActive(loop, true);
    EXPECT_FALSE(loop->isPlaying());
    // Null is passed through, so callers may hand in an effect they do not have.
    EXPECT_EQ(ParticleSystemUtil::SetActive(nullptr, true), nullptr);
}

TEST_F(FishVisualsTest, ResetPerEnableReplaysItsEffectAndGradientColoursTheQuad) {
    LogCapture log;
    GameObject* holder = engine.CreateObject("holder");
    holder->SetActive(false);
    holder->AddComponent<ParticleSystemResetPerEnable>();
    GameObject* child = holder->CreateChild("fx");
    auto* p = child->AddComponent<ParticleSystem>();
    ParticleSettings s;
    // With this off, the effect can only be playing because the component on the holder started
    // it.
    s.playOnAwake = false;
    p->SetSettings(s);
    // Leaves old particles behind, so the count of 0 after enabling shows that the effect was
    // cleared before it was replayed.
    p->Emit(5);
    holder->SetActive(true);
    EXPECT_EQ(p->particleCount(), 0) << "cleared";
    EXPECT_TRUE(p->isPlaying());
    GameObject* empty = engine.CreateObject("empty");
    empty->SetActive(false);
    empty->AddComponent<ParticleSystemResetPerEnable>();
    empty->SetActive(true);
    // The message ends with the object's name, and enabling goes on without an effect.
    EXPECT_TRUE(log.ContainsPart("Unfound particleSystem in empty"));

    GameObject* q = engine.CreateObject("quad");
    auto* quad = q->AddComponent<MeshQuad>();
    quad->SetQuad({0, 0}, {1, 1});
    auto* gradient = q->AddComponent<GradientColor>();
    // The colours are put on during a frame and not when the component is added.
    engine.RunFrames(1);
    ASSERT_TRUE(gradient->applied());
    const Color32 red = Color32::From(Color(1, 0, 0, 1)), blue = Color32::From(Color(0, 0, 1, 1));
    // Vertices 0 and 2 share one end of the gradient, 1 and 3 the other. The test sets no colours,
    // so these are the component's own.
    EXPECT_EQ(quad->mesh.vertices[0].color, red);
    EXPECT_EQ(quad->mesh.vertices[1].color, blue);
    EXPECT_EQ(quad->mesh.vertices[2].color, red);
    EXPECT_EQ(quad->mesh.vertices[3].color, blue);
    GameObject* bare = engine.CreateObject("bare");
    bare->AddComponent<MeshQuad>();
    auto* none = bare->AddComponent<GradientColor>();
    // This quad was never given corners by SetQuad, so the gradient has nothing to colour and
    // reports that it was not applied.
    engine.RunFrames(1);
    EXPECT_FALSE(none->applied());
}

// A match of its own: the player and twenty bots played to the end never grow a fish
// pool, and leaving the match scene brings every part home.
TEST(FishPools, AFullMatchNeverGrowsThemAndLeavingTheMatchBringsThePartsHome) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.maxBot = 20;
    // A fixed seed makes the bots play the same match on each run, so a failure can be repeated.
    options.seed = 5;
    LogCapture log;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    ASSERT_NE(match.Start(), nullptr);
    std::vector<std::pair<Pool*, size_t>> sizes;
    // Taken right after the start, when the pools are built. A pool that runs dry would add
    // copies, so a larger size at the end gives it away.
    for (Pool& p : PoolManager::instance->pools) sizes.emplace_back(&p, p.pooledObjects.size());
    match.RunToEnd(200);
    for (auto [pool, size] : sizes) EXPECT_EQ(pool->pooledObjects.size(), size) << pool->name << " grew";
    EXPECT_FALSE(log.ContainsPart("Didn't found this body"));
    int inUse = 0;
    for (auto [pool, size] : sizes)
        for (GameObject* o : pool->pooledObjects) inUse += o->activeSelf() ? 1 : 0;
    // Fish that are still alive at the end hold on to their parts. Each has a body, a blade and a
    // label, so at least three active copies are expected per fish.
    std::vector<FishRenderer*> shown;
    match.engine().FindObjectsOfType(shown);  // the fish still in the arena
    EXPECT_GE(shown.size(), 2u);
    EXPECT_GE(inUse, static_cast<int>(shown.size()) * 3) << "bodies, blades and names of the fish in the arena";

    // An empty scene, there only so that loading it tears the match down.
    match.engine().scenes().Register("Elsewhere", [](Scene&) {});
    match.engine().scenes().LoadScene("Elsewhere");
    for (auto [pool, size] : sizes) {
        // A part still hanging on a fish would be destroyed along with the scene, so fish have to
        // hand their parts back while they are being removed.
        EXPECT_EQ(pool->pooledObjects.size(), size) << pool->name << " lost copies with the scene";
        for (GameObject* o : pool->pooledObjects) {
            EXPECT_FALSE(o->activeSelf()) << pool->name;
            EXPECT_EQ(o->parent(), PoolManager::ObjectsContainerTransform()) << pool->name;
        }
    }
}

}  // namespace
}  // namespace reef::test

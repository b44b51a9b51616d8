/*
 * Checks the bone rig from its data to its drawing. MakeRig builds one small rig with known
 * numbers; a Skeleton holds its pose, and an AnimationState moves its tracks on with Update and
 * writes them into the skeleton with Apply, in that order. The later tests put the same rig on a
 * SkeletonAnimation component, which takes these steps itself on every frame or in UpdatePose,
 * calls its hooks and draws the slots' art. A BoneFollower then carries a bone's place over to
 * another object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// A small rig: root -> body -> (hip -> tail), with a wag animation.
std::shared_ptr<SkeletonData> MakeRig() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "test";
    int root = data->AddBone("root", -1);
    int body = data->AddBone("body", root, 1, 0);
    // The hip is turned 90 degrees in the setup pose, so the angles expected under an animation
    // are 90 plus the animation's offset.
    int hip = data->AddBone("hip", body, -1, 0, 90);
    data->AddBone("tail", hip, 0.5f, 0, 0, 2, 1);
    // The last number is the drawing order. The tail has 0 and the body 1, so the tail is drawn
    // first though it is added second.
    int bodySlot = data->AddSlot("body", body, 1);
    int tailSlot = data->AddSlot("tail", hip, 0);
    data->AddSkin("default").Set(bodySlot, "art_body");
    // Asking for default again adds to the same skin: the tests find both art_body and art_tail in
    // it. The red skin gets no tail on purpose, to exercise the fallback.
    data->AddSkin("default").Set(tailSlot, "art_tail");
    data->AddSkin("red").Set(bodySlot, "art_body_red");
    AnimationData& wag = data->AddAnimation("Wag", 1.0f);
    // The hip swings out to 20 degrees at half a second and back to 0. The body rises by 2 and
    // stretches to 3 evenly over the whole second, so each moment has its own mix of values.
    wag.Rotate(hip).Key(0, 0).Key(0.5f, 20).Key(1.0f, 0);
    wag.Translate(body).Key(0, 0, 0).Key(1.0f, 0, 2);
    wag.Scale(body).Key(0, 1, 1).Key(1.0f, 3, 1);
    AnimationData& ease = data->AddAnimation("Ease", 1.0f);
    ease.Rotate(hip).Eased(0, 0, 0, Ease::InQuad).Key(1.0f, 10);
    AnimationData& step = data->AddAnimation("Step", 1.0f);
    step.Rotate(hip).Key(0, 0, 0, CurveType::Stepped).Key(1.0f, 10);
    data->Finish();
    return data;
}

TEST(Skeleton, ChildBonesComposeTheirParentsTransforms) {
    Skeleton s(MakeRig());
    // hip sits at body (1, 0) + (-1, 0) = origin, turned 90; tail 0.5 along hip's +x = up.
    const Bone* tail = s.FindBone("tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_NEAR(tail->worldPosition().x, 0, 1e-5f);
    EXPECT_NEAR(tail->worldPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(tail->worldRotation(), 90, 1e-4f);
    // A turned parent carries its child round; a scaled parent stretches the child's offset.
    s.FindBone("body")->rotation = 90;
    s.FindBone("body")->scaleX = 2;
    // The local fields were written directly, so the world transforms have to be made again before
    // they are read.
    s.UpdateWorldTransform();
    // body: at (1,0), turned 90, x scaled 2: hip offset (-1,0) -> (-2,0) -> turned -> (0,-2) + (1,0).
    EXPECT_NEAR(s.FindBone("hip")->worldPosition().x, 1, 1e-5f);
    EXPECT_NEAR(s.FindBone("hip")->worldPosition().y, -2, 1e-5f);
    // The angle is compared through DeltaAngle because 180 and -180 are the same direction, and
    // rounding can give either.
    EXPECT_NEAR(Mathf::DeltaAngle(s.FindBone("hip")->worldRotation(), 180), 0, 1e-3f);
    EXPECT_EQ(s.FindBone("nothing"), nullptr);
}

TEST(Skeleton, AddingABoneBeforeItsParentIsRefused) {
    test::LogCapture log;
    SkeletonData data;
    // No bone has index 3 yet, and a parent has to be in before its child. The refusal is -1, the
    // number that marks a root when given as a parent, so a caller has to check it before passing
    // it on.
    EXPECT_EQ(data.AddBone("orphan", 3), -1);
    int a = data.AddBone("a", -1);
    EXPECT_EQ(data.AddBone("a", a), -1) << "names are unique";
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "orphan"));
}

TEST(Skeleton, PoseAtKeyTimesAndBetweenThem) {
    auto data = MakeRig();
    Skeleton s(data);
    AnimationState state(data.get());
    // No cross-fade, so the pose comes from the current animation alone and can be compared with
    // exact values.
    state.defaultMix = 0;
    ASSERT_NE(state.SetAnimation(0, "Wag", true), nullptr);
    struct Case {
        float t, hip, bodyY, bodyScaleX;
    };
    // At 0.25 s the hip is half-way to 20, so 90 + 10 = 100; the body is at 0.25 * 2 = 0.5 and its
    // scale at 1 + 0.25 * 2 = 1.5. At 0.75 s the hip is half-way back and reads 100 again, while
    // the other two have gone on.
    const Case cases[] = {{0, 90, 0, 1}, {0.25f, 100, 0.5f, 1.5f}, {0.5f, 110, 1, 2}, {0.75f, 100, 1.5f, 2.5f}};
    float played = 0;
    for (const Case& c : cases) {
        // Update takes the time since the last call, not a point in time, so the part already
        // played is subtracted.
        state.Update(c.t - played);
        played = c.t;
        state.Apply(s);
        EXPECT_NEAR(s.FindBone("hip")->rotation, c.hip, 1e-4f) << c.t;
        EXPECT_NEAR(s.FindBone("body")->y, c.bodyY, 1e-4f) << c.t;
        EXPECT_NEAR(s.FindBone("body")->scaleX, c.bodyScaleX, 1e-4f) << c.t;
        EXPECT_NEAR(s.FindBone("body")->x, 1, 1e-5f) << "offsets add to the setup pose";
    }
}

TEST(Skeleton, ALoopingTrackWrapsAndAHeldOneStopsAtItsEnd) {
    auto data = MakeRig();
    Skeleton s(data);
    AnimationState state(data.get());
    state.defaultMix = 0;
    TrackEntry* loop = state.SetAnimation(0, "Wag", true);
    state.Update(1.25f);  // a quarter into the second loop
    EXPECT_NEAR(loop->AnimationTime(), 0.25f, 1e-5f);
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("hip")->rotation, 100, 1e-4f);
    state.Update(0.75f);  // exactly two loops: back to the start pose
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("hip")->rotation, 90, 1e-3f);
    // A looping track does not count as complete, even after two full rounds.
    EXPECT_FALSE(loop->IsComplete());

    TrackEntry* held = state.SetAnimation(0, "Wag", false);
    // This runs past the one-second end. A looping track would wrap to 0.7 s with the body at 1.4;
    // the held one stays at 1.0 s with the body at 2.
    state.Update(1.7f);
    EXPECT_NEAR(held->AnimationTime(), 1.0f, 1e-6f);
    EXPECT_TRUE(held->IsComplete());
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("body")->y, 2, 1e-4f) << "held on the last key";
}

TEST(Skeleton, EasedAndSteppedKeysShapeTheirSegment) {
    auto data = MakeRig();
    Skeleton s(data);
    AnimationState state(data.get());
    state.defaultMix = 0;
    state.SetAnimation(0, "Ease", true);
    state.Update(0.5f);
    state.Apply(s);
    // InQuad is t squared, so half-way through the second the offset is 10 * 0.25 = 2.5, where a
    // straight line would give 5.
    EXPECT_NEAR(s.FindBone("hip")->rotation, 90 + 10 * EaseEvaluate(Ease::InQuad, 0.5f), 1e-4f);
    state.SetAnimation(0, "Step", true);
    // A linear key would have turned the hip to 99 by now. The stepped one keeps its first value
    // up to the next key.
    state.Update(0.9f);
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("hip")->rotation, 90, 1e-4f) << "a stepped key holds until the next";
}

TEST(Skeleton, TrackTimeScaleAndCrossFade) {
    auto data = MakeRig();
    Skeleton s(data);
    AnimationState state(data.get());
    state.defaultMix = 0;
    TrackEntry* e = state.SetAnimation(0, "Wag", true);
    e->timeScale = 2;
    state.Update(0.25f);
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("hip")->rotation, 110, 1e-4f) << "twice as fast: at the peak after a quarter second";

    state.defaultMix = 0.2f;
    // The outgoing Wag goes on playing at its own time scale of 2 while it fades, so 0.1 s of fade
    // moves it by 0.2 s.
    state.SetAnimation(0, "Step", true);  // hip 0 offset throughout its first second
    state.Update(0.1f);                   // half-way through the fade
    state.Apply(s);
    // Wag at 0.5 + 0.2 = 0.7 s: offset 12; half of it fades out over Step's 0.
    EXPECT_NEAR(s.FindBone("hip")->rotation, 90 + 0.5f * 12, 1e-3f);
    // That makes 0.25 s since the switch, past the 0.2 s fade, so the outgoing entry is dropped
    // and mixFrom is null again.
    state.Update(0.15f);
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("hip")->rotation, 90, 1e-4f) << "the fade is over";
    EXPECT_EQ(state.GetCurrent(0)->mixFrom, nullptr);
}

TEST(Skeleton, UnknownAnimationsKeepTheTrack) {
    test::LogCapture log;
    auto data = MakeRig();
    AnimationState state(data.get());
    state.SetAnimation(0, "Wag", true);
    EXPECT_EQ(state.SetAnimation(0, "Fly", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "Wag");
    // kMaxTracks is one past the last usable track index, so it is refused just as an unknown name
    // is.
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "Wag", true), nullptr);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "has no animation named Fly"));
}

TEST(Skeleton, SkinSwitchPicksTheSlotArtAndFallsBackToTheDefaultSkin) {
    auto data = MakeRig();
    Skeleton s(data);
    int body = data->FindSlot("body"), tail = data->FindSlot("tail");
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(body))->artKey, "art_body");
    ASSERT_TRUE(s.SetSkin("red"));
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(body))->artKey, "art_body_red");
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(tail))->artKey, "art_tail") << "red has no tail: the default's";
    EXPECT_FALSE(s.SetSkin("blue"));
    EXPECT_EQ(s.skin()->name, "red") << "an unknown skin changes nothing";
    ASSERT_TRUE(s.SetSkin("default"));
    EXPECT_EQ(s.AttachmentOf(static_cast<size_t>(body))->artKey, "art_body");
    // Drawing order follows the slots' orders, not the order they were added in.
    EXPECT_EQ(data->drawOrder(), (std::vector<int>{tail, body}));
}

// ---- the component ------------------------------------------------------------------

const char* kBox = R"({ "key": "%s", "bakeScale": 16, "shapes": [ { "rect": [-0.5, -0.5, 1, 1, 0], "fill": "#FF0000" } ] })";

// Fills the key into the box text. The buffer has to hold the whole text: snprintf would cut a
// longer one short, and broken JSON would be left.
std::string Box(const char* key) {
    char buf[256];
    std::snprintf(buf, sizeof buf, kBox, key);
    return buf;
}

TEST(SkeletonAnimation, TheHookRunsAfterThePoseAndItsRotationsHoldForTheFrame) {
    Engine engine;
    auto data = MakeRig();
    GameObject* o = engine.CreateObject("rig");
    auto* rig = o->AddComponent<SkeletonAnimation>();
    rig->Initialize(data);
    rig->state().defaultMix = 0;
    rig->SetAnimation(0, "Wag", true);
    std::vector<std::string> order;
    float seenHip = 0;
    // The complete handler stays connected after the local one is removed. This flag turns off its
    // checks, which expect the extra 45 degrees.
    bool hooked = true;
    // The object given here is also the handle by which Disconnect(o) later takes the handler off.
    rig->UpdateLocal.Connect(o, [&](SkeletonAnimation& a) {
        order.push_back("local");
        Bone* hip = a.FindBone("hip");
        seenHip = hip->rotation;  // the animated pose is already there
        hip->rotation += 45;      // the game's swing
    });
    rig->UpdateComplete.Connect(o, [&](SkeletonAnimation& a) {
        order.push_back("complete");
        if (!hooked) return;
        const Bone& hip = *a.FindBone("hip");
        const Bone& body = *a.FindBone("body");
        EXPECT_NEAR(hip.rotation, seenHip + 45, 1e-4f);
        // The parent's world transform times the hip's own local values has to give the hip's
        // world transform. Had the world pass run before the hook, the 45 degrees would be missing
        // from it.
        Affine2 expect = body.world * Affine2::TRS({hip.x, hip.y}, seenHip + 45, {hip.scaleX, hip.scaleY});
        EXPECT_NEAR(hip.world.a, expect.a, 1e-5f) << "the world transforms are made from the hook's pose";
        EXPECT_NEAR(hip.world.b, expect.b, 1e-5f);
    });
    rig->UpdatePose(0.5f);
    EXPECT_NEAR(seenHip, 110, 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"local", "complete"}));
    order.clear();
    EXPECT_NEAR(rig->FindBone("hip")->rotation, 155, 1e-4f) << "the hook's rotation sticks for this frame";
    // Next pose update starts from the animation again: the swing does not pile up.
    rig->UpdatePose(0);
    EXPECT_NEAR(rig->FindBone("hip")->rotation, 155, 1e-4f);
    rig->UpdateLocal.Disconnect(o);
    hooked = false;
    rig->UpdatePose(0);
    EXPECT_NEAR(rig->FindBone("hip")->rotation, 110, 1e-4f);
}

TEST(SkeletonAnimation, EveryFrameUpdatesThePoseAndAFollowerTracksItsBone) {
    Engine engine;
    auto data = MakeRig();
    GameObject* o = engine.CreateObject("rig");
    o->localPosition = Vector3(10, 0, 0);
    auto* rig = o->AddComponent<SkeletonAnimation>();
    rig->Initialize(data);
    rig->state().defaultMix = 0;
    rig->SetAnimation(0, "Wag", true);
    GameObject* held = o->CreateChild("held");
    auto* follower = held->AddComponent<BoneFollower>();
    follower->skeletonAnimation = rig;
    ASSERT_TRUE(follower->SetBone("tail"));
    engine.RunFrames(15);  // a quarter second: hip at +10
    // One pose update a frame, and neither Initialize nor SetAnimation adds to the count.
    EXPECT_EQ(rig->poseUpdates(), 15);
    const Bone* tail = rig->FindBone("tail");
    // The held object is a child of the rig's object, so its local position equals the bone's
    // position inside the rig. The rig's offset of 10 shows up in its world position alone.
    EXPECT_NEAR(held->localPosition.x, tail->worldPosition().x, 1e-5f);
    EXPECT_NEAR(held->localPosition.y, tail->worldPosition().y, 1e-5f);
    EXPECT_NEAR(held->localEulerAngles.z, tail->worldRotation(), 1e-4f);
    EXPECT_NEAR(held->position().x, 10 + tail->worldPosition().x, 1e-4f);
    // A disabled follower lets its object go.
    follower->SetEnabled(false);
    held->localPosition = Vector3(5, 5, 0);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(held->localPosition.x, 5);
    follower->SetEnabled(true);
    EXPECT_NEAR(held->localPosition.x, rig->FindBone("tail")->worldPosition().x, 1e-5f) << "back on the bone at once";
    // Not a child of the rig: it follows in world space.
    GameObject* outside = engine.CreateObject("outside");
    auto* far = outside->AddComponent<BoneFollower>();
    far->skeletonAnimation = rig;
    far->SetBone("tail");
    engine.RunFrames(1);
    // BoneToWorld takes in the placing of the rig's object as well, which an object outside the
    // rig needs.
    Affine2 w = rig->BoneToWorld(*rig->FindBone("tail"));
    EXPECT_NEAR(outside->position().x, w.tx, 1e-4f);
    EXPECT_NEAR(outside->position().y, w.ty, 1e-4f);
}

TEST(SkeletonAnimation, DrawsTheSkinsArtInSlotOrder) {
    Engine engine;
    ArtLibrary library;
    library.LoadText(Box("art_body"), "t");
    library.LoadText(Box("art_tail"), "t");
    library.LoadText(Box("art_body_red"), "t");
    // The current library is shared by the whole process, so the one before is kept and put back
    // at the end.
    ArtLibrary* previous = ArtLibrary::Current();
    ArtLibrary::SetCurrent(&library);
    auto data = MakeRig();
    // The art keys are looked up in the library here, so its entries have to be loaded first.
    data->ResolveArt(&library);
    GameObject* o = engine.CreateObject("rig");
    auto* rig = o->AddComponent<SkeletonAnimation>();
    rig->Initialize(data);
    rig->sortingOrder = 7;
    DrawList list;
    CameraView view;
    RenderContext ctx{list, view, view.WorldToScreenMatrix(), view.WorldToScreenMatrix() * o->LocalToWorld(), nullptr};
    rig->Draw(ctx);
    ASSERT_FALSE(list.commands().empty());
    size_t triangles = list.triangleCount();
    EXPECT_GT(triangles, 0u);
    // The component's sorting order is passed on to every draw command, whichever slot the command
    // came from.
    for (const DrawCommand& c : list.commands()) EXPECT_EQ(c.orderInLayer, 7);
    Rect b;
    ASSERT_TRUE(rig->GetWorldBounds(b));
    EXPECT_TRUE(b.Contains({0, 0.5f}));
    // Without the library it was resolved in, nothing is drawn.
    ArtLibrary::SetCurrent(nullptr);
    list.Clear();
    rig->Draw(ctx);
    EXPECT_EQ(list.triangleCount(), 0u);
    ArtLibrary::SetCurrent(previous);
}

}  // namespace
}  // namespace reef

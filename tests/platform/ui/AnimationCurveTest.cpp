/*
 * Checks curve evaluation on its own, then a player that drives object properties from such
 * curves. The curve tests compare single values at chosen times. The player tests build an object,
 * give a clip curves addressed by child name and property, call Play and let the engine run game
 * time before reading the properties back. An empty child name aims at the object that holds the
 * player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/CanvasGroup.h"

namespace reef {
namespace {

TEST(AnimationCurveTest, EvaluatesKeysSegmentsAndClampsOutside) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t;
        float expected;
    };
    // The two trailing zeros of a key make the curve flat there, so halfway from 10 to 4 it gives
    // 7.
    AnimationCurve steps{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 4, 0, 0}};
    // The ease follows 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028. Outside its keys a curve
    // holds the nearest key's value, and without keys it gives 0.
    const Case cases[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear end key", AnimationCurve::Linear(0, 0, 2, 10), 2, 10},
        {"before first key", AnimationCurve::Linear(1, 3, 2, 5), -4, 3},
        {"after last key", AnimationCurve::Linear(1, 3, 2, 5), 9, 5},
        {"ease half way", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease is slow at the start", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f},
        {"flat keys hit their value", steps, 1, 10},
        {"second segment", steps, 1.5f, 7},
        {"constant", AnimationCurve::Constant(0, 3, 0.25f), 1.7f, 0.25f},
        {"empty curve", AnimationCurve{}, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-3f) << c.name;
}

TEST(AnimationCurveTest, KeysStaySortedAndMakeLinearStraightensSegments) {
    AnimationCurve c;
    // Added out of order on purpose: indexing must still go by time.
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    c.AddKey(1, 0);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0);
    EXPECT_EQ(c[2].time, 2);
    c.MakeLinear();
    EXPECT_NEAR(c.Evaluate(1.5f), 10, 1e-4f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0, 1e-4f);
}

TEST(AnimationPlayerTest, PlaysNamedClipsOnChildrenAndHoldsTheLastFrame) {
    Engine engine;
    GameObject* root = engine.CreateObject("Panel");
    GameObject* child = root->CreateChild("Card");
    auto* group = child->AddComponent<ui::CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pop";
    clip->SetCurve("Card", AnimatedProperty::PositionY, AnimationCurve::Linear(0, -100, 0.5f, 0));
    clip->SetCurve("Card", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 2, 1, 1));
    // The longest curve sets the length: 1 s from the scale, not 0.5 s from the card.
    EXPECT_FLOAT_EQ(clip->length(), 1);

    auto* player = root->AddComponent<AnimationPlayer>();
    player->AddClip(clip, "showAnimClip");
    EXPECT_FALSE(player->Play("missing"));
    ASSERT_TRUE(player->Play("showAnimClip"));
    // Play applies the first frame at once, before the engine has run.
    EXPECT_FLOAT_EQ(child->localPosition.y, -100);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    engine.RunGameSeconds(0.25);
    // The card moves 200 units a second, so a tolerance of 4 allows 0.02 s of frame rounding.
    EXPECT_NEAR(child->localPosition.y, -50, 4);
    EXPECT_TRUE(player->IsPlaying("showAnimClip"));
    engine.RunGameSeconds(1.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(child->localPosition.y, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(root->localScale.x, 1);
}

TEST(AnimationPlayerTest, LoopingClipWrapsAround) {
    Engine engine;
    GameObject* root = engine.CreateObject("Spinner");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "spin";
    clip->wrapMode = WrapMode::Loop;
    clip->SetCurve("", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 360));
    auto* player = root->AddComponent<AnimationPlayer>();
    player->clip = clip;
    ASSERT_TRUE(player->Play());
    engine.RunGameSeconds(2.25);
    EXPECT_TRUE(player->isPlaying());
    // 2.25 s into a 1 s loop is a quarter turn: 0.25 x 360 = 90.
    EXPECT_NEAR(root->localEulerAngles.z, 90, 8);
}

}  // namespace
}  // namespace reef

/*
 * Plays curve-driven widget animations on simulated game time and checks where the widget stands
 * part way and after the end. A test takes a fresh widget from Make, sets the fields its motion
 * needs, starts it with PlayGUIAnimation and lets engine_ run; the outcome is read from the
 * transform, the label text or the event counters. Those counters belong to the fixture, not to
 * one animation, so they add up over all widgets of a test unless it zeroes them.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "gui/GUIAnimation.h"

namespace reef::test {
namespace {

class GUIAnimationTest : public UiTest {
protected:
    // The rest pose is deliberately not the default one: position (5, 6, 0) and scale (2, 2, 1)
    // make a restore to zero or to unit scale show up as a failure. The linear curve from 0 to 1
    // makes the expected value at any time simple arithmetic, and its last key sets the length of
    // one run.
    GUIAnimation& Make(GUIAnimType type, float seconds = 0.5f) {
        GameObject* go = engine_.CreateObject("Widget");
        go->localPosition = {5, 6, 0};
        go->localScale = {2, 2, 1};
        auto* a = go->AddComponent<GUIAnimation>();
        a->animType = type;
        a->animCurve = AnimationCurve::Linear(0, 0, seconds, 1);
        a->AnimationBeginEvent.AddListener([this] { ++begins_; });
        a->AnimationEndEvent.AddListener([this] { ++ends_; });
        return *a;
    }
    int begins_ = 0, ends_ = 0;
};

// One run lasts 0.5 s. Several with three loops is over after 1.5 s, well inside its 3 s. Loop has
// finished at 0.5, 1.0, 1.5 and 2.0 s when the clock stops at 2.2 s, so four ends and a fifth
// begin are expected.
TEST_F(GUIAnimationTest, PlayTypesRunOnceSeveralTimesOrForeverInBothModes) {
    struct Case {
        const char* name;
        GUIAnimPlayType playType;
        int loopCount;
        bool routine;
        double run;
        int ends;
        bool stillPlaying;
    };
    // The Once rows carry a loopCount of 5 and the Loop rows a loopCount of 1, which proves that
    // only Several obeys the count.
    const Case cases[] = {
        {"once", GUIAnimPlayType::Once, 5, false, 2, 1, false},
        {"several", GUIAnimPlayType::Several, 3, false, 3, 3, false},
        {"loop", GUIAnimPlayType::Loop, 1, false, 2.2, 4, true},
        {"once as a routine", GUIAnimPlayType::Once, 5, true, 2, 1, false},
        {"several as a routine", GUIAnimPlayType::Several, 3, true, 3, 3, false},
        {"loop as a routine", GUIAnimPlayType::Loop, 1, true, 2.2, 4, true},
    };
    for (const Case& c : cases) {
        begins_ = ends_ = 0;
        GUIAnimation& a = Make(GUIAnimType::MoveHorizontal);
        a.moveDistance = 100;
        a.playType = c.playType;
        a.loopCount = c.loopCount;
        a.isResetPos = true;
        // The flags are reverse, reset and run as a routine. Both modes must give the same counts,
        // so the table repeats its three rows with only the last flag changed.
        a.PlayGUIAnimation({false, true, c.routine});
        EXPECT_EQ(a.isRunCoroutine, c.routine);
        engine_.RunGameSeconds(c.run);
        EXPECT_EQ(ends_, c.ends) << c.name;
        EXPECT_EQ(begins_, c.stillPlaying ? c.ends + 1 : c.ends) << c.name;
        EXPECT_EQ(a.isPlaying(), c.stillPlaying) << c.name;
        // The counters were compared before this call, so an end event raised by forcing cannot
        // disturb them. For the loop rows this is what stops the play and brings the widget back
        // from mid-run; for the others it comes after the end.
        a.ForceEndAnim();
        EXPECT_FALSE(a.isPlaying());
        EXPECT_EQ(a.gameObject().localPosition, Vector3(5, 6, 0)) << c.name;
        engine_.DestroyImmediate(&a.gameObject());
    }
}

// The widget rests at x = 5 and moves 100 over 1 s. After 0.25 s a forward run is at 5 + 25 = 30
// and a reversed one at 5 + 75 = 80; the tolerance of 3 allows 0.03 s of timing slack. Without a
// reset the forward run stays at 105 and oPosition follows it, so a later play would start from
// there.
TEST_F(GUIAnimationTest, ForwardReverseAndResetDecideWhereTheWidgetEnds) {
    struct Case {
        bool reverse, reset;
        float midX;    // at a quarter of the way
        float endX;
        float restAfter;
    };
    const Case cases[] = {
        {false, false, 30, 105, 105},  // ends moved; that place becomes its rest pose
        {false, true, 30, 5, 5},
        {true, false, 80, 5, 5},       // runs the curve backwards, ends at curve(0)
        {true, true, 80, 5, 5},
    };
    for (const Case& c : cases) {
        GUIAnimation& a = Make(GUIAnimType::MoveHorizontal, 1);
        a.moveDistance = 100;
        a.PlayGUIAnimation({c.reverse, c.reset});
        engine_.RunGameSeconds(0.25);
        EXPECT_NEAR(a.gameObject().localPosition.x, c.midX, 3) << c.reverse << c.reset;
        engine_.RunGameSeconds(1);
        EXPECT_FALSE(a.isPlaying());
        EXPECT_FLOAT_EQ(a.gameObject().localPosition.x, c.endX) << c.reverse << c.reset;
        EXPECT_FLOAT_EQ(a.oPosition.x, c.restAfter);
        // Forcing the end of a finished play leaves the widget where it is.
        a.ForceEndAnim();
        EXPECT_FLOAT_EQ(a.gameObject().localPosition.x, c.endX);
        engine_.DestroyImmediate(&a.gameObject());
    }
}

// A blink lasts 1 s and shows for the first 0.4 s, so the samples at 0.2, 0.6 and 1.2 s fall in
// shown, hidden and shown again. Hiding is done by scale 0, not by deactivating the object. The
// reversed pass expects the opposite at the same three moments.
TEST_F(GUIAnimationTest, BlinkShowsForItsPercentThenHidesAndEndsAtRestScale) {
    for (bool reverse : {false, true}) {
        GUIAnimation& a = Make(GUIAnimType::Blink, 1);
        a.showingPercent = 0.4f;
        a.playType = GUIAnimPlayType::Several;
        a.loopCount = 2;
        a.PlayGUIAnimation({reverse});
        const float on = reverse ? 0.0f : 2.0f, off = reverse ? 2.0f : 0.0f;
        engine_.RunGameSeconds(0.2);
        EXPECT_FLOAT_EQ(a.gameObject().localScale.x, on) << reverse;
        engine_.RunGameSeconds(0.4);  // 0.6 s: past 40 %
        EXPECT_FLOAT_EQ(a.gameObject().localScale.x, off) << reverse;
        engine_.RunGameSeconds(0.6);  // second blink, first part
        EXPECT_FLOAT_EQ(a.gameObject().localScale.x, on) << reverse;
        engine_.RunGameSeconds(1);
        EXPECT_FALSE(a.isPlaying());
        // The counter is not zeroed between the passes: two blinks forward give 2, two more in
        // reverse make 4.
        EXPECT_EQ(ends_, reverse ? 4 : 2);
        EXPECT_EQ(a.gameObject().localScale, Vector3(2, 2, 1)) << "back to its rest scale";
        engine_.DestroyImmediate(&a.gameObject());
    }
}

// Halfway from 10 to 20 the label reads about 15, and the last value must be exact, with no
// rounding left over. The money label is handed over as the target argument instead of being set
// in textBox.
TEST_F(GUIAnimationTest, ScrollAndZoomTypesWriteTheirValues) {
    GUIAnimation& count = Make(GUIAnimType::ScrollInt, 1);
    auto* label = count.gameObject().AddComponent<ui::Text>();
    count.textBox = label;
    count.fromInt = 10;
    count.toInt = 20;
    count.PlayGUIAnimation();
    engine_.RunGameSeconds(0.5);
    EXPECT_NEAR(std::stoi(label->text), 15, 1);
    engine_.RunGameSeconds(1);
    EXPECT_EQ(label->text, "20");
    count.isReverseAnim = true;
    count.PlayGUIAnimation({true});
    engine_.RunGameSeconds(2);
    EXPECT_EQ(label->text, "10");

    GUIAnimation& money = Make(GUIAnimType::ScrollFloat, 1);
    auto* cash = money.gameObject().AddComponent<ui::Text>();
    money.fromFloat = 0;
    money.toFloat = 2.5f;
    money.PlayGUIAnimation(GUIAnimType::ScrollFloat, std::any(cash));
    engine_.RunGameSeconds(2);
    EXPECT_EQ(cash->text, "2.5");

    GUIAnimation& zoom = Make(GUIAnimType::Zoom, 1);
    zoom.PlayGUIAnimation(GUIAnimType::Zoom, std::any(1.5f), {false, true});
    EXPECT_FLOAT_EQ(zoom.zoomScale, 1.5f);
    engine_.RunGameSeconds(0.5);
    // Expected here is 2 * 1.5 * 1.5 = 4.5, which is above rest scale times zoomScale (3). The
    // reset flag then brings the scale back to 2.
    EXPECT_NEAR(zoom.gameObject().localScale.x, 2 * 1.5f * 1.5f, 0.1f);
    engine_.RunGameSeconds(1);
    EXPECT_EQ(zoom.gameObject().localScale, Vector3(2, 2, 1));
}

// A target travels as std::any, so a wrong kind is only found at run time. It must be refused
// before anything changes: no play starts and animType keeps its old value.
TEST_F(GUIAnimationTest, WrongTargetKindsNoneTypeAndShortCurvesDoNothing) {
    GUIAnimation& a = Make(GUIAnimType::None);
    a.PlayGUIAnimation();
    EXPECT_FALSE(a.isPlaying());
    a.PlayGUIAnimation(GUIAnimType::RotateZ, std::any(Vector3(1, 2, 3)));  // wants a float
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.animType, GUIAnimType::None) << "a refused target leaves the type alone";
    a.PlayGUIAnimation(GUIAnimType::MoveToLocalPos, std::any(4.0f));       // wants a 3-vector
    EXPECT_FALSE(a.isPlaying());
    a.PlayGUIAnimation(GUIAnimType::RotateZ, std::any(90.0f));
    EXPECT_TRUE(a.isPlaying());
    engine_.RunGameSeconds(1);
    EXPECT_FLOAT_EQ(a.gameObject().localEulerAngles.z, 90);
    // A constant curve holds a single key and so has no length to play. The begin count of 1 below
    // comes from the accepted RotateZ play alone; none of the refused calls raised the event.
    a.animCurve = AnimationCurve::Constant(0, 0, 1);
    a.PlayGUIAnimation();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(begins_, 1);

    GUIAnimation& to = Make(GUIAnimType::MoveToLocalPos, 0.2f);
    // The vector is the destination itself, not an offset: the widget starts at (5, 6, 0) and
    // still ends at exactly (50, -50, 0).
    to.PlayGUIAnimation(GUIAnimType::MoveToLocalPos, std::any(Vector3(50, -50, 0)));
    engine_.RunGameSeconds(0.5);
    EXPECT_EQ(to.gameObject().localPosition, Vector3(50, -50, 0));
}

}  // namespace
}  // namespace reef::test

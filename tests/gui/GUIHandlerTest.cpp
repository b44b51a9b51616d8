/*
 * Takes screen slots through their life and checks the status, the view's calls and the pose of
 * the canvas children. A slot starts Invalid, gets its copy of the template on the first show, and
 * moves through Showing, Showed, Hiding and Hidden; a slot that destroys its copy returns to
 * Invalid. Tests call either the manager by slot index or the handler directly, then run the
 * engine clock, since scripted and clip transitions need game time while None mode finishes inside
 * the call. View(0) and guiObject exist only while there is a copy, so they are fetched after a
 * show.
 */
#include <gtest/gtest.h>

#include "GUITestSupport.h"
#include "platform/ui/AnimationPlayer.h"
#include "gui/GUIAnimation.h"

namespace reef::test {
namespace {

using Journal = std::vector<std::string>;

// Scripted slides use the same motion both ways, with the hide curve mirroring the show curve.
// Their 0.3 s length is what the waits in the tests are measured against: 0.1 s is mid-transition,
// 0.5 s is past the end.
class GUIHandlerTest : public GUITest {
protected:
    // A scripted slide: the curve runs from 1 (off screen) to 0 (in place) over 0.3 s.
    GUIHandlerBase* Scripted(GUIAnimShowHide motion = GUIAnimShowHide::MoveHorizontal) {
        GUIHandlerBase* h = AddSlot("Slide", 5, GUIAnimationType::Scripting);
        h->showAnim = motion;
        h->showCurve = AnimationCurve::Linear(0, 1, 0.3f, 0);
        h->hideAnim = motion;
        h->hideCurve = AnimationCurve::Linear(0, 0, 0.3f, 1);
        return h;
    }
    // Needs a live copy: guiObject is null before the first show and after a destroy.
    GameObject* Panel(GUIHandlerBase* h) { return h->guiObject->Find("Canvas/Panel"); }
};

// With no transition the status is final as soon as the call returns, so no engine time is run
// here.
TEST_F(GUIHandlerTest, ShowingInNoneModeIsImmediateAndShowingAgainDoesNothing) {
    GUIHandlerBase* h = AddSlot("Plain");
    EXPECT_EQ(h->status, GUIStatus::Invalid);
    Journal journal;
    Show(0, {TestView::Data{1}});
    ASSERT_NE(View(0), nullptr);
    // The view is created by the first show, so the journal can only be attached afterwards and
    // that show is missing from it. The later show is recorded without attaching again, which also
    // proves that hiding kept the same copy.
    View(0)->journal = &journal;
    EXPECT_EQ(h->status, GUIStatus::Showed);
    EXPECT_TRUE(h->guiObject->activeSelf());
    EXPECT_EQ(h->guiObject->parent()->name, "GUIRoot");
    EXPECT_EQ(h->guiCanvas->renderMode, ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(View(0)->shows, 1);

    // Already showing: true, no second Show on the view, the new record is ignored.
    EXPECT_TRUE(h->Show({TestView::Data{2}}));
    EXPECT_EQ(View(0)->shows, 1);
    EXPECT_EQ(View(0)->data->value, 1);

    manager_->HideGUI(0);
    EXPECT_EQ(h->status, GUIStatus::Hidden);
    EXPECT_FALSE(h->guiObject->activeSelf());
    EXPECT_EQ(View(0)->hides, 1);
    // The order is not symmetrical: the view's Hide comes after both hiding events, while its Show
    // comes before both showing events.
    EXPECT_EQ(journal, (Journal{"BeginHidding", "EndHidding", "Hide"}));
    journal.clear();
    manager_->HideGUI(0);  // hidden already
    EXPECT_EQ(View(0)->hides, 1);

    Show(0);
    EXPECT_EQ(journal, (Journal{"Show", "BeginShowing", "EndShowing"}));
    EXPECT_TRUE(manager_->IsShowed(0));
    EXPECT_TRUE(manager_->HasGUIShowed());
}

// The record lives in the view and survives a hide. An argument of the wrong type clears it
// instead of keeping the old one, and the empty show after that must not bring back the 9.
TEST_F(GUIHandlerTest, ViewKeepsItsRecordWhenShownWithoutArgumentsAndDropsAForeignOne) {
    AddSlot("Plain");
    struct Step {
        GUIArgs args;
        std::optional<int> expected;
    };
    const Step steps[] = {
        {{TestView::Data{7}}, 7},
        {{}, 7},                      // empty array: the previous record stays
        {{TestView::Data{9}}, 9},
        {{std::string("not a record")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Step& s : steps) {
        Show(0, s.args);
        ASSERT_NE(View(0), nullptr);
        EXPECT_EQ(View(0)->data.has_value(), s.expected.has_value());
        if (s.expected && View(0)->data) EXPECT_EQ(View(0)->data->value, *s.expected);
        // Without this hide the next show would find the slot already showing and ignore its
        // record.
        manager_->HideGUI(0);
    }
    EXPECT_EQ(View(0)->shows, 5);
    EXPECT_EQ(View(0)->hides, 5);
}

// At 0.1 s the show curve has fallen from 1 to about 0.67, so each motion is still clearly away
// from rest. The limits in the table are loose on purpose: they tell which property moved, not by
// how much.
TEST_F(GUIHandlerTest, ScriptedTransitionsMoveTheCanvasChildrenAndRestoreTheirRestPose) {
    struct Case {
        GUIAnimShowHide motion;
        bool (*midway)(GameObject& panel);
    };
    const Case cases[] = {
        {GUIAnimShowHide::MoveHorizontal, [](GameObject& p) { return p.localPosition.x > 100; }},
        {GUIAnimShowHide::MoveVertical, [](GameObject& p) { return p.localPosition.y > 100; }},
        {GUIAnimShowHide::RotateZ, [](GameObject& p) { return p.localEulerAngles.z > 10; }},
        {GUIAnimShowHide::Zoom, [](GameObject& p) { return p.localScale.x < 0.9f; }},
    };
    for (const Case& c : cases) {
        // Emptying both lists makes the slot added next index 0 again, which Show(0) relies on.
        manager_->listHandler.clear();
        orders_.clear();
        GUIHandlerBase* h = Scripted(c.motion);
        // This curve stops at 0.5, so the last animated pose is not the rest pose. The exact
        // position after the hide can therefore only come from a restore.
        h->hideCurve = AnimationCurve::Linear(0, 0, 0.3f, 0.5f);
        Show(0);
        EXPECT_EQ(h->status, GUIStatus::Showing);
        // The rest pose is recorded per canvas child, with Panel at index 0 and Footer at index 1.
        // The Footer's scale of 2 catches a restore that assumes unit scale.
        ASSERT_EQ(h->oPosition.size(), 2u);
        EXPECT_EQ(h->oPosition[0], Vector3(10, 20, 0));
        EXPECT_EQ(h->oScale[1], Vector3(2, 2, 1));
        GameObject& panel = *Panel(h);
        engine_.RunGameSeconds(0.1);
        EXPECT_TRUE(c.midway(panel)) << static_cast<int>(c.motion);
        engine_.RunGameSeconds(0.4);
        EXPECT_EQ(h->status, GUIStatus::Showed);
        EXPECT_EQ(panel.localPosition, Vector3(10, 20, 0));
        EXPECT_EQ(panel.localEulerAngles, Vector3(0, 0, 0));
        EXPECT_EQ(panel.localScale, Vector3(1, 1, 1));

        h->Hide({});
        EXPECT_EQ(h->status, GUIStatus::Hiding);
        engine_.RunGameSeconds(0.1);
        // Each motion changes only one of the three properties, so all three are compared and a
        // difference in any of them is enough. After 0.1 s the hide curve is at about 0.17.
        bool atRest = panel.localPosition == Vector3(10, 20, 0) && panel.localEulerAngles == Vector3(0, 0, 0) &&
                      panel.localScale == Vector3(1, 1, 1);
        EXPECT_FALSE(atRest) << static_cast<int>(c.motion);
        engine_.RunGameSeconds(0.4);
        EXPECT_EQ(h->status, GUIStatus::Hidden);
        // The hide curve ends half way, yet the rest pose is back exactly.
        EXPECT_EQ(panel.localPosition, Vector3(10, 20, 0));
        EXPECT_EQ(h->guiObject->Find("Canvas/Footer")->localScale, Vector3(2, 2, 1));
        // The list was only cleared of its handler, so the copy is removed here before the next
        // motion builds its own. The panel reference is dead from this point.
        engine_.DestroyImmediate(h->guiObject);
    }
}

// A transition can be overtaken from either side. The newest call decides the status, and the
// transition it replaces must not finish later and overwrite it.
TEST_F(GUIHandlerTest, ShowDuringHideReversesItAndHideDuringShowStopsTheShow) {
    GUIHandlerBase* h = Scripted();
    Show(0);
    engine_.RunGameSeconds(0.5);
    ASSERT_EQ(h->status, GUIStatus::Showed);
    TestView* view = View(0);

    h->Hide({});
    engine_.RunGameSeconds(0.1);
    ASSERT_EQ(h->status, GUIStatus::Hiding);
    EXPECT_TRUE(h->Show({}));
    EXPECT_EQ(h->status, GUIStatus::Showing);
    // The view hears of a hide only when the hide completes, but of a show at its start. So the
    // interrupted hide counts 0 and the reversing show counts as the second.
    EXPECT_EQ(view->hides, 0) << "the stopped hide never reached the view";
    EXPECT_EQ(view->shows, 2);
    engine_.RunGameSeconds(0.5);
    EXPECT_EQ(h->status, GUIStatus::Showed);
    EXPECT_TRUE(h->guiObject->activeSelf());

    // Hide, show and hide follow within 0.05 s. Of the three hides in this test only the last runs
    // to its end, hence one call on the view, and the panel must be back at rest although the
    // earlier slides were cut off.
    h->Hide({});
    h->Show({});
    engine_.RunGameSeconds(0.05);
    h->Hide({});  // during the show
    EXPECT_EQ(h->status, GUIStatus::Hiding);
    engine_.RunGameSeconds(0.5);
    EXPECT_EQ(h->status, GUIStatus::Hidden);
    EXPECT_EQ(view->hides, 1);
    EXPECT_EQ(Panel(h)->localPosition, Vector3(10, 20, 0));
}

// The show is direct and the hide still takes 0.3 s, so a hide started from inside the show is
// still running when the show returns.
TEST_F(GUIHandlerTest, AViewThatHidesItselfWhileShowingEndsHidden) {
    GUIHandlerBase* h = Scripted();
    h->showAnim = GUIAnimShowHide::Direct;
    Show(0);
    ASSERT_EQ(h->status, GUIStatus::Showed);
    h->Hide({});
    engine_.RunGameSeconds(0.5);
    ASSERT_EQ(h->status, GUIStatus::Hidden);
    // Next time its show listener closes it straight away (a popup with nothing to show).
    h->onBeginShowing.AddListener([h] { h->gui->Hide({}); });
    // The listener runs within this call and sets the status to Hiding. The show then carries on
    // to its own end and has to notice that it was overtaken, or the slot would claim to be
    // showing while it slides out.
    h->Show({});
    EXPECT_EQ(h->status, GUIStatus::Hiding) << "the finished show must not claim Showed";
    engine_.RunGameSeconds(0.5);
    EXPECT_EQ(h->status, GUIStatus::Hidden);
    EXPECT_FALSE(h->guiObject->activeSelf());
}

// The destroy is delayed by 0.2 s. Until then the slot is Hidden with its copy still there; after
// 0.3 s the copy, the view and the status are all reset.
TEST_F(GUIHandlerTest, DestroyActionDropsTheCopyAfterAFifthOfASecond) {
    GUIHandlerBase* h = AddSlot("Popup");
    h->hideAction = GUIHideAction::Destroy;
    Show(0);
    GameObject* first = h->guiObject;
    manager_->HideGUI(0);
    EXPECT_EQ(h->status, GUIStatus::Hidden);
    EXPECT_TRUE(h->isDestroyPending());
    engine_.RunGameSeconds(0.3);
    EXPECT_EQ(h->status, GUIStatus::Invalid);
    EXPECT_EQ(h->guiObject, nullptr);
    EXPECT_EQ(View(0), nullptr);
    EXPECT_EQ(engine_.FindObjectByName("TestScreen(Clone)", true), nullptr);

    Show(0);
    EXPECT_EQ(h->status, GUIStatus::Showed);
    ASSERT_NE(h->guiObject, nullptr);
    // The counter belongs to the view, so 1 rather than 2 proves that a new view was built.
    EXPECT_EQ(View(0)->shows, 1) << "a fresh copy";
    (void)first;
}

// The second show comes at 0.1 s, before the destroy is due at 0.2 s, and must cancel it. Running
// another 0.5 s goes well past the old deadline, so a destroy left in the queue would take the
// visible screen away.
TEST_F(GUIHandlerTest, ShowingAgainBeforeThePendingDestroyKeepsTheCopyAlive) {
    GUIHandlerBase* h = AddSlot("Popup");
    h->hideAction = GUIHideAction::Destroy;
    Show(0, {TestView::Data{3}});
    manager_->HideGUI(0);
    engine_.RunGameSeconds(0.1);
    Show(0);
    TestView* view = View(0);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(h->isDestroyPending());
    engine_.RunGameSeconds(0.5);
    EXPECT_EQ(h->status, GUIStatus::Showed);
    EXPECT_EQ(View(0), view);
    EXPECT_TRUE(h->guiObject->activeInHierarchy());
    // The show without arguments found the record of the first one, which a rebuilt copy would not
    // have.
    EXPECT_EQ(view->data->value, 3);
    // Hiding once more destroys it as usual.
    manager_->HideGUI(0);
    engine_.RunGameSeconds(0.3);
    EXPECT_EQ(h->status, GUIStatus::Invalid);
}

// One template name is unknown, the other is found but fails while it builds. Both must end the
// same way: Show returns false, no copy is kept, and each reason is logged exactly once. The log
// is created anew for each case, so the counts start at zero.
TEST_F(GUIHandlerTest, MissingOrFailingTemplatesLeaveTheScreenInvalidWithALogLine) {
    struct Case {
        const char* templateName;
        const char* line;
    };
    const Case cases[] = {{"NoSuchScreen", "No template named 'NoSuchScreen'"}, {"Broken", "Error:bad art"}};
    for (const Case& c : cases) {
        LogLines log;
        manager_->listHandler.clear();
        GUIHandlerBase* h = AddSlot("Bad");
        h->guiTemplate.name = c.templateName;
        EXPECT_FALSE(h->Show({})) << c.templateName;
        EXPECT_EQ(h->status, GUIStatus::Invalid);
        EXPECT_EQ(log.Count(c.line), 1) << c.templateName;
        EXPECT_EQ(log.Count("Invalid status!"), 1);
        h->Hide({});  // no copy: nothing
        EXPECT_EQ(h->status, GUIStatus::Invalid);
    }
}

// A template may hold only a canvas and no view component. A missing view must not be taken for a
// missing copy, or each of the three shows would add another child under rootGUI.
TEST_F(GUIHandlerTest, TemplateWithoutAViewNeverPilesUpCopies) {
    engine_.templates().Register("Banner", [](GameObject& root) { ui::CreateCanvas(root, "Canvas", 0); });
    GUIHandlerBase* h = AddSlot("Banner");
    h->guiTemplate.name = "Banner";
    for (int i = 0; i < 3; ++i) {
        Show(0);
        EXPECT_EQ(h->status, GUIStatus::Showed);
        Frame();
    }
    ASSERT_NE(h->rootGUI, nullptr);
    EXPECT_EQ(h->rootGUI->childCount(), 1u);
    EXPECT_TRUE(h->guiObject->activeSelf());
}

// The show clip lasts 0.5 s, so the slot is still Showing at 0.3 s and Showed at 0.6 s. The hide
// clip lasts 0.25 s and is over within the 0.4 s given to it.
TEST_F(GUIHandlerTest, ClipModeWaitsForTheClipAndRegistersBothClips) {
    GUIHandlerBase* h = AddSlot("Clip", 0, GUIAnimationType::AnimationClip);
    auto show = std::make_shared<AnimationClip>();
    show->SetCurve("Canvas/Panel", AnimatedProperty::PositionY, AnimationCurve::Linear(0, -500, 0.5f, 20));
    auto hide = std::make_shared<AnimationClip>();
    hide->SetCurve("Canvas/Panel", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 20, 0.25f, -500));
    h->showAnimClip = show;
    h->hideAnimClip = hide;
    engine_.templates().Register("ClipScreen", [](GameObject& root) {
        BuildScreen(root, 0);
        // The view has to point at its player, because the handler reaches the player through it
        // and registers both clips there under fixed names. The hide clip is already registered at
        // the first show, before any hide.
        root.GetComponent<TestView>()->animController = root.AddComponent<AnimationPlayer>();
    });
    h->guiTemplate.name = "ClipScreen";
    Show(0);
    AnimationPlayer* player = View(0)->animController;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClip("showAnimClip"), show);
    EXPECT_EQ(player->GetClip("hideAnimClip"), hide);
    EXPECT_TRUE(player->IsPlaying("showAnimClip"));
    engine_.RunGameSeconds(0.3);
    EXPECT_EQ(h->status, GUIStatus::Showing);
    engine_.RunGameSeconds(0.3);
    EXPECT_EQ(h->status, GUIStatus::Showed);
    // The clip's last key is y = 20, which is also the panel's rest height.
    EXPECT_FLOAT_EQ(Panel(h)->localPosition.y, 20);
    h->Hide({});
    engine_.RunGameSeconds(0.4);
    EXPECT_EQ(h->status, GUIStatus::Hidden);
}

// A curve with one key has no duration, so the transition never completes: a full second later,
// over three times the usual length, the slot is still Showing. The log line is the only sign of
// the bad curve.
TEST_F(GUIHandlerTest, CurveWithOneKeyLeavesTheTransitionUnfinished) {
    GUIHandlerBase* h = Scripted();
    h->showCurve = AnimationCurve::Constant(0, 0, 1);  // a single key
    LogLines log;
    Show(0);
    engine_.RunGameSeconds(1);
    EXPECT_EQ(h->status, GUIStatus::Showing);
    EXPECT_EQ(log.Count("fewer than two keys"), 1);
}

// Animators inside the screen follow it: those marked autoPlay start with the show, and a hide
// ends them at once instead of leaving them to run on a hidden object. The Footer's animator is
// not marked and must stay idle through both.
TEST_F(GUIHandlerTest, ShowPlaysAutoPlayAnimatorsAndHideForcesThemToTheirEnd) {
    engine_.templates().Register("Animated", [](GameObject& root) {
        BuildScreen(root, 0);
        GameObject* panel = root.Find("Canvas/Panel");
        auto* a = panel->AddComponent<GUIAnimation>();
        a->autoPlay = true;
        a->animType = GUIAnimType::MoveHorizontal;
        a->moveDistance = 100;
        a->animCurve = AnimationCurve::Linear(0, 0, 2, 1);
        a->isResetPos = true;
        auto* idle = root.Find("Canvas/Footer")->AddComponent<GUIAnimation>();
        idle->animType = GUIAnimType::Zoom;
        idle->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    });
    GUIHandlerBase* h = AddSlot("Animated");
    h->guiTemplate.name = "Animated";
    Show(0);
    GameObject* panel = Panel(h);
    auto* anim = panel->GetComponent<GUIAnimation>();
    int ends = 0;
    // The animator belongs to the copy, so the listener can only be added after the show. Nothing
    // is missed, as the play needs 2 s to end.
    anim->AnimationEndEvent.AddListener([&] { ++ends; });
    engine_.RunGameSeconds(1);
    EXPECT_TRUE(anim->isPlaying());
    // Half of the 2 s curve moves the panel from x = 10 to about 60.
    EXPECT_GT(panel->localPosition.x, 40);
    manager_->HideGUI(0);
    EXPECT_FALSE(anim->isPlaying());
    // The end event is raised even though the play was cut short, so code that waits for it is not
    // left hanging.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(panel->localPosition, Vector3(10, 20, 0)) << "reset to its rest pose";
    EXPECT_EQ(h->guiObject->Find("Canvas/Footer")->localScale, Vector3(2, 2, 1)) << "never-played animator untouched";
}

}  // namespace
}  // namespace reef::test

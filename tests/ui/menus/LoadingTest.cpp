/*
 * Drives the loading screen through the screen manager and reads back its bar, its percent label
 * and the places of its parts. A test shows the screen with a record holding a progress function,
 * changes what that function returns, runs a frame, and then looks at the view. The screen
 * registry is shared by the whole process, so the fixtures clear it when a test ends. The window
 * shape test also swaps the current device and puts the earlier one back. The last test goes
 * through the demo's own entry point and leaves by the back key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/system/Device.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "gui/GUIManager.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/menus/Loading.h"
#include "ui/menus/LoadingDemo.h"
#include "ui/menus/LoadingHandler.h"
#include "ui/menus/LoadingScreen.h"

namespace reef::test {
namespace {

// Builds a manager that knows only the loading screen. The order counts: old entries are cleared
// first, then the screen is registered, and the manager is created last.
class LoadingTest : public UiTest {
protected:
    LoadingTest() {
        GUIScreenRegistry::Instance().Clear();
        RegisterLoadingScreen(engine_);
        manager_ = CreateGUIManager(engine_);
    }
    ~LoadingTest() override { GUIScreenRegistry::Instance().Clear(); }
    // Looks the view up through the manager on each call, so the tests call it after ShowGUI.
    Loading* View() { return manager_->GetGUI<Loading>(GUIName::GUI_LoadingHandler); }
    GUIManager* manager_;
};

TEST_F(LoadingTest, SlotZeroHoldsTheLoadingHandlerAndItsTemplateBuildsTheScreen) {
    ASSERT_NE(manager_->GetHandler<LoadingHandler>(GUIName::GUI_LoadingHandler), nullptr);
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[] { return 0.0f; }}});
    Loading* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->progressSlider, nullptr);
    ASSERT_NE(view->percentText, nullptr);
    EXPECT_TRUE(manager_->IsShowed(GUIName::GUI_LoadingHandler));
    GameObject* root = &view->gameObject();
    GameObject* name = root->Find("Canvas/SafeArea/Title/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<ui::Text>()->text, "Reefclash");
    Frame();
    EXPECT_GT(ui_.nodeCount(), 8u);
}

TEST_F(LoadingTest, ProgressIsPolledEveryFrameClampedAndShownAsAWholePercent) {
    float progress = 0;
    // Captured by reference, so each new value reaches the screen on the next frame without
    // showing it again.
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[&] { return progress; }}});
    Loading* view = View();
    struct Case {
        float reported;
        float bar;
        const char* text;
    };
    // Not-a-number has a row of its own because every ordering comparison with it is false, so a
    // clamp made of comparisons alone can let it through. It has to count as 0.
    const Case cases[] = {
        {0, 0, "0%"},        {0.25f, 0.25f, "25%"}, {0.999f, 0.999f, "99%"},
        {1, 1, "100%"},      {1.7f, 1, "100%"},     {-0.3f, 0, "0%"},
        {std::numeric_limits<float>::quiet_NaN(), 0, "0%"},
    };
    for (const Case& c : cases) {
        progress = c.reported;
        Frame();
        EXPECT_FLOAT_EQ(view->progressSlider->value(), c.bar) << c.reported;
        EXPECT_EQ(view->percentText->text, c.text) << c.reported;
    }
}

TEST_F(LoadingTest, ShowStartsTheBarAtZeroAndKeepsTheRecordAcrossShowings) {
    float progress = 0.6f;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[&] { return progress; }}});
    Frame();
    EXPECT_EQ(View()->percentText->text, "60%");
    manager_->HideGUI(GUIName::GUI_LoadingHandler);
    // Changed while the screen is hidden, so the 10% further down can only come from a fresh poll.
    progress = 0.1f;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler);
    // Read before any frame has run, so this 0% comes from showing the screen and not from
    // polling, which would give 10%.
    EXPECT_EQ(View()->percentText->text, "0%") << "reset on show";
    Frame();
    EXPECT_EQ(View()->percentText->text, "10%") << "same record, polled again";

    manager_->HideGUI(GUIName::GUI_LoadingHandler);
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {42});  // not a record: none
    Frame();
    // An argument of the wrong type also drops the earlier record. Otherwise the old function
    // would still be polled and the label would read 10%.
    EXPECT_FALSE(View()->data.has_value());
    EXPECT_EQ(View()->percentText->text, "0%");
}

TEST_F(LoadingTest, TheLabelIsOnlyRewrittenWhenTheWholePercentChanges) {
    float progress = 0.5f;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[&] { return progress; }}});
    Frame();
    const char* before = View()->percentText->text.c_str();
    // 0.5 and 0.503 both cut down to 50, so the text has no reason to change.
    progress = 0.503f;
    Frame();
    EXPECT_EQ(View()->percentText->text, "50%");
    EXPECT_EQ(View()->percentText->text.c_str(), before);
}

// A screen of any shape, with a safe area that may leave out notches and bars.
class ShapedScreen final : public DeviceInfo {
public:
    ShapedScreen(Vector2Int size, Rect safe) : size_(size), safe_(safe) {}
    Vector2Int screenSize() const override { return size_; }
    Rect safeArea() const override { return safe_; }
    // The remaining answers are the same for every shape, so only size and safe area differ
    // between cases.
    float dpi() const override { return 400; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string graphicsDeviceName() const override { return "test"; }

private:
    Vector2Int size_;
    Rect safe_;
};

// The screen is shown once and then taken through all the shapes, so every case after the first
// also tests re-laying out a screen that is already open.
TEST_F(LoadingTest, TitleBarAndTipStayWholeInsideTheSafeAreaOfEveryWindowShape) {
    struct Case {
        const char* what;
        Vector2Int size;
        Rect safe;  // top-left origin, y down
    };
    const Case cases[] = {
        {"landscape 16:9", {1280, 720}, {0, 0, 1280, 720}},
        {"portrait 9:16", {720, 1280}, {0, 0, 720, 1280}},
        {"tall portrait phone with a notch and a home bar", {1080, 2400}, {0, 90, 1080, 2270}},
        {"landscape phone with a notch on the left", {2400, 1080}, {110, 0, 2290, 1040}},
        {"squarish landscape window", {1000, 900}, {0, 0, 1000, 900}},
        {"squarish portrait window", {900, 1000}, {0, 0, 900, 1000}},
    };
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[] { return 0.5f; }}});
    GameObject* root = &View()->gameObject();
    // Kept so it can be put back at the end, as each ShapedScreen lives for just one pass of the
    // loop.
    DeviceInfo* previous = DeviceInfo::Current();
    for (const Case& c : cases) {
        ShapedScreen screen(c.size, c.safe);
        // Needed to turn y over. With the tall phone, the safe area ends 90 + 2270 = 2360 from the
        // top, which is 2400 - 2360 = 40 above the bottom; half a pixel of slack makes that 39.5.
        const float h = static_cast<float>(c.size.y);
        DeviceInfo::SetCurrent(&screen);
        ui_.SetScreenSize({static_cast<float>(c.size.x), h});
        Frames(2);
        // The safe area in canvas space (y up), less half a pixel of rounding.
        const Rect safe{c.safe.x - 0.5f, h - c.safe.yMax() - 0.5f, c.safe.width + 1, c.safe.height + 1};
        for (const char* path : {"Canvas/SafeArea/Title", "Canvas/SafeArea/Title/Name", "Canvas/SafeArea/Title/Logo",
                                 "Canvas/SafeArea/ProgressBar", "Canvas/SafeArea/Tip"}) {
            GameObject* o = root->Find(path);
            ASSERT_NE(o, nullptr) << path;
            Rect r = ui::RectOf(*o).worldRect();
            EXPECT_TRUE(r.x >= safe.x && r.xMax() <= safe.xMax() && r.y >= safe.y && r.yMax() <= safe.yMax())
                << c.what << ": " << path << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        // The title's letters fit their box, so they are not cut at the sides.
        auto* name = root->Find("Canvas/SafeArea/Title/Name")->GetComponent<ui::Text>();
        // Both widths are in the text's own units, before any canvas scaling, so they can be
        // compared directly.
        EXPECT_LE(name->PreferredSize().x, ui::RectOf(name->gameObject()).rect().width) << c.what;
        // Bar above tip, tip above the bottom, title above the bar.
        Rect bar = ui::RectOf(*root->Find("Canvas/SafeArea/ProgressBar")).worldRect();
        Rect tip = ui::RectOf(*root->Find("Canvas/SafeArea/Tip")).worldRect();
        Rect title = ui::RectOf(*root->Find("Canvas/SafeArea/Title")).worldRect();
        // With y up, a rect's y is its bottom edge and yMax its top. The bar may dip one pixel
        // into the tip, while the title gets no such slack over the bar.
        EXPECT_GE(bar.y, tip.yMax() - 1) << c.what;
        EXPECT_GE(title.y, bar.yMax()) << c.what;
    }
    DeviceInfo::SetCurrent(previous);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

// Registers nothing itself, because ShowLoadingDemo has to leave a working manager behind. The
// registry is still cleared afterwards for the next test.
class LoadingDemoTest : public UiTest {
protected:
    ~LoadingDemoTest() override { GUIScreenRegistry::Instance().Clear(); }
};

TEST_F(LoadingDemoTest, FillsToAHundredPercentAndTheBackKeyClosesIt) {
    ShowLoadingDemo(engine_, 1.0f);
    GUIManagerBase* manager = GUIManagerBase::Instance();
    ASSERT_NE(manager, nullptr);
    Loading* view = manager->GetGUI<Loading>(GUIName::GUI_LoadingHandler);
    ASSERT_NE(view, nullptr);
    // A few frames in, the bar has to be strictly between empty and full, which shows that it
    // fills over time and does not jump.
    Frames(6);
    const float early = view->progressSlider->value();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1);
    Frames(90);
    EXPECT_FLOAT_EQ(view->progressSlider->value(), 1);
    EXPECT_EQ(view->percentText->text, "100%");
    EXPECT_TRUE(ScreensOwnBackKey());

    PressBack();
    EXPECT_FALSE(manager->IsShowed(GUIName::GUI_LoadingHandler));
    // The view pointer is still used after closing: hiding switches the object off and does not
    // destroy it.
    EXPECT_FALSE(view->gameObject().activeInHierarchy());
    // The screen counts as hidden straight after the key press, while the ownership of the back
    // key is checked one frame later.
    Frame();
    EXPECT_FALSE(ScreensOwnBackKey()) << "with no screen left the game gets the back key";
}

}  // namespace
}  // namespace reef::test

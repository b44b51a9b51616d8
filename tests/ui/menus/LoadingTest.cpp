#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/UiTestSupport.h"
#include "platform/core/GameObject.h"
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

class LoadingTest : public UiTest {
protected:
    LoadingTest() {
        GUIScreenRegistry::Instance().Clear();
        RegisterLoadingScreen(engine_);
        manager_ = CreateGUIManager(engine_);
    }
    ~LoadingTest() override { GUIScreenRegistry::Instance().Clear(); }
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
    GameObject* name = root->Find("Canvas/Title/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<ui::Text>()->text, "Reefclash");
    Frame();
    EXPECT_GT(ui_.nodeCount(), 8u);
}

TEST_F(LoadingTest, ProgressIsPolledEveryFrameClampedAndShownAsAWholePercent) {
    float progress = 0;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[&] { return progress; }}});
    Loading* view = View();
    struct Case {
        float reported;
        float bar;
        const char* text;
    };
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
    progress = 0.1f;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler);
    EXPECT_EQ(View()->percentText->text, "0%") << "reset on show";
    Frame();
    EXPECT_EQ(View()->percentText->text, "10%") << "same record, polled again";

    manager_->HideGUI(GUIName::GUI_LoadingHandler);
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {42});  // not a record: none
    Frame();
    EXPECT_FALSE(View()->data.has_value());
    EXPECT_EQ(View()->percentText->text, "0%");
}

TEST_F(LoadingTest, TheLabelIsOnlyRewrittenWhenTheWholePercentChanges) {
    float progress = 0.5f;
    manager_->ShowGUI(GUIName::GUI_LoadingHandler, {Loading::Data{[&] { return progress; }}});
    Frame();
    const char* before = View()->percentText->text.c_str();
    progress = 0.503f;
    Frame();
    EXPECT_EQ(View()->percentText->text, "50%");
    EXPECT_EQ(View()->percentText->text.c_str(), before);
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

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
    EXPECT_FALSE(view->gameObject().activeInHierarchy());
    Frame();
    EXPECT_FALSE(ScreensOwnBackKey()) << "with no screen left the game gets the back key";
}

}  // namespace
}  // namespace reef::test

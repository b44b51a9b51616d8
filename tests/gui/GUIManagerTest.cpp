/*
 * Drives a GUIManager through small in-memory screens and checks which of them show, hide, come
 * out on top or receive the back key. Tests fill the manager's slots with AddSlot, whose order of
 * calls gives the slot index, then show screens and let engine time carry the transitions on.
 * Results are read from the handlers' status, from the counters of TestView and from captured log
 * lines. The last test throws the fixture's manager away and works on the one CreateGUIManager
 * builds, with the shared screen registry emptied before and after.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GUITestSupport.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"

namespace reef::test {
namespace {

class GUIManagerTest : public GUITest {};

// Five slots cover the states CloseAll can meet: A hides at once, B needs 0.5 s to hide, C is
// already hiding, D is excepted by its index, and the fifth was never shown.
TEST_F(GUIManagerTest, CloseAllHidesShownScreensAndLeavesHidingOnesAlone) {
    AddSlot("A");
    GUIHandlerBase* b = AddSlot("B", 0, GUIAnimationType::Scripting);
    b->hideAnim = GUIAnimShowHide::MoveHorizontal;
    // The hide curve runs from 0 to 0.5 s, which leaves B in Hiding right after CloseAll instead
    // of going straight to Hidden.
    b->hideCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    GUIHandlerBase* c = AddSlot("C", 0, GUIAnimationType::Scripting);
    c->hideAnim = GUIAnimShowHide::MoveHorizontal;
    c->hideCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    AddSlot("D");
    AddSlot("Never shown");
    for (int i = 0; i < 4; ++i) Show(i);
    engine_.RunGameSeconds(0.1);
    manager_->HideGUI(2, {std::string("leaving")});
    // C is now 0.2 s into its 0.5 s hide, so CloseAll meets it half done.
    engine_.RunGameSeconds(0.2);
    ASSERT_EQ(c->status, GUIStatus::Hiding);

    // The argument is the index of the slot to leave showing, here D.
    manager_->CloseAll(3);
    EXPECT_EQ(manager_->listHandler[0]->status, GUIStatus::Hidden);
    EXPECT_EQ(b->status, GUIStatus::Hiding);
    EXPECT_EQ(manager_->listHandler[3]->status, GUIStatus::Showed) << "the excepted slot";
    // A slot that was never shown keeps its first status; CloseAll doesn't mark it Hidden.
    EXPECT_EQ(manager_->listHandler[4]->status, GUIStatus::Invalid);
    // B started its hide just now and needs 0.5 s, while C has 0.3 s left, so 0.6 s sees both
    // through.
    engine_.RunGameSeconds(0.6);
    EXPECT_EQ(b->status, GUIStatus::Hidden);
    EXPECT_EQ(c->status, GUIStatus::Hidden);
    // The hide already running kept its own arguments; CloseAll's hides carry none.
    EXPECT_EQ(View(0)->hideArgCounts, (std::vector<size_t>{0}));
    EXPECT_EQ(View(1)->hideArgCounts, (std::vector<size_t>{0}));
    // One entry of one argument: C's view was told to hide once, by HideGUI with "leaving". A
    // second hide from CloseAll would have added a 0 behind it.
    EXPECT_EQ(View(2)->hideArgCounts, (std::vector<size_t>{1}));

    // Without an argument no slot is excepted, so D goes as well.
    manager_->CloseAll();
    EXPECT_EQ(manager_->listHandler[3]->status, GUIStatus::Hidden);
    EXPECT_FALSE(manager_->HasGUIShowed());
}

TEST_F(GUIManagerTest, OutOfRangeIndicesAndEmptySlotsDoNothing) {
    AddSlot("A");
    manager_->listHandler.push_back(nullptr);
    // The list holds A in slot 0 and null in slot 1. So 1 is the empty slot, -1 lies before the
    // list, 2 is one past its end and 99 is far outside.
    for (int index : {-1, 1, 2, 99}) {
        // Goes to the manager directly, because the fixture's Show would read orders_ at an index
        // it doesn't have.
        manager_->ShowGUI(index, {});
        manager_->HideGUI(index, {});
        EXPECT_FALSE(manager_->IsShowed(index));
        EXPECT_EQ(manager_->GetGUI<TestView>(index), nullptr);
        EXPECT_EQ(manager_->GetHandler<GUIHandlerBase>(index), nullptr);
        // A null view doesn't count as the screen of an empty slot, although GetGUI returns null
        // for it too.
        EXPECT_FALSE(manager_->IsGUI(index, nullptr));
    }
    EXPECT_FALSE(manager_->HasGUIShowed());
    Show(0);
    EXPECT_TRUE(manager_->IsGUI(0, View(0)));
    EXPECT_EQ(manager_->GetHandler<GUIHandlerBase>(0), manager_->listHandler[0]);
    LogLines log;
    // The test class merely serves as a type the view isn't. The lookup then gives null and logs
    // it once, where an empty slot gives a plain null.
    EXPECT_EQ(manager_->GetGUI<GUIManagerTest>(0), nullptr);
    EXPECT_EQ(log.Count("of another type"), 1);
}

// The caller learns whether its screen is there, so that a flow can go on without it
// instead of waiting on a screen that was never made.
TEST_F(GUIManagerTest, ShowGUITellsWhetherTheScreenIsShowing) {
    struct Case {
        const char* name;
        const char* templateName;  // nullptr: an empty slot
        bool shown;
        // Looked up just for the rows that fail; the empty text of the first row is never searched
        // for.
        const char* logged;
    } cases[] = {
        {"a screen with its template", "TestScreen", true, ""},
        {"no template of that name", "ChoseFish", false, "[GUI] The screen Slot cannot be shown"},
        {"a template that fails", "Broken", false, "[GUI] The screen Slot cannot be shown"},
        {"an empty slot", nullptr, false, "[GUI] No screen in slot 0"},
    };
    for (const Case& c : cases) {
        manager_->listHandler.clear();
        // AddSlot sets the "TestScreen" template, so the row's name has to replace it before the
        // screen is first shown.
        if (c.templateName) AddSlot("Slot")->guiTemplate.name = c.templateName;
        else manager_->listHandler.push_back(nullptr);
        LogLines log;
        EXPECT_EQ(manager_->ShowGUI(0), c.shown) << c.name;
        EXPECT_EQ(manager_->IsShowed(0), c.shown) << c.name;
        if (!c.shown) EXPECT_EQ(log.Count(c.logged), 1) << c.name;
        // The list has one entry in every row, so slot 7 is out of range and the answer is false
        // whatever slot 0 did.
        EXPECT_FALSE(manager_->ShowGUI(7)) << c.name << ": no slot 7";
    }
}

// The named screen's sorting order is compared with the highest order among the shown screens that
// take the back key. Both sides fall back to 0: with nothing shown an unknown name gives 0 = 0,
// hence true, while with Home showing it gives 0 against 10, hence false.
TEST_F(GUIManagerTest, IsGUIOnTopComparesTheScreensSortingOrderWithTheTopShownScreen) {
    AddSlot("Home", 10);
    AddSlot("Popup", 30);
    // Takes the toast out of the comparison: with 10, 30 and 50 showing the top is still 30, so
    // Popup is on top.
    AddSlot("Toast", 50)->processBackKey = false;
    // An order of -5 doesn't pull the top below 0, so an unknown name, which counts as 0, still
    // matches it.
    AddSlot("Negative", -5);
    struct Case {
        const char* name;
        std::vector<int> shown;
        const char* query;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"empty name", {0}, "", false},
        {"nothing shown, unknown name: 0 = 0", {}, "Nobody", true},
        {"only screen shown", {0}, "Home", true},
        {"popup above home", {0, 1}, "Home", false},
        {"popup itself", {0, 1}, "Popup", true},
        {"toasts do not count for the back key", {0, 1, 2}, "Popup", true},
        {"unknown name while home shows", {0}, "Nobody", false},
        {"below zero counts as zero", {3}, "Nobody", true},
    };
    for (const Case& c : cases) {
        // Slots made without a mode hide at once, so each row starts with nothing showing and no
        // transition running.
        manager_->CloseAll();
        for (int i : c.shown) Show(i);
        EXPECT_EQ(manager_->IsGUIOnTop(c.query), c.expected) << c.name;
    }
    manager_->CloseAll();
    Show(1);
    // Starts capturing after the show, so the count covers the one query below.
    LogLines log;
    EXPECT_TRUE(manager_->IsGUIOnTop("Popup"));
    EXPECT_EQ(log.Count("--layer gui on top : 30"), 1);
}

// The listeners hide their own screen inside the callback, which is the hard case: Home becomes
// the top screen while the press that closed Popup is still being handled, and must not receive it
// too.
TEST_F(GUIManagerTest, BackKeyGoesToTheTopScreenOnly) {
    AddSlot("Home", 10);
    AddSlot("Popup", 30);
    Show(0);
    Show(1);
    int homeBacks = 0, popupBacks = 0;
    View(0)->onBackKeyAndroid.AddListener([&] {
        ++homeBacks;
        manager_->HideGUI(0);
    });
    View(1)->onBackKeyAndroid.AddListener([&] {
        ++popupBacks;
        manager_->HideGUI(1);
    });
    Frame();
    EXPECT_EQ(homeBacks + popupBacks, 0) << "no key, no call";

    PressBack();
    EXPECT_EQ(popupBacks, 1);
    EXPECT_EQ(homeBacks, 0) << "one press closes one screen, even with the popup gone at once";
    EXPECT_FALSE(manager_->IsShowed(1));
    // A further frame without a new press must not hand the old one to Home, which is now on top.
    Frame();
    EXPECT_EQ(homeBacks, 0);

    PressBack();
    EXPECT_EQ(homeBacks, 1);
    EXPECT_FALSE(manager_->HasGUIShowed());
    PressBack();  // nothing live
    EXPECT_EQ(homeBacks + popupBacks, 2);
}

TEST_F(GUIManagerTest, EscapeAndControllerBackOrCancelAllCountAsTheBackKey) {
    AddSlot("Home", 10);
    Show(0);
    int backs = 0;
    // This listener doesn't hide the screen, so Home stays up to receive the key in all three
    // rows.
    View(0)->onBackKeyAndroid.AddListener([&] { ++backs; });
    input_.SetControllerConnected(0, true);
    struct Case {
        const char* name;
        // Press and release are kept apart so that a frame can run with the key held down.
        std::function<void(Input&)> press, release;
    };
    const Case cases[] = {
        {"escape", [](Input& in) { in.PushKey(Key::Escape, true); }, [](Input& in) { in.PushKey(Key::Escape, false); }},
        {"controller back", [](Input& in) { in.PushButton(0, GamepadButton::Back, true); },
         [](Input& in) { in.PushButton(0, GamepadButton::Back, false); }},
        {"controller cancel", [](Input& in) { in.PushButton(0, GamepadButton::East, true); },
         [](Input& in) { in.PushButton(0, GamepadButton::East, false); }},
    };
    for (const Case& c : cases) {
        int before = backs;
        c.press(input_);
        Frame();
        EXPECT_EQ(backs, before + 1) << c.name;
        Frame();  // held, not pressed again
        EXPECT_EQ(backs, before + 1) << c.name;
        c.release(input_);
        // Lets the release take effect before the next row presses another key.
        Frame();
    }
}

// The view owns one entry in onBackKeyAndroid while it shows: Hide removes it and Show adds it
// again, without doubling it on repeated calls. A doubled entry would answer one press twice.
TEST_F(GUIManagerTest, HiddenViewDropsItsOwnBackEntryAndShowAddsItBack) {
    AddSlot("Home", 10);
    Show(0);
    // The pointer is read again after the hide, so this relies on hiding leaving the view alive.
    TestView* view = View(0);
    EXPECT_EQ(view->onBackKeyAndroid.size(), 1u);
    manager_->HideGUI(0);
    EXPECT_EQ(view->onBackKeyAndroid.size(), 0u);
    Show(0);
    Show(0);  // already showing: no second entry
    EXPECT_EQ(view->onBackKeyAndroid.size(), 1u);
    view->Show({});  // the view's own Show again: still one entry of its own
    EXPECT_EQ(view->onBackKeyAndroid.size(), 1u);
}

TEST_F(GUIManagerTest, CheckScaleMatchesHeightOnScreensWiderThanNineBySixteen) {
    AddSlot("Home");
    Show(0);
    auto* scaler = manager_->listHandler[0]->guiObject->GetComponentInChildren<ui::CanvasScaler>(true);
    struct Case {
        Vector2 screen;
        float match;
    };
    // The limit is 9/16 = 0.5625 of width to height, and the scaler matches height just above it.
    // 900x1600 is exactly 0.5625 and gives 0, 1000x1600 is 0.625 and gives 1.
    const Case cases[] = {{{1920, 1080}, 1}, {{1080, 1920}, 0}, {{900, 1600}, 0}, {{1000, 1600}, 1}};
    for (const Case& c : cases) {
        ui_.SetScreenSize(c.screen);
        View(0)->CheckScale();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.x << "x" << c.screen.y;
    }
    View(0)->isCheckScale = false;
    ui_.SetScreenSize({1920, 1080});
    View(0)->CheckScale();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
}

TEST_F(GUIManagerTest, AddActionToAllButtonReachesEveryButtonOfTheView) {
    AddSlot("Home");
    Show(0);
    int taps = 0;
    View(0)->AddActionToAllButton([&] { ++taps; });
    std::vector<ui::Button*> buttons;
    View(0)->gameObject().GetComponentsInChildren(buttons, true);
    // BuildScreen makes two buttons, "Ok" in the panel and "Close" in the footer, so an action
    // that reached just one of the panels would leave taps at 1.
    ASSERT_EQ(buttons.size(), 2u);
    for (ui::Button* b : buttons) b->Press();
    EXPECT_EQ(taps, 2);
}

TEST_F(GUIManagerTest, CreateGUIManagerFillsSixteenSlotsInOrder) {
    // CreateGUIManager returns a manager that already exists, as the second call below shows, so
    // the fixture's own has to go first. From here on manager_ dangles and the test uses m.
    engine_.DestroyImmediate(&manager_->gameObject());
    // The registry is one shared instance; entries left in it would change the managers built by
    // later tests.
    GUIScreenRegistry::Instance().Clear();
    // A registered function makes the handler for its slot. What it sets itself, the name and
    // processBackKey, must survive, while the template name "RevivePopup" is filled in by
    // CreateGUIManager.
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_ReviveHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<GUIHandlerBase>();
        h->guiName = "Revive";
        h->processBackKey = false;
        return h;
    });
    GUIManager* m = CreateGUIManager(engine_);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GUIManagerBase::Instance(), m);
    ASSERT_EQ(m->listHandler.size(), static_cast<size_t>(GUIName::kCount));
    // The GUIName constants are indices into listHandler, so the order in which the slots are
    // filled matters to whoever looks a screen up by them.
    EXPECT_EQ(m->listHandler[GUIName::GUI_GamePlayHandler]->gameObject().name, "GamePlayHandler");
    EXPECT_EQ(m->listHandler[GUIName::GUI_LoadingHandler]->guiTemplate.name, "Loading");
    EXPECT_EQ(m->listHandler[GUIName::GUI_SettingsHandler]->guiName, "Settings");
    EXPECT_EQ(m->listHandler[GUIName::GUI_ShopHandler]->gameObject().name, "ShopHandler");
    EXPECT_EQ(m->listHandler[GUIName::GUI_ReviveHandler]->guiName, "Revive");
    EXPECT_EQ(m->listHandler[GUIName::GUI_ReviveHandler]->guiTemplate.name, "RevivePopup");
    EXPECT_FALSE(m->listHandler[GUIName::GUI_ReviveHandler]->processBackKey);
    EXPECT_EQ(CreateGUIManager(engine_), m) << "still one manager";
    GUIScreenRegistry::Instance().Clear();
}

}  // namespace
}  // namespace reef::test

// The ocean selection screen opened by index: one entry per ocean, the popup's boss
// preview kept or replaced, line breaks in descriptions, a closed popup's play, and the
// guided overlay's steps with their copied buttons.
#include <string>
#include <vector>

#include "gui/GUIName.h"
#include "persistence/UserData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/ocean/ChoseOceanPopup.h"
#include "ui/ocean/CopiedButton.h"
#include "ui/ocean/MapOcean.h"
#include "ui/ocean/OceanChild.h"
#include "ui/side/SideScreensFixture.h"

namespace reef::test {
namespace {

// Fixture that opens the ocean screen with its two static hooks under control. Each match start
// lands in plays as one string, so a test can check that a press started a match, with which
// choices, and that no second one followed.
class OceanScreenTest : public SideScreensTest {
protected:
    OceanScreenTest() {
        // The four arguments are joined with bars, so a single comparison covers all of them and
        // their order.
        MapOcean::OnPlayGame = [this](const std::string& name, const std::string& fish, const std::string& blade,
                                      const std::string& map) { plays.push_back(name + "|" + fish + "|" + blade + "|" + map); };
        OceanTutorial::FindMapButton = nullptr;
    }
    // The play hook refers to this fixture and the map button hook may refer to locals of a test,
    // so both are cleared before those are gone for the next test.
    ~OceanScreenTest() override {
        MapOcean::OnPlayGame = nullptr;
        OceanTutorial::FindMapButton = nullptr;
    }
    // The finished flag is written before the screen opens, because opening is when the tutorial
    // decides whether to start.
    MapOcean* Oceans(bool tutorialDone = true) {
        MapOcean::SetIsFinishTutorial(tutorialDone);
        return Open<MapOcean>(GUIName::GUI_MapOceanHandler);
    }
    // Returns null if no entry carries the id, as after a test has renamed it.
    OceanChild* Entry(MapOcean* view, const std::string& id) {
        for (OceanChild* c : view->OceanChilds)
            if (c->mapId == id) return c;
        return nullptr;
    }
    std::vector<std::string> plays;
};

TEST_F(OceanScreenTest, OneEntryPerOceanWithThePlayersOceanMarked) {
    // The choice is read when the screen builds its entries, so it is set beforehand.
    users->userData()->MapIdSelected = "atlantic";
    MapOcean* view = Oceans();
    ASSERT_NE(view, nullptr);
    const auto& maps = GameConfigManager::Instance()->FishDataConfig.MapDatas;
    ASSERT_EQ(view->OceanChilds.size(), maps.size());
    // Entries must follow the order of the table, and exactly the one for the player's ocean is
    // marked.
    for (size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(view->OceanChilds[i]->mapId, maps[i].Id);
        EXPECT_EQ(view->OceanChilds[i]->selectedGo->activeSelf(), maps[i].Id == "atlantic");
    }
    EXPECT_EQ(view->curOceanChildSelected, Entry(view, "atlantic"));
    EXPECT_FALSE(view->choseMapPopup->shown());
    EXPECT_FALSE(view->tutorial->gameObject().activeSelf()) << "the tutorial is finished";
}

TEST_F(OceanScreenTest, TheSameBossKeepsItsPreviewAndAnotherBossReplacesIt) {
    auto& maps = GameConfigManager::Instance()->FishDataConfig.MapDatas;
    ASSERT_GE(maps.size(), 3u);
    // Done in the loaded table before the screen opens, so that two different oceans ask for the
    // same preview.
    maps[1].BossId = maps[0].BossId;  // two oceans with one boss
    MapOcean* view = Oceans();
    ChoseOceanPopup* popup = view->choseMapPopup;
    popup->Show(maps[0].Id);
    GameObject* first = popup->bossGo;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, maps[0].BossId);
    EXPECT_EQ(first->parent(), popup->BossParent);
    EXPECT_EQ(first->layer, popup->BossParent->layer);
    popup->Show(maps[1].Id);
    // Comparing pointers shows that the object itself was kept, not rebuilt under the same name.
    EXPECT_EQ(popup->bossGo, first) << "kept for the same boss";
    EXPECT_EQ(popup->BossParent->childCount(), 1u);
    popup->Show(maps[2].Id);
    ASSERT_NE(popup->bossGo, nullptr);
    EXPECT_NE(popup->bossGo, first);
    EXPECT_EQ(popup->bossGo->name, maps[2].BossId);
    // The count of children is read only after a frame, which gives the removal of the replaced
    // preview time to take effect.
    Frame();
    EXPECT_EQ(popup->BossParent->childCount(), 1u) << "the old preview is gone";
}

TEST_F(OceanScreenTest, DescriptionsTurnBackslashNIntoLineBreaks) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The first string holds four characters, a, backslash, n and b, and comes out as three. In
    // the last case there are two backslashes: the second pairs with the n and the first stays. A
    // lone backslash at the end is left as it is.
    for (Case c : {Case{"a\\nb", "a\nb"}, Case{"\\n\\n", "\n\n"}, Case{"no break", "no break"}, Case{"end\\", "end\\"},
                   Case{"\\\\n", "\\\n"}})
        EXPECT_EQ(ChoseOceanPopup::WithLineBreaks(c.stored), c.shown) << c.stored;
    MapOcean* view = Oceans();
    view->choseMapPopup->Show("atlantic");
    EXPECT_NE(view->choseMapPopup->messageText->text.find('\n'), std::string::npos);
    EXPECT_EQ(view->choseMapPopup->titleText->text, "Atlantic Ocean");
}

TEST_F(OceanScreenTest, PlayStartsTheOceanAndAClosedPopupsPlayDoesNothing) {
    UserData* record = users->userData();
    record->PlayerName = "Finn";
    record->FishIdSelected = "Ryu";
    record->BladeIdSelected = "Ryu";
    MapOcean* view = Oceans();
    Press(Entry(view, "atlantic")->OceanButton);
    EXPECT_TRUE(view->choseMapPopup->shown());
    Press(view->choseMapPopup->playButton);
    EXPECT_EQ(plays, (std::vector<std::string>{"Finn|Ryu|Ryu|atlantic"}));
    view->choseMapPopup->OnCloseClicked();
    EXPECT_FALSE(view->choseMapPopup->shown());
    // The handler is called directly, as if a press arrived after the popup had closed. Closing
    // drops the choice, so there is nothing to start.
    view->choseMapPopup->OnPlayClicked();
    EXPECT_EQ(plays.size(), 1u) << "no choice, no match";
    // A locked ocean shows how to get it, not a play button.
    OceanChild* locked = nullptr;
    // Any ocean that is not playable will do; the loop keeps the last one it meets.
    for (OceanChild* c : view->OceanChilds)
        if (!MapOcean::IsPlayable(c->mapId)) locked = c;
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->lockedGo->activeSelf());
    Press(locked->OceanButton);
    EXPECT_FALSE(view->choseMapPopup->playButton->gameObject().activeSelf());
    EXPECT_TRUE(view->choseMapPopup->lockedGo->activeSelf());
    // The button is hidden for a locked ocean, so calling its handler directly shows that the
    // handler itself also refuses to start a match.
    view->choseMapPopup->OnPlayClicked();
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(OceanScreenTest, AFinishedTutorialNeverShowsTheOverlay) {
    // The finished flag must win whichever placement the screen is opened with, and a step of 0
    // means that no tutorial is running.
    for (int placement : {0, 1}) {
        MapOcean::SetIsFinishTutorial(true);
        MapOcean* view = Open<MapOcean>(GUIName::GUI_MapOceanHandler, {placement});
        EXPECT_FALSE(view->tutorial->gameObject().activeSelf());
        EXPECT_EQ(view->tutorial->step(), 0);
        gui->HideGUI(GUIName::GUI_MapOceanHandler);
        Frame();
    }
}

TEST_F(OceanScreenTest, TheTutorialWalksMapButtonOceanAndPlayThenStoresItsEnd) {
    // A stand-in home screen with its map button, which moves while the tutorial runs.
    GameObject* home = engine_.CreateObject("Home");
    ui::Canvas& canvas = ui::CreateCanvas(*home, "Canvas", 5, {1920, 1080}, 1);
    ui::Button& map = ui::CreateButton(canvas.gameObject(), "MapButton", "Map", Color::White(), {200, 200}, {-600, -300});
    int mapPresses = 0;
    // Counts the presses that reach the source button, to show later that pressing the copy runs
    // the source's own listeners.
    map.onClick.AddListener([&] { ++mapPresses; });
    // The button is offered for the home placement only, and finding one is what makes the
    // tutorial begin at step 1 instead of step 2.
    OceanTutorial::FindMapButton = [&](OceanTutorial::Placement p) {
        return p == OceanTutorial::Placement::Home ? &map : nullptr;
    };
    // Gives the new canvas a frame to lay out, so the button has its place on screen before the
    // tutorial copies it.
    Frame();
    MapOcean* view = Oceans(false);
    OceanTutorial* t = view->tutorial;
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_EQ(t->step(), 1);
    EXPECT_FALSE(t->control->activeSelf()) << "the home screen shows through";
    EXPECT_TRUE(t->step1_home->activeSelf());
    EXPECT_FALSE(t->presenterCrown->activeSelf());
    ASSERT_NE(t->cloneButton, nullptr);
    EXPECT_EQ(t->originButton, &map);
    Frame();
    Vector2 at = ui::RectOf(map.gameObject()).worldCenter();
    EXPECT_NEAR(ui::RectOf(t->cloneButton->gameObject()).worldCenter().x, at.x, 1);
    // The source is moved while its copy is showing. The copy has to follow in the coming frames,
    // or the player would be pointed at an empty spot.
    ui::RectOf(map.gameObject()).anchoredPosition = {-500, -250};
    Frames(2);
    at = ui::RectOf(map.gameObject()).worldCenter();
    EXPECT_NEAR(ui::RectOf(t->cloneButton->gameObject()).worldCenter().x, at.x, 1) << "the copy follows its source";
    EXPECT_NEAR(ui::RectOf(t->cloneButton->gameObject()).worldCenter().y, at.y, 1);

    // One press does two things: it runs the source's listeners and it moves the tutorial on by a
    // step.
    Press(t->cloneButton->button);
    EXPECT_EQ(mapPresses, 1) << "the source's own actions run";
    EXPECT_EQ(t->step(), 2);
    EXPECT_TRUE(t->control->activeSelf());
    // Called directly in place of the Next button of step 2.
    t->Step3();
    EXPECT_EQ(t->step(), 3);
    ASSERT_NE(t->cloneButton, nullptr);
    // Step 3 copies the button of the atlantic entry, so pressing the copy opens that ocean's
    // popup, and the copy for step 4 is then made from the popup's play button.
    EXPECT_EQ(t->originButton, Entry(view, "atlantic")->OceanButton);
    Press(t->cloneButton->button);
    EXPECT_TRUE(view->choseMapPopup->shown()) << "the atlantic entry opened its popup";
    EXPECT_EQ(t->step(), 4);
    ASSERT_NE(t->cloneButton, nullptr);
    EXPECT_EQ(t->originButton, view->choseMapPopup->playButton);
    EXPECT_FALSE(MapOcean::IsFinishTutorial());
    // Taken just before the last press, so the rise checked below belongs to the end of the
    // tutorial and not to an earlier save.
    int flushes = store.flushCount();
    Press(t->cloneButton->button);
    EXPECT_EQ(plays.size(), 1u);
    // Back to 0, the same value as when the tutorial has not run at all.
    EXPECT_EQ(t->step(), 0);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_TRUE(MapOcean::IsFinishTutorial());
    EXPECT_EQ(store.GetInt(MapOcean::TutorialKey, 0), 1);
    EXPECT_GT(store.flushCount(), flushes) << "stored at once";
}

TEST_F(OceanScreenTest, WithoutTheMapButtonTheTutorialStartsOnTheOceanScreen) {
    // The fixture's constructor has cleared the hook, so there is no map button to copy and step 1
    // is passed over.
    MapOcean* view = Oceans(false);
    EXPECT_EQ(view->tutorial->step(), 2);
    EXPECT_TRUE(view->tutorial->control->activeSelf());
    EXPECT_TRUE(view->tutorial->step2->activeSelf());
}

TEST_F(OceanScreenTest, WithoutAnAtlanticEntryStepThreeHasNoCopiedButton) {
    MapOcean* view = Oceans(false);
    // Renamed after the entries are built but before Step3() looks for the atlantic one, so the
    // search comes up empty.
    for (OceanChild* c : view->OceanChilds)
        if (c->mapId == "atlantic") c->mapId = "atlantic_old";
    view->tutorial->Step3();
    EXPECT_EQ(view->tutorial->step(), 3);
    // The panel must show even though there is nothing to copy, as its skip button is then the way
    // to finish.
    EXPECT_TRUE(view->tutorial->step3->activeSelf());
    EXPECT_EQ(view->tutorial->cloneButton, nullptr);
    // The panel's own skip still ends it.
    ui::Button* skip = nullptr;
    // The skip button is found by its object name in the tree of the step 3 panel.
    view->tutorial->step3->ForEachInTree([&](GameObject& o) {
        if (o.name == "SkipTutorialButton") skip = o.GetComponent<ui::Button>();
    });
    Press(skip);
    EXPECT_TRUE(MapOcean::IsFinishTutorial());
}

}  // namespace
}  // namespace reef::test

namespace reef::test {
namespace {

// The copied button lives with the tutorial while its source belongs to another screen, so either
// can go first. This takes the source away while the copy is still showing.
TEST_F(OceanScreenTest, ACopyOutlivesItsSourceSafely) {
    GameObject* home = engine_.CreateObject("Home");
    ui::Canvas& canvas = ui::CreateCanvas(*home, "Canvas", 5, {1920, 1080}, 1);
    ui::Button& map = ui::CreateButton(canvas.gameObject(), "MapButton", "Map", Color::White(), {200, 200});
    OceanTutorial::FindMapButton = [&](OceanTutorial::Placement) { return &map; };
    Frame();
    MapOcean* view = Oceans(false);
    ASSERT_NE(view->tutorial->cloneButton, nullptr);
    engine_.Destroy(home);  // the home screen goes away with a scene
    Frames(2);
    // The copy must notice that its source is gone and read null, not keep pointing at the
    // destroyed button.
    EXPECT_EQ(view->tutorial->cloneButton->source, nullptr);
    // There are no source listeners left to run, yet the tutorial must still go from step 1 to
    // step 2, or the player would be stuck.
    Press(view->tutorial->cloneButton->button);
    EXPECT_EQ(view->tutorial->step(), 2) << "the step still moves on";
}

}  // namespace
}  // namespace reef::test

// The menus between matches, played the way a player goes through them in the headless
// game: from the end of a match to the shop, a fish and a blade picked, the next match
// started with them; unlocks by video (reward, no reward, an answer after the screen
// closed) saved at once; the choice kept across a restart; the name field; the shop's
// refresh of the cells in view; pause and settings writing the user record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/GameFlowTypes.h"
#include "core/MessageBus.h"
#include "flow/GameService.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "platform/system/Input.h"
#include "support/HeadlessGame.h"
#include "support/ReportLines.h"
#include "ui/match/UIGamePlay.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/GUI_BladeItem.h"
#include "ui/menus/GUI_FishItem.h"
#include "ui/menus/GUI_ShopController.h"
#include "platform/ui/GridListView.h"
#include "ui/menus/MenuVideo.h"
#include "ui/menus/PauseGame.h"
#include "ui/menus/Settings.h"
#include "ui/ocean/MapOcean.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/popups/RevivePopup.h"
#include "ui/popups/TryAndOffer.h"
#include "services/device/HardwareInfo.h"
#include "services/device/QualitySettings.h"
#include "platform/ui/Text.h"

namespace reef {
namespace {

using test::HeadlessGame;
using test::HeadlessGameOptions;

// The helpers look the instance up at each call instead of keeping it. Several tests build one
// game after another in the same process, and a pointer kept from the first would not belong to
// the second.
GUIManagerBase* Gui() { return GUIManagerBase::Instance(); }
ChoseFish* Home() { return Gui()->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler); }
bool HomeShown() { return Gui()->IsShowed(GUIName::GUI_ChoseFishHandler); }
UserData* Record() { return UserDataService::Instance()->userData(); }

// Reads the user record from what the store reports as flushed, so a value that has merely been
// set does not count. With nothing flushed yet it gives an empty string, in which a search finds
// nothing and the caller's expectation fails plainly. std::get throws if the key holds anything
// but a string.
std::string Stored(MemoryPreferenceStore& store) {
    auto v = store.Flushed(UserDataService::USER_DATA_PREF);
    return v ? std::get<std::string>(*v) : std::string();
}

// Finds the shop cell that shows a given item. T chooses the grid, as fish and blades share ids
// such as Wobbo and Iron. Cells that are not active in the hierarchy are passed over, so an item
// out of view or on a hidden tab gives null. Use the result at once: a cell is reused for another
// item when its grid scrolls.
template <typename T>
T* Cell(HeadlessGame& game, const std::string& id) {
    T* found = nullptr;
    game.engine().ForEachObject([&](GameObject& o) {
        // Cells of the grids (the selection view's highlight is a cell of its own).
        T* c = o.GetComponent<T>();
        // The parent is checked before its name is read, since a root object has none. The test on
        // found keeps the first match.
        if (c && !found && c->Id == id && o.activeInHierarchy() && o.parent() && o.parent()->name == "Content") found = c;
    });
    return found;
}

// Plays the match on until its end screen is up with its buttons pressable: any revive
// offer is skipped and the offers that come first are closed, as a player would.
bool EndScreenUp(HeadlessGame& game) {
    // The condition acts as well as asks: on each poll it dismisses whatever stands in front of
    // the end screen, then reports whether that screen is up. The limit of 60 * 240 is 14400
    // frames, four minutes at sixty frames a second, because the match has to play itself out
    // first.
    return game.RunUntil(
        [] {
            GUIManagerBase* gui = Gui();
            if (gui->IsShowed(GUIName::GUI_ReviveHandler))
                if (auto* revive = gui->GetGUI<RevivePopup>(GUIName::GUI_ReviveHandler)) revive->OnClickSkip();
            if (gui->IsShowed(GUIName::GUI_TryAndOfferHandler))
                if (auto* offer = gui->GetGUI<TryAndOffer>(GUIName::GUI_TryAndOfferHandler)) offer->OnCloseClicked();
            HouseAdScreen* ad = Engine::Current().FindObjectOfType<HouseAdScreen>();
            // An ad that can't be closed yet is left alone; a later poll finds it closable and
            // closes it then.
            if (ad && ad->closable()) ad->Close();
            return GamePlayManager::Instance && GamePlayManager::Instance->endShown() &&
                   gui->IsShowed(GUIName::GUI_EndGameV2Handler);
        },
        60 * 240);
}

// A player past the scripted matches, on fish selection, with a script layer.
class MenusScenario : public ::testing::Test {
protected:
    // The last selected ids are static and outlive a game, so a pick made by an earlier test would
    // show up in this one unless they are emptied. The store is then seeded with three matches
    // played, the number the play count is later measured from.
    void SetUp() override {
        ChoseFish::lastSelectFishId.clear();
        ChoseFish::lastSelectBladeId.clear();
        test::MarkReturningPlayer(store_, 3);
    }
    // The video test installs a player that writes to vectors local to its loop. It has to be
    // taken out here, or a later request would call into objects that are gone.
    void TearDown() override { MenuVideo::SetPlayerForTests(nullptr); }

    // Builds a game on the fixture's store and brings it to fish selection. A second call, once
    // the first game is destroyed, acts as a restart, because the store carries over. The check is
    // an EXPECT since gtest's ASSERT macros need a function that returns void; the caller gets the
    // game even if fish selection never came up.
    std::unique_ptr<HeadlessGame> Start(int matches = -1) {
        HeadlessGameOptions options;
        options.store = &store_;
        // A script that does nothing but gives the game its script layer, which Script() then
        // feeds.
        options.inputScript = "wait 0\n";
        options.matches = matches;
        auto game = std::make_unique<HeadlessGame>(options);
        EXPECT_TRUE(game->RunUntil(HomeShown));
        game->RunFrames(5);
        return game;
    }
    // Plays one script and runs frames until it is finished. False means it did not finish within
    // maxFrames: 600 frames are ten seconds at sixty a second, so a script whose waits add up to
    // more needs a higher limit.
    bool Script(HeadlessGame& game, const std::string& script, int maxFrames = 600) {
        game.PlayScript(script);
        return game.RunUntil([&] { return game.scriptFinished(); }, maxFrames);
    }

    // The games hold a pointer to this store, so it must outlive them. It does, as they are locals
    // of the test bodies. Tests that need a blank store assign a new value to it, which keeps the
    // address the same.
    MemoryPreferenceStore store_;
};

// Takes the end screen's shop button, which leads straight to fish selection with the shop already
// open. The picks are then followed to three places: the session of the next match, the user
// record and the stored text.
TEST_F(MenusScenario, FromTheEndOfAMatchToTheShopAndIntoTheNextMatchWithANewFishAndBlade) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press PlayButton\nwait 0.2\n"));
    ASSERT_TRUE(EndScreenUp(*game));
    ASSERT_TRUE(Script(*game, "press shopGo\nwait 0.3\n"));
    // HomeShown() comes first so that Home() is used only once the screen is up.
    ASSERT_TRUE(game->RunUntil([] { return HomeShown() && Home()->shopShown(); }));
    EXPECT_EQ(game->engine().scenes().activeSceneName(), SceneName::Main);
    // The same button name is pressed twice on purpose: before the tab change it picks the fish
    // Wobbo, after it the blade Wobbo. Without the BladeShopTab press between them the blade would
    // stay unpicked.
    ASSERT_TRUE(Script(*game,
                       "wait 0.3\npress btnSelect_Wobbo\nwait 0.3\npress BladeShopTab\nwait 0.3\n"
                       "press btnSelect_Wobbo\nwait 0.3\npress CloseShopButton\nwait 0.5\npress PlayButton\nwait 0.2\n"));
    // Finishing a script is not taken as proof that its presses worked, so the log is searched for
    // a failed one as well.
    EXPECT_FALSE(game->Logged("\"ok\":false"));
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance != nullptr; }));
    const SessionData& session = GameService::Session().CurrentSession;
    EXPECT_EQ(session.FishId, "Wobbo");
    EXPECT_EQ(session.BladeId, "Wobbo");
    EXPECT_EQ(Record()->FishIdSelected, "Wobbo");
    EXPECT_EQ(Record()->BladeIdSelected, "Wobbo");
    // A plain text search: it relies on the record being written with no space between key and
    // value.
    EXPECT_NE(Stored(store_).find("\"FishIdSelected\":\"Wobbo\""), std::string::npos) << "saved at the match start";
}

// Without an end screen yet, a finished match brings the player back to fish selection;
// from there the shop, a new fish and blade, and the next match, all by scripted taps.
TEST_F(MenusScenario, AfterAMatchAPlayerComesHomeAndPlaysTheNextWithTheShopsPicks) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press PlayButton\nwait 0.2\n"));
    ASSERT_TRUE(EndScreenUp(*game));
    ASSERT_TRUE(Script(*game, "press homeGo\nwait 0.3\n"));
    // Both halves are needed: the old match has to be gone and fish selection shown. Otherwise the
    // later wait for a match instance could be met by the match that just ended.
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance == nullptr && HomeShown(); }, 60 * 10));
    EXPECT_FALSE(Home()->shopShown());
    ASSERT_TRUE(Script(*game, "wait 0.3\npress OpenShopButton\nwait 0.3\npress btnSelect_Wobbo\nwait 0.3\n"
                              "press BladeShopTab\nwait 0.3\npress btnSelect_Wobbo\nwait 0.3\npress CloseShopButton\n"
                              "wait 0.5\npress PlayButton\nwait 0.2\n"));
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance != nullptr; }));
    EXPECT_EQ(GameService::Session().CurrentSession.FishId, "Wobbo");
    EXPECT_EQ(GameService::Session().CurrentSession.BladeId, "Wobbo");
    // Three from SetUp, one for the match played to its end and one for the match just begun: 3 +
    // 1 + 1 = 5.
    EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), 5);
}

// The same road through the game binary with an input script, read back from the run
// report: a match, fish selection after it, the shop's picks, the next match with them.
TEST(MenusBinary, AScriptGoesFromAMatchThroughTheShopIntoTheNextMatch) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Anything left there by an earlier process with the same id is removed before the folder is
    // made.
    fs::path dir = fs::temp_directory_path() / ("reef-menus-bin-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
    // Seeds the data folder through the tool, since the game runs as a process of its own and
    // can't see the in-memory store. Each entry holds key and value in one string and is left
    // unquoted in the command, so that the shell splits it into two arguments.
    for (const char* kv : {"IsFinishTutorial 1", "USER_PLAYED_COUNT 3"}) {
        std::string cmd = "'" + tool + "' prefs set " + kv + " --type int --data-dir '" + (dir / "data").string() +
                          "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // The match runs to its end as nobody steers: the interstitial is closed, and the end
    // screen's shop button leads into the shop.
    std::ofstream(dir / "script.txt") << "wait 3.3\npress PlayButton\nwaitfor 200 CloseAdButton\npress CloseAdButton\n"
                                         "waitfor 30 shopGo\npress shopGo\nwait 0.5\n"
                                         "press btnSelect_Wobbo\nwait 0.3\npress BladeShopTab\nwait 0.3\n"
                                         "press btnSelect_Wobbo\nwait 0.3\npress CloseShopButton\nwait 0.5\n"
                                         "press PlayButton\nwait 6\nquit\n";  // matchmaking first when online
    // The script file is complete by now: the temporary stream that wrote it was closed at the end
    // of its statement. The timeout ends a hung run after 120 seconds with a nonzero status, which
    // the check below turns into a failure showing the log.
    std::string cmd = "SDL_AUDIODRIVER=dummy timeout 120 '" + std::string(REEF_BIN_DIR) + "/reefclash' --headless --data-dir '" +
                      (dir / "data").string() + "' --report '" + (dir / "report.jsonl").string() + "' --input '" +
                      (dir / "script.txt").string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << test::ReadText(dir / "log.txt");
    std::vector<nlohmann::json> lines = test::ReadReport(dir / "report.jsonl");
    EXPECT_TRUE(test::Events(lines, "input").empty()) << "every press landed";
    auto starts = test::Events(lines, "match_start");
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(starts.size(), 2u);
    // Nothing was picked before the first match, so it starts with the default fish; the second
    // has to carry the shop's picks.
    EXPECT_EQ(starts[0]["fish"], "Ryu");
    EXPECT_EQ(starts[1]["fish"], "Wobbo");
    EXPECT_EQ(starts[1]["blade"], "Wobbo");
    // The second match is cut short by the script's quit six seconds after the play button, so
    // only the first one ends.
    EXPECT_EQ(test::Events(lines, "match_end").size(), 1u);
    // Reached only if no ASSERT above failed; otherwise the folder stays, with its log and report,
    // for a look.
    fs::remove_all(dir);
}

// The first game lives in a block of its own so that it is destroyed before the second one starts
// on the same store. The fish is changed with the arrows and the blade in the shop, so the restart
// shows which of the two was kept.
TEST_F(MenusScenario, TheChoiceOutlivesARestart) {
    {
        auto game = Start();
        ASSERT_TRUE(Script(*game, "press NextFishButton\nwait 0.2\npress OpenShopButton\nwait 0.3\npress BladeShopTab\n"
                                  "wait 0.3\npress btnSelect_Wobbo\nwait 0.3\n"));
        // The arrows alone choose nothing for good; the shop's pick does.
        EXPECT_EQ(Record()->BladeIdSelected, "Wobbo");
        // Six seconds of frames, enough for the save to come round without a match start or a
        // closed screen to cause it.
        game->RunFrames(60 * 6);  // the periodic save
    }
    // A real restart would lose these statics. Emptied here, they can't hand the choice to the
    // second game, which has to take it from the store.
    ChoseFish::lastSelectFishId.clear();
    ChoseFish::lastSelectBladeId.clear();
    auto again = Start();
    EXPECT_EQ(Home()->shownBladeId(), "Wobbo");
    // The arrow's step to another fish was not stored, so the default is back.
    EXPECT_EQ(Home()->shownFishId(), "Ryu");
}

// Each case asks for the Iron video and holds the answer back, so that the test decides when it
// comes and whether it grants the reward. The rule checked is that the reward alone decides: it
// unlocks, selects and saves even when the screen has closed meanwhile, and without it nothing
// changes.
TEST_F(MenusScenario, AVideoUnlockIsSavedAtOnceAndNoRewardChangesNothing) {
    struct Case {
        const char* name;
        bool blade;
        bool rewarded;
        bool closeScreenFirst;  // the answer comes after the player left the screen
    } cases[] = {
        {"fish, reward", false, true, false},  {"fish, no reward", false, false, false},
        {"blade, reward", true, true, false},  {"blade, closed early", true, false, true},
        {"fish, answered after the screen closed", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a blank store and empty statics, or the Iron unlocked by the case before
        // would still be unlocked. The previous game is already destroyed, as it was local to the
        // loop body.
        store_ = MemoryPreferenceStore();
        test::MarkReturningPlayer(store_, 3);
        ChoseFish::lastSelectFishId.clear();
        ChoseFish::lastSelectBladeId.clear();
        auto game = Start();
        std::vector<MenuVideo::Done> pending;
        std::vector<std::string> placements;
        MenuVideo::SetPlayerForTests([&](const std::string& placement, MenuVideo::Done done) {
            placements.push_back(placement);
            pending.push_back(std::move(done));
        });
        ASSERT_TRUE(Script(*game, std::string("press OpenShopButton\nwait 0.3\n") +
                                      (c.blade ? "press BladeShopTab\nwait 0.3\n" : "") + "press WatchVideoButton_Iron\nwait 0.2\n"));
        // Exactly one request: none would leave nothing to answer below, and two would mean that a
        // single tap asked twice.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(placements[0], c.blade ? "Unlock_Blade" : "Unlock_Fish");
        if (c.closeScreenFirst) {
            Gui()->HideGUI(GUIName::GUI_ChoseFishHandler);
            game->RunFrames(5);
        }
        // No frame runs between this answer and the checks on the record and the store. A save
        // left to a later frame or to the periodic one would therefore fail the test.
        pending[0](c.rewarded);
        UserDataService* users = UserDataService::Instance();
        bool unlocked = c.blade ? users->IsBladeUnlocked("Iron") : users->IsFishUnlocked("Iron");
        EXPECT_EQ(unlocked, c.rewarded);
        std::string stored = Stored(store_);
        // The closing bracket is part of the text searched for, so the list must hold Iron and
        // nothing else.
        const std::string list = c.blade ? "\"listBladeUnlocked\":[\"Iron\"]" : "\"listFishUnlocked\":[\"Iron\"]";
        EXPECT_EQ(stored.find(list) != std::string::npos, c.rewarded) << "on disk at once: " << stored;
        EXPECT_EQ((c.blade ? Record()->BladeIdSelected : Record()->FishIdSelected) == "Iron", c.rewarded);
        game->RunFrames(5);
        // A cell can be looked at only while the screen is up, since Cell() skips inactive ones.
        // The five frames before give it time to redraw.
        if (c.rewarded && !c.closeScreenFirst) {
            // The two cell types are cast to their common base because both branches of the
            // conditional must have one type.
            auto* cell = c.blade ? static_cast<GUI_ShopItem*>(Cell<GUI_BladeItem>(*game, "Iron"))
                                 : static_cast<GUI_ShopItem*>(Cell<GUI_FishItem>(*game, "Iron"));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->state(), ItemLockState::Usable);
        }
    }
}

// Puts one fish into each situation by writing the record directly, then compares what the cells
// show. Iron is left untouched and is locked behind a video; piranha has the same lock but came by
// way of the ladder, which shows in its badge; nemo is still being collected, at 3 of 4 fragments.
TEST_F(MenusScenario, CellsShowTheLockOfEachKind) {
    auto game = Start();
    Record()->listFishPassProgression.push_back("piranha");  // the ladder passed it, no video yet
    Record()->CurrentIDProgression = "nemo";
    Record()->CurrentTypeProgression = "Hero";
    Record()->CurrentFragmentProgression = 3;
    Record()->TargetFragmentProgression = 4;
    // The record was changed behind the shop's back, so the cells are told to read it again.
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    ASSERT_TRUE(Script(*game, "press OpenShopButton\nwait 0.3\n"));
    struct Case {
        const char* id;
        ItemLockState state;
    } cases[] = {{"Ryu", ItemLockState::Usable},         {"Wobbo", ItemLockState::Usable},
                 {"Iron", ItemLockState::VideoLock},     {"piranha", ItemLockState::VideoLock},
                 {"nemo", ItemLockState::ProgressionLock}};
    for (const Case& c : cases) {
        GUI_FishItem* cell = Cell<GUI_FishItem>(*game, c.id);
        ASSERT_NE(cell, nullptr) << c.id;
        EXPECT_EQ(cell->state(), c.state) << c.id;
    }
    EXPECT_TRUE(Cell<GUI_FishItem>(*game, "piranha")->newBadge->activeSelf()) << "earned on the ladder: new";
    EXPECT_FALSE(Cell<GUI_FishItem>(*game, "Iron")->newBadge->activeSelf());
    GUI_FishItem* nemo = Cell<GUI_FishItem>(*game, "nemo");
    EXPECT_EQ(nemo->FishFragmentCollected, 3);
    EXPECT_EQ(nemo->FishFragmentRequire, 4);
    EXPECT_FALSE(Cell<GUI_FishItem>(*game, "Ryu")->btnSelect->interactable) << "the current choice";
    EXPECT_TRUE(Cell<GUI_FishItem>(*game, "Wobbo")->btnSelect->interactable);
}

// Counts how often each cell checks its status across one refresh request. A live cell must do so
// exactly once and a parked one not at all.
TEST_F(MenusScenario, ARefreshRequestRedrawsOnlyTheCellsInView) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press OpenShopButton\nwait 0.3\n"));
    // The cells are gathered before the grid shrinks, so that those about to be parked are in the
    // list too.
    std::vector<GUI_ShopItem*> cells;
    game->engine().ForEachObject([&](GameObject& o) {
        if (auto* c = o.GetComponent<GUI_ShopItem>()) cells.push_back(c);
    });
    ASSERT_FALSE(cells.empty());
    // The blade grid's range shrinks to three items: the cells it no longer needs are
    // parked (disabled) and stop listening.
    Home()->shopController->bladeShop->SetItemCount(3);
    game->RunFrames(2);
    // The counts are taken after the shrink has settled, so checks caused by the shrink itself
    // don't enter the difference.
    std::vector<int> before;
    for (GUI_ShopItem* c : cells) before.push_back(c->statusChecks());
    MessageBus::Annouce(Message(MessageBusType::RequestUpdateShopItem));
    // Three frames rather than one: a cell that went on checking every frame would end above 1.
    game->RunFrames(3);
    int live = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The highlight on the selection view is redrawn by its screen as well.
        if (cells[i]->gameObject().parent()->name != "Content") continue;
        bool inView = cells[i]->gameObject().activeInHierarchy();
        live += inView;
        EXPECT_EQ(cells[i]->statusChecks() - before[i], inView ? 1 : 0)
            << cells[i]->gameObject().name << " under " << cells[i]->gameObject().parent()->name;
    }
    // The 3 is the blade range set above, which makes the bound 20. The check after it wants more
    // than 3 live cells, more than the shrunken blade grid could supply alone, so the loop can't
    // pass on parked cells only.
    EXPECT_LT(live, 17 + 3) << "fewer cells than items: only those in view";
    EXPECT_GT(live, 3);
}

TEST_F(MenusScenario, TheNameFieldKeepsShortCleanNames) {
    auto game = Start();
    ui::InputField* field = Home()->YourNameInput;
    ASSERT_NE(field, nullptr);
    field->SetText("");
    // The text is added between activating and deactivating because the trim belongs to the end of
    // an edit.
    field->ActivateInputField();
    // "Captain Blade" has 13 characters and the space after it is the 14th. The cut leaves those
    // 14, and the trim then takes the space away.
    field->AppendText("Captain Blade of the Seven Seas");
    field->DeactivateInputField();
    // Cut at the limit, and the space left at the cut trimmed when the edit ends.
    EXPECT_EQ(field->text(), "Captain Blade");
    // Set without an edit, so the blanks are still there when play is pressed. A name of nothing
    // but spaces falls back to Player1, in the session and in the record alike.
    field->SetText("   ");
    Home()->OnPlayClicked();
    EXPECT_EQ(GameService::Session().CurrentSession.PlayerName, "Player1");
    EXPECT_EQ(Record()->PlayerName, "Player1");
}

TEST_F(MenusScenario, PauseAndResumeAndTheTogglesWriteTheRecord) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press PlayButton\nwait 0.2\n"));
    // Pausing is tested from a running match, so the lead-in has to be over first; 60 * 30 allows
    // it thirty seconds.
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing; },
                               60 * 30));
    auto* hud = dynamic_cast<UIGamePlay*>(GamePlayManager::Instance->UIGame);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Script(*game, "press PauseButton\nwait 0.3\n"));
    EXPECT_TRUE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
    EXPECT_EQ(GamePlayManager::Instance->CurState(), GameState::Pausing);
    ASSERT_TRUE(Script(*game, "press MusicButton\nwait 0.1\npress HapticButton\nwait 0.1\n"));
    EXPECT_FALSE(Record()->EnableMusic);
    EXPECT_FALSE(Record()->EnableHaptic);
    // The sound button was not pressed; its flag shows that each toggle changes its own setting
    // alone.
    EXPECT_TRUE(Record()->EnableSound);
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.3\n"));  // the back key resumes
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
    EXPECT_EQ(GamePlayManager::Instance->CurState(), GameState::Playing);
    EXPECT_NE(store_.GetString(UserDataService::USER_DATA_PREF, "").find("\"EnableMusic\":false"), std::string::npos)
        << "saved when the pause screen closed";
    // The fifth tap on the config button leaves the pause for the developer screen, which
    // holds the match while it is open and gives it back running when it closes.
    ASSERT_TRUE(Script(*game, "press PauseButton\nwait 0.3\n"));
    // Four taps first, checked on their own, so that a screen opening too early is noticed. The
    // count has to carry over into the next script for the fifth tap to work.
    ASSERT_TRUE(Script(*game, "press ShowConfigButton\nwait 0.1\npress ShowConfigButton\nwait 0.1\npress ShowConfigButton\n"
                              "wait 0.1\npress ShowConfigButton\nwait 0.1\n"));
    EXPECT_EQ(GamePlayManager::Instance->CurState(), GameState::Pausing) << "four taps do nothing";
    ASSERT_TRUE(Script(*game, "press ShowConfigButton\nwait 0.3\n"));
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
    EXPECT_TRUE(Gui()->IsShowed(GUIName::GUI_GameConfigHandler)) << "the developer screen";
    // The pause screen has gone but the match must not run on behind the developer screen.
    EXPECT_EQ(GamePlayManager::Instance->CurState(), GameState::Pausing);
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.3\n"));
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_GameConfigHandler));
    EXPECT_EQ(GamePlayManager::Instance->CurState(), GameState::Playing);
}

// Runs the pause screen in both situations. After the scripted matches its home button is there
// and ends the match; during one the button is hidden and there is nothing further to press.
TEST_F(MenusScenario, PausesHomeClearsTheMatchAndGoesHomeButNotDuringTheScriptedMatches) {
    struct Case {
        const char* name;
        int playedBefore;  // 1: the next match is still a scripted one
        bool homeShown;
    } cases[] = {{"after the scripted matches", 3, true}, {"a scripted match", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_ = MemoryPreferenceStore();
        test::MarkReturningPlayer(store_, c.playedBefore);
        // The game is built here and not by Start(), which waits for fish selection: in the
        // scripted case the test waits for the match directly, without pressing play.
        HeadlessGameOptions options;
        options.store = &store_;
        options.inputScript = "wait 0\n";
        HeadlessGame game(options);
        if (c.homeShown) {
            ASSERT_TRUE(game.RunUntil(HomeShown));
            game.RunFrames(5);
            ASSERT_TRUE(Script(game, "press PlayButton\nwait 0.2\n"));
        }
        ASSERT_TRUE(game.RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing; },
                                  60 * 30));
        ASSERT_TRUE(Script(game, "press PauseButton\nwait 0.3\n"));
        ASSERT_TRUE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
        PauseGame* pause = Gui()->GetGUI<PauseGame>(GUIName::GUI_PauseGameHandler);
        EXPECT_EQ(pause->HomeGo->activeSelf(), c.homeShown);
        // With the home button hidden, the steps below don't apply.
        if (!c.homeShown) continue;
        ASSERT_TRUE(Script(game, "press HomeButton\nwait 0.5\n"));
        ASSERT_TRUE(game.RunUntil(HomeShown));
        EXPECT_EQ(game.engine().scenes().activeSceneName(), SceneName::Main);
        EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
        // The instance pointer must be cleared with the match, as other tests take a non-null one
        // to mean that a match has started.
        EXPECT_EQ(GamePlayManager::Instance, nullptr) << "the match is gone";
    }
}

TEST_F(MenusScenario, SettingsTogglesAndTheFifthTapOfTheConfigButton) {
    auto game = Start();
    // The sound toggle comes before the config taps and must not count as one of them: after it
    // and four taps the developer screen is still closed.
    ASSERT_TRUE(Script(*game, "press SettingButton\nwait 0.3\npress SoundButton\nwait 0.1\n"
                              "press ShowConfigButton\npress ShowConfigButton\nwait 0.1\npress ShowConfigButton\nwait 0.1\n"
                              "press ShowConfigButton\nwait 0.1\n"));
    EXPECT_TRUE(Gui()->IsShowed(GUIName::GUI_SettingsHandler));
    EXPECT_FALSE(Record()->EnableSound);
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_GameConfigHandler)) << "four taps do nothing";
    ASSERT_TRUE(Script(*game, "press ShowConfigButton\nwait 0.3\n"));
    EXPECT_TRUE(Gui()->IsShowed(GUIName::GUI_GameConfigHandler)) << "the fifth tap";
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.3\n"));
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_GameConfigHandler));
    // Whether closing the developer screen leads back to settings or straight to fish selection is
    // left open; what counts is that fish selection is up in the end.
    if (Gui()->IsShowed(GUIName::GUI_SettingsHandler)) ASSERT_TRUE(Script(*game, "key Escape\nwait 0.3\n"));
    EXPECT_FALSE(Gui()->IsShowed(GUIName::GUI_SettingsHandler));
    EXPECT_TRUE(HomeShown());
    EXPECT_NE(store_.GetString(UserDataService::USER_DATA_PREF, "").find("\"EnableSound\":false"), std::string::npos);
}

// The score that Auto is judged by, 0 when there is no HardwareInfo instance. It lets the test
// work out the expected profile on whatever machine it runs.
float HardwareScore() {
    return HardwareInfo::IsInstanceValid() ? HardwareInfo::Instance()->userHardwareScore() : 0;
}

// The quality row steps Auto, Low, Medium, High and back to Auto; each press is saved
// at once, drawn at once, and read again by the next launch.
TEST_F(MenusScenario, TheQualityRowStepsThroughTheChoicesAndSavesEach) {
    {
        auto game = Start();
        ASSERT_TRUE(Script(*game, "press SettingButton\nwait 0.3\n"));
        ASSERT_TRUE(Gui()->IsShowed(GUIName::GUI_SettingsHandler));
        struct Step {
            QualityChoice choice;
            const char* caption;
            ProfileRange drawn;
        };
        // Filled in after the game has started, so that the Auto row uses that game's hardware
        // score. The five presses go once round and one further, ending on Low and not on Auto, so
        // the restart check can tell a stored choice from an unset one.
        const Step steps[] = {
            {QualityChoice::Low, "Low", ProfileRange::Low},
            {QualityChoice::Medium, "Medium", ProfileRange::Mid},
            {QualityChoice::High, "High", ProfileRange::High},
            {QualityChoice::Auto, "Auto (", QualitySettings::ProfileFor(QualityChoice::Auto, HardwareScore())},
            {QualityChoice::Low, "Low", ProfileRange::Low},
        };
        for (const Step& step : steps) {
            ASSERT_TRUE(Script(*game, "press QualityButton\nwait 0.1\n"));
            EXPECT_EQ(QualitySettings::Choice(), step.choice);
            EXPECT_EQ(QualitySettings::EffectiveProfile(), step.drawn) << step.caption;
            GameObject* button = game->engine().FindObjectByName("QualityButton");
            ASSERT_NE(button, nullptr);
            ui::Text* caption = button->GetComponentInChildren<ui::Text>();
            ASSERT_NE(caption, nullptr);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for a prefix. The Auto row gives just "Auto (" because the rest of its caption
            // is not fixed here.
            EXPECT_EQ(caption->text.rfind(step.caption, 0), 0u) << caption->text;
            // Read straight after the press, with no screen closed in between, so the value must
            // have been saved by the press itself.
            const PreferenceValue* stored = store_.Flushed(QualitySettings::kChoiceKey);
            ASSERT_NE(stored, nullptr) << "saved at once";
            EXPECT_EQ(std::get<int>(*stored), static_cast<int>(step.choice));
        }
    }
    auto again = Start();
    EXPECT_EQ(QualitySettings::Choice(), QualityChoice::Low) << "the choice outlives a restart";
}

// Every control a view shows can be reached with the arrows (or a controller's pad):
// walking the four moves from each control reached finds them all (in the shop, also
// the cells below the rows first in view).
std::set<std::string> Unreached(HeadlessGame& game, GameObject& screen) {
    // Returns the names left over, so a failing comparison prints which controls can't be reached.
    // The layout is brought up to date first, since the element states read below depend on it.
    ui::UiSystem& ui = ui::UiSystem::Of(game.engine());
    ui.Layout();
    std::vector<ui::Selectable*> all;
    screen.GetComponentsInChildren(all, false);
    // Controls with the same name count as one here.
    std::set<std::string> want;
    for (ui::Selectable* s : all) {
        ui::UiSystem::ElementState st = ui.StateOf(*s->GetComponent<ui::RectTransform>());
        // Only what a player could really use is asked for: a control that is faded out, not laid
        // out or not open to input is no gap in the navigation.
        if (s->navigable && s->IsInteractable() && st.laidOut && st.alpha > 0 && st.blocksRaycasts) want.insert(s->gameObject().name);
    }
    // Guards against a hollow pass: with nothing wanted, nothing could be missing.
    EXPECT_GE(want.size(), 3u) << screen.name << " shows its controls";
    // Walked by name: the shop's cells are reused and renamed as the grid scrolls.
    auto live = [&](const std::string& name) -> ui::Selectable* {
        // Gives the control that bears the name at this moment, or null when scrolling has handed
        // its cell to another item.
        ui::Selectable* found = nullptr;
        screen.ForEachInTree([&](GameObject& o) {
            if (found || o.name != name || !o.activeInHierarchy()) return;
            if (auto* sel = o.GetComponent<ui::Selectable>(); sel && sel->IsInteractable()) found = sel;
        });
        return found;
    };
    // Holds names outside the wanted set too, such as cells that appear only after scrolling. They
    // are walked from as well, since the way to others may lead through them.
    std::set<std::string> reached;
    std::vector<std::string> todo;
    auto reach = [&](ui::Selectable* sel) {
        if (!sel) return;
        const std::string& name = sel->gameObject().name;
        // A name is queued only the first time it is met, which is what makes the walk end
        // although the moves lead round in circles.
        if (!reached.insert(name).second) return;
        want.erase(name);
        todo.push_back(name);
    };
    // Starts as a player does, with nothing selected and a first press of Down. If that selects
    // nothing, the walk never begins and all the wanted names come back.
    ui.SetSelected(nullptr);
    ui.Navigate(ui::MoveDirection::Down);
    reach(ui.selected());
    while (!todo.empty()) {
        // Copied, because pop_back destroys the string in the list.
        std::string name = todo.back();
        todo.pop_back();
        for (ui::MoveDirection d : {ui::MoveDirection::Left, ui::MoveDirection::Right, ui::MoveDirection::Up,
                                    ui::MoveDirection::Down}) {
            // As a player gets there: the selection shown (the shop scrolls to it) first.
            ui::Selectable* from = live(name);
            if (!from) break;
            // Selected anew before each direction, because the move before has taken the selection
            // elsewhere. The frame after it lets the grid scroll before the next move is made.
            ui.SetSelected(from);
            game.RunFrames(1);
            ui.Navigate(d);
            reach(ui.selected());
        }
    }
    // Leaves no selection behind for the steps that follow in the test.
    ui.SetSelected(nullptr);
    return want;
}

// Walks each menu while it is open. The shop is a view within fish selection, so the same root
// object is walked twice, with the shop closed and then open.
TEST_F(MenusScenario, KeysAndAControllerReachEveryControlOfEveryMenu) {
    auto game = Start();
    GameObject& home = Home()->gameObject();
    EXPECT_EQ(Unreached(*game, home), std::set<std::string>{}) << "fish selection";
    ASSERT_TRUE(Script(*game, "press OpenShopButton\nwait 0.3\n"));
    EXPECT_EQ(Unreached(*game, home), std::set<std::string>{}) << "the shop";
    // Escape closes the shop view first; the settings button belongs to the screen beneath.
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.2\npress SettingButton\nwait 0.3\n"));
    GameObject& settings = Gui()->GetGUI<Settings>(GUIName::GUI_SettingsHandler)->gameObject();
    EXPECT_EQ(Unreached(*game, settings), std::set<std::string>{}) << "settings";
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.3\n"));
    // A controller: the pad moves onto play, the south button presses it.
    ui::UiSystem& ui = ui::UiSystem::Of(game->engine());
    ui.SetSelected(Home()->btnPlay);
    // The button goes in through the input queue and the frame after it delivers it, so the whole
    // way from the controller to play is covered.
    game->input()->PushButton(0, GamepadButton::South, true);
    game->engine().Frame(1.0 / 60);
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance != nullptr; }));
    ASSERT_TRUE(game->RunUntil([] { return GamePlayManager::Instance->CurState() == GameState::Playing; }, 60 * 30));
    ASSERT_TRUE(Script(*game, "key P\nwait 0.3\n"));
    ASSERT_TRUE(Gui()->IsShowed(GUIName::GUI_PauseGameHandler));
    GameObject& pause = Gui()->GetGUI<PauseGame>(GUIName::GUI_PauseGameHandler)->gameObject();
    EXPECT_EQ(Unreached(*game, pause), std::set<std::string>{}) << "pause";
}

TEST_F(MenusScenario, MovingDownTheShopWithKeysScrollsTheGridAlong) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press OpenShopButton\nwait 0.3\npress BladeShopTab\nwait 0.3\n"));
    ui::UiSystem& ui = ui::UiSystem::Of(game->engine());
    // Ryu's blade cell serves as the starting point, selected directly so that the test doesn't
    // depend on how the keys get into the grid.
    GUI_BladeItem* first = Cell<GUI_BladeItem>(*game, "Ryu");
    ASSERT_NE(first, nullptr);
    ui.SetSelected(first->btnSelect);
    game->RunFrames(2);
    std::string script;
    for (int i = 0; i < 6; ++i) script += "key Down\nwait 0.1\n";
    ASSERT_TRUE(Script(*game, script));
    // What is selected is a button inside the cell, so the cell is looked for among its parents.
    GUI_ShopItem* at = ui.selected() ? ui.selected()->GetComponentInParent<GUI_ShopItem>() : nullptr;
    ASSERT_NE(at, nullptr) << "still on a cell";
    // With three cells to a row, indices 0 to 2 are the first row and 15 opens the sixth. Six
    // presses of Down must get at least that far.
    EXPECT_GE(at->Index, 3 * 5) << "six rows down the blades";
    auto* scroll = Home()->shopController->bladeShop->gameObject().GetComponent<ui::ScrollRect>();
    // The content moves up as the grid scrolls down, so its y grows; a selection that moved on
    // without the grid would leave it near 0.
    EXPECT_GT(scroll->content->anchoredPosition.y, 1000) << "the grid followed";
    EXPECT_TRUE(at->gameObject().activeInHierarchy());
}

// Fish selection opens the rating prompt when it is due, and its map button opens the
// ocean screen once the oceans are open.
TEST_F(MenusScenario, FishSelectionOpensTheRatingPromptWhenDueAndTheOceansFromItsMapButton) {
    auto game = Start();
    // The conditions are set before Home() is called again, because the first arrival at fish
    // selection in Start() came before them.
    GameService::Session().FirebaseRemoteConfig.EnableRating = true;
    ChoseFish::IsRatingDue = [] { return true; };
    MapOcean::SetIsFinishTutorial(true);
    Record()->IsActiveMapOcean = true;
    GameService::Instance()->Home();
    ASSERT_TRUE(game->RunUntil([] { return Gui()->IsShowed(GUIName::GUI_RatingHandler); }));
    // No longer due before the prompt is closed, so that fish selection doesn't open it again in
    // front of the map button.
    ChoseFish::IsRatingDue = [] { return false; };
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.4\n"));
    ASSERT_TRUE(game->RunUntil([] { return !Gui()->IsShowed(GUIName::GUI_RatingHandler); }));
    ASSERT_TRUE(HomeShown());
    EXPECT_TRUE(Home()->MapButton->gameObject().activeSelf()) << "the oceans are open";
    ASSERT_TRUE(Script(*game, "press MapButton\nwait 0.4\n"));
    EXPECT_TRUE(Gui()->IsShowed(GUIName::GUI_MapOceanHandler));
    EXPECT_FALSE(game->Logged("screen is not in the game yet"));
}

// A finger reaches the same controls as the mouse: a touch on the shop, then on play.
TEST_F(MenusScenario, TouchesOpenTheShopAndStartTheMatch) {
    auto game = Start();
    // Sends a touch to the middle of a named control of fish selection, by position and not by
    // name, so whatever lies on top there would get it instead. A failed ASSERT leaves just this
    // lambda; the test goes on to its next check.
    auto touch = [&](const char* name) {
        GameObject* target = nullptr;
        Home()->gameObject().ForEachInTree([&](GameObject& o) {
            if (!target && o.name == name) target = &o;
        });
        ASSERT_NE(target, nullptr) << name;
        ui::UiSystem& ui = ui::UiSystem::Of(game->engine());
        // The centre is taken from the layout, which has to be current after a view was opened or
        // closed.
        ui.Layout();
        Vector2 c = target->GetComponent<ui::RectTransform>()->worldCenter();
        // Layout positions count up from the bottom and pointer positions down from the top, so y
        // is turned over: on a screen 1000 high, a centre at 300 is touched at 700.
        Vector2 at{c.x, ui.screenSize().y - c.y};
        // Down and up share the pointer id 1 and the same position, so the pair reads as a tap and
        // not as a drag.
        game->input()->PushPointer(InputEventType::PointerDown, 1, at, PointerKind::Touch);
        game->input()->PushPointer(InputEventType::PointerUp, 1, at, PointerKind::Touch);
        game->engine().Frame(1.0 / 60);
        game->RunFrames(10);
    };
    touch("OpenShopButton");
    EXPECT_TRUE(Home()->shopShown());
    touch("CloseShopButton");
    EXPECT_FALSE(Home()->shopShown());
    touch("PlayButton");
    EXPECT_TRUE(game->RunUntil([] { return GamePlayManager::Instance != nullptr; }));
}

// The two Down keys put the keyboard to use in the shop first, so Escape is tried with navigation
// already under way.
TEST_F(MenusScenario, EscapeClosesTheShopViewBeforeAnything) {
    auto game = Start();
    ASSERT_TRUE(Script(*game, "press OpenShopButton\nwait 0.3\nkey Down\nwait 0.1\nkey Down\nwait 0.1\n"));
    EXPECT_TRUE(Home()->shopShown());
    ASSERT_TRUE(Script(*game, "key Escape\nwait 0.2\n"));
    EXPECT_FALSE(Home()->shopShown());
    EXPECT_TRUE(HomeShown()) << "the back key closed the shop view, not the screen";
}

}  // namespace
}  // namespace reef

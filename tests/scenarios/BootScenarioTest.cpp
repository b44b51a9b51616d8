// The start of the game through the headless game: the boot, its loading bar, the
// launch decision and the first scene of each kind of launch.
#include <gtest/gtest.h>

#include "core/GameFlowTypes.h"
#include "flow/GameService.h"
#include "data/GameConfigManager.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/UserDataService.h"
#include "support/HeadlessGame.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "platform/art/ArtLibrary.h"

namespace reef {
namespace {

using test::HeadlessGame;
using test::HeadlessGameOptions;

// Launches the whole game in a headless engine and checks where each launch ends up: in a match or
// at the fish selection. Tests that need a returning player fill a preference store first and hand
// it to the game through its options. They then step frames until the boot is finished and read
// the results from the game's singletons. The store is declared before the game that points to it,
// so it outlives that game. The end of the boot and the arrival in the GamePlay scene are waited
// for separately.
GameService* Service() { return GameService::Instance(); }

// A service that does not exist yet counts as a boot still going on, so a wait that polls this
// keeps running frames instead of following a null pointer.
bool BootDone() { return Service() && Service()->bootFinished(); }

TEST(BootScenario, FirstLaunchGoesStraightIntoTheFirstScriptedMatch) {
    HeadlessGame game;
    ASSERT_TRUE(game.RunUntil(BootDone));
    GameService* gs = Service();
    EXPECT_EQ(gs->launchDecision(), "match");
    ASSERT_TRUE(game.RunUntil([&] { return game.engine().scenes().activeSceneName() == SceneName::GamePlay; }));
    EXPECT_EQ(gs->Session().CurrentSession.FishId, "Ryu");
    const auto& blades = GameConfigManager::Instance()->FishDataConfig.BladeDatas;
    ASSERT_FALSE(blades.empty());
    EXPECT_EQ(gs->Session().CurrentSession.BladeId, blades.front().Id) << "the very first match plays the table's first blade";
    EXPECT_EQ(gs->Session().GameplayMode, GameMode::Offline);
    // The count goes up when a match starts, not when it ends: the scene has only just opened and
    // it already reads 1.
    EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), 1);
    EXPECT_EQ(gs->TutorialSession(), 2);
}

TEST(BootScenario, AFinishedTutorialWithScriptedMatchesLeftPlaysTheNextOne) {
    MemoryPreferenceStore store;
    // The 1 is the number of matches already played. The script is then at its second entry,
    // "Iron", and starting that match takes the count to 2.
    test::MarkReturningPlayer(store, 1);
    HeadlessGameOptions options;
    options.store = &store;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunUntil(BootDone));
    EXPECT_EQ(Service()->launchDecision(), "match");
    EXPECT_EQ(Service()->Session().CurrentSession.FishId, "Iron");
    EXPECT_EQ(Service()->Session().CurrentSession.BladeId, "Iron");
    EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), 2);
}

TEST(BootScenario, ATutorialDoneWithNoScriptedMatchLeftOpensFishSelection) {
    MemoryPreferenceStore store;
    // The built-in script holds three fish, so three played matches leave nothing for the boot to
    // start by itself.
    test::MarkReturningPlayer(store, 3);
    HeadlessGameOptions options;
    options.store = &store;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunUntil(BootDone));
    EXPECT_TRUE(GUIManagerBase::Instance()->IsShowed(GUIName::GUI_ChoseFishHandler));
    EXPECT_EQ(Service()->launchDecision(), "fish_selection");
    // The extra frames give a late scene change or a lingering loading screen time to show up; a
    // check right after the boot could miss either.
    game.RunFrames(30);
    EXPECT_EQ(game.engine().scenes().activeSceneName(), SceneName::Initial);
    EXPECT_FALSE(GUIManagerBase::Instance()->IsShowed(GUIName::GUI_LoadingHandler));
    EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), 3) << "no match was started";
}

TEST(BootScenario, TheLoadingBarNeverGoesBackNorPastItsCap) {
    HeadlessGame game;
    float last = 0;
    bool reachedFullBeforeEnd = false;
    // The wait's condition doubles as a probe that compares the bar with its last value on each
    // call. It uses EXPECT because the fatal ASSERT macros return nothing and cannot be used in a
    // lambda that returns bool.
    ASSERT_TRUE(game.RunUntil([&] {
        GameService* gs = Service();
        if (!gs) return false;
        EXPECT_GE(gs->progress, last);
        EXPECT_LE(gs->progress, gs->progressMax + 1e-6f);
        EXPECT_LE(gs->progress, 1.0f);
        // The rounding tolerance above would let a full bar pass under a cap a hair below 1, such
        // as 0.9999995. This flag catches that case.
        if (gs->progress >= 1.0f && gs->progressMax < 1.0f) reachedFullBeforeEnd = true;
        last = gs->progress;
        return gs->bootFinished();
    }));
    EXPECT_FALSE(reachedFullBeforeEnd);
    EXPECT_FLOAT_EQ(Service()->progressMax, 1.0f);
}

TEST(BootScenario, TheBootTakesItsTwoWaitsWhenNoRemoteConfigurationIsSet) {
    HeadlessGame game;
    ASSERT_TRUE(game.RunUntil(BootDone));
    // Two one-second waits of game time, and nothing waits on the absent remote client.
    EXPECT_GE(game.engine().clock().time, 2.0);
    // The 0.3 seconds above the two waits are room for the boot's other frames. A third one-second
    // wait would bring the clock to at least 3.0 and fail here.
    EXPECT_LT(game.engine().clock().time, 2.3);
}

TEST(BootScenario, TheLaunchWaitsAtNinetyPercentForTheLastSliceOfTheArtBake) {
    // What a window does: its art is baked in slices behind the loading screen.
    ArtLibrary art;
    for (const char* key : {"a", "b", "c"})
        art.LoadText(std::string(R"({"key": ")") + key + R"(", "shapes": [{"circle": [0, 0, 1]}]})", "test");
    ArtLibrary* previous = ArtLibrary::Current();
    ArtLibrary::SetCurrent(&art);
    // The entries are loaded and the library made current before the bake is queued, and all of it
    // before the game exists, so the boot finds the bake pending from its first frame.
    art.QueueBake();
    {
        HeadlessGame game;
        // Nothing calls BakeSome during these 240 frames. Without a queued bake the boot is over
        // within 2.3 seconds, so the bake is what holds it here.
        game.RunFrames(60 * 4);  // well past both of the boot's waits
        ASSERT_NE(Service(), nullptr);
        EXPECT_FALSE(BootDone());
        EXPECT_FLOAT_EQ(Service()->progressMax, 0.9f);
        EXPECT_LE(Service()->progress, 0.9f);
        while (art.BakeSome(0)) game.RunFrames(1);
        // The BakeSome call that returns false ends the loop without running a frame, so this is
        // the first frame after the bake is known to be complete.
        game.RunFrames(1);
        EXPECT_TRUE(BootDone()) << "the frame after the last slice";
        EXPECT_EQ(Service()->launchDecision(), "match");
        EXPECT_FLOAT_EQ(Service()->progressMax, 1.0f);
    }
    ArtLibrary::SetCurrent(previous);
}

TEST(BootScenario, FirstOpenIsLoggedOncePerInstallation) {
    MemoryPreferenceStore store;
    HeadlessGameOptions options;
    options.store = &store;
    {
        // The block ends the first run before the second begins. The shared store is what makes
        // the two runs one installation.
        HeadlessGame first(options);
        ASSERT_TRUE(first.RunUntil(BootDone));
        EXPECT_EQ(first.CountLogged("d0_first_open"), 1);
    }
    HeadlessGame second(options);
    ASSERT_TRUE(second.RunUntil(BootDone));
    EXPECT_EQ(second.CountLogged("d0_first_open"), 0);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

// Matchmaking is for finished tutorials, when asked for remotely or once the scripted
// matches are used up, and only with a network.
TEST(BootScenario, MatchesGoOnlineOnlyWhenMatchmakingApplies) {
    struct Case {
        const char* name;
        bool abMatching;
        int played;
        bool online;
        GameMode expected;
    } cases[] = {
        {"remote switch on, scripted match left, online", true, 1, true, GameMode::Online},
        {"remote switch on, offline", true, 1, false, GameMode::Offline},
        {"remote switch off, scripted match left", false, 1, true, GameMode::Offline},
        {"scripted matches used up, online", false, 3, true, GameMode::Online},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore store;
        test::MarkReturningPlayer(store, c.played);
        // The switch is planted as stored configuration text, for example {"AB_Matching": true},
        // so no server is needed to turn it on or off.
        store.SetString("CONFIG_FIREBASE_LOCAL", std::string(R"({"AB_Matching": )") + (c.abMatching ? "true" : "false") + "}");
        HeadlessGameOptions options;
        options.store = &store;
        options.online = c.online;
        HeadlessGame game(options);
        ASSERT_TRUE(game.RunUntil(BootDone)) << c.name;
        GameService* gs = Service();
        // With three matches played the boot stops at the fish selection, so the test makes the
        // choice itself. Either way exactly one match starts, hence played + 1 below.
        if (gs->launchDecision() == "fish_selection") gs->PlayGame("Tester", "Ryu", "Ryu", "atlantic");
        ASSERT_TRUE(game.RunUntil([&] { return game.engine().scenes().activeSceneName() == SceneName::GamePlay; }))
            << c.name;
        EXPECT_EQ(gs->Session().GameplayMode, c.expected) << c.name;
        EXPECT_EQ(UserDataService::Instance()->UserPlayedCount(), c.played + 1) << c.name;
    }
}

TEST(BootScenario, PlayGameStoresTheChoicesAndSavesThemAtOnce) {
    MemoryPreferenceStore store;
    test::MarkReturningPlayer(store, 5);
    HeadlessGameOptions options;
    options.store = &store;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunUntil(BootDone));
    ASSERT_EQ(Service()->launchDecision(), "fish_selection");
    Service()->PlayGame("Marlin", "piranha", "Iron", "pacific");
    UserData* record = UserDataService::Instance()->userData();
    EXPECT_EQ(record->FishIdSelected, "piranha");
    EXPECT_EQ(record->BladeIdSelected, "Iron");
    EXPECT_EQ(record->MapIdSelected, "pacific");
    EXPECT_EQ(record->PlayerName, "Marlin");
    // No frame has run since PlayGame, so a flushed record can only come from within that call or
    // from before it; the search for "piranha" rules out an older one.
    ASSERT_NE(store.Flushed("USER_DATA_PREF"), nullptr) << "the record reached the disk";
    EXPECT_NE(std::get<std::string>(*store.Flushed("USER_DATA_PREF")).find("piranha"), std::string::npos);
    ASSERT_TRUE(game.RunUntil([&] { return game.engine().scenes().activeSceneName() == SceneName::GamePlay; }));
    EXPECT_EQ(Service()->Session().CurrentSession.MapId, "pacific");
}

}  // namespace
}  // namespace reef

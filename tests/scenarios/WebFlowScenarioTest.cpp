// The web build's flow on a desktop (--web-flow, the host page's local versions): the
// player's data goes through the host bridge into the two texts the local host keeps,
// a first launch plays and a second launch on the same data goes on from it; fish
// selection shows the host's name locked, offers the shortcut and invitation only when
// the host has them, and a due rating offers the messenger bot instead; the match
// steers by pointer unless the host is on a phone. Without the switch nothing of it
// shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "flow/GameService.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "persistence/GameConfigFlags.h"
#include "persistence/LocalHostPage.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/Settings.h"
#include "persistence/UserDataService.h"
#include "persistence/WebCommunication.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "services/device/HardwareTypes.h"
#include "services/device/QualitySettings.h"
#include "support/HeadlessGame.h"
#include "support/ReportLines.h"
#include "support/TestFolder.h"
#include "ui/match/UITutorial.h"
#include "ui/menus/ChoseFish.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::Events;
using test::HeadlessGame;
using test::HeadlessGameOptions;
using test::ReadReport;

std::string Flushed(MemoryPreferenceStore& store, const char* key) {
    const PreferenceValue* v = store.Flushed(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}

nlohmann::json StringCache(MemoryPreferenceStore& store) {
    return nlohmann::json::parse(Flushed(store, LocalHostPage::kStringCacheKey), nullptr, false);
}

// A returning player of the web flow, as the local host keeps one: the tutorial done
// and the scripted matches used up, in the string cache.
void MarkReturningWebPlayer(MemoryPreferenceStore& store) {
    store.SetString(LocalHostPage::kStringCacheKey, nlohmann::json{{PlayerPrefKeys::IsFinishTutorial, "1"},
                                                                   {UserDataService::USER_PLAYED_COUNT, "5"}}
                                                        .dump());
    store.Save();
}

ChoseFish* Home() { return GUIManagerBase::Instance()->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler); }
bool HomeShown() { return GUIManagerBase::Instance()->IsShowed(GUIName::GUI_ChoseFishHandler); }

class WebFlowScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshTestFolder("webflow");
        ChoseFish::lastSelectFishId.clear();
        ChoseFish::lastSelectBladeId.clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Settings::SetCurrent(Settings());  // the game sets its own; the next test starts from the defaults
    }

    HeadlessGameOptions Options(bool webFlow, std::vector<std::string> settings = {}) {
        HeadlessGameOptions options;
        options.store = &store_;
        options.webFlow = webFlow;
        options.settings = std::move(settings);
        return options;
    }

    fs::path dir_;
    MemoryPreferenceStore store_;
};

TEST_F(WebFlowScenario, AFirstLaunchPlaysAndTheSecondGoesOnFromItsData) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        fs::path report = dir_ / ("run" + std::to_string(run) + ".jsonl");
        {
            HeadlessGameOptions options = Options(true);
            options.autoplay = true;
            options.matches = 1;
            options.reportPath = report.string();
            HeadlessGame game(options);
            ASSERT_TRUE(game.RunUntil([&] { return game.finished() || game.stalled(); }, 20000));
            EXPECT_TRUE(game.finished());
            EXPECT_TRUE(GameService::IsWebGLFlow());
            ASSERT_NE(WebCommunication::InWebFlow(), nullptr);
            EXPECT_EQ(PlayerPrefsHelper::webBridge(), WebCommunication::InWebFlow());
            EXPECT_EQ(UserDataService::Instance()->isNewUser(), run == 1);
            EXPECT_TRUE(game.Logged("[Web] Web-host flow on, with the local versions"));
        }
        // The switch is the run's only: after it the desktop game is itself again.
        EXPECT_FALSE(GameService::IsWebGLFlow());
        EXPECT_EQ(WebCommunication::InWebFlow(), nullptr);

        std::vector<nlohmann::json> lines = ReadReport(report);
        auto starts = Events(lines, "match_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["played_count"], run);
        ASSERT_EQ(Events(lines, "match_end").size(), 1u);

        // Everything the game keeps went through the bridge into the host's two texts.
        EXPECT_FALSE(store_.HasKey(UserDataService::USER_DATA_PREF));
        EXPECT_FALSE(store_.HasKey(UserDataService::USER_PLAYED_COUNT));
        nlohmann::json cache = StringCache(store_);
        ASSERT_TRUE(cache.is_object());
        EXPECT_EQ(cache.value(UserDataService::USER_PLAYED_COUNT, ""), std::to_string(run));
        EXPECT_EQ(cache.value(PlayerPrefKeys::isFirstOpen, ""), "1");
        // The device's own keys never go to the host.
        for (const auto& member : cache.items())
            for (const char* direct : {"revenueAd", "time_login_check_rev", "DEVICE_ID_PREF", "CONFIG_FIREBASE_LOCAL",
                                       "session", "fpsPenalty", "USER_DATA_PREF"})
                EXPECT_NE(member.key().rfind(direct, 0), 0u) << member.key();
        nlohmann::json record = nlohmann::json::parse(Flushed(store_, LocalHostPage::kUserDataKey), nullptr, false);
        ASSERT_TRUE(record.is_object());
        const nlohmann::json& played = record["TutorialFishPlayedList"];
        EXPECT_NE(std::find(played.begin(), played.end(), starts[0]["fish"]), played.end());
        EXPECT_TRUE(record["IsConvertedOldData"].get<bool>());
    }
}

TEST_F(WebFlowScenario, FishSelectionShowsTheHostsNameLockedAndItsExtras) {
    struct Case {
        bool extras;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.extras);
        store_ = MemoryPreferenceStore();
        MarkReturningWebPlayer(store_);
        HeadlessGame game(Options(true, {std::string("web_local_extras=") + (c.extras ? "on" : "off")}));
        ASSERT_TRUE(game.RunUntil([] { return GameService::Instance()->bootFinished() && HomeShown(); }, 3000));
        EXPECT_EQ(GameService::Instance()->launchDecision(), "fish_selection");
        ChoseFish* home = Home();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->YourNameInput, nullptr);
        EXPECT_EQ(home->YourNameInput->text(), LocalHostPage::kPlayerName);
        EXPECT_TRUE(home->YourNameInput->readOnly);
        home->YourNameInput->ActivateInputField();
        EXPECT_FALSE(home->YourNameInput->isFocused());  // no edit starts

        ASSERT_NE(home->btnCreateShortcut, nullptr);
        ASSERT_NE(home->btnInviteFriend, nullptr);
        EXPECT_EQ(home->btnCreateShortcut->gameObject().name, "btnCreateShortcut");
        EXPECT_EQ(home->btnInviteFriend->gameObject().name, "btnInviteFriend");
        EXPECT_EQ(home->btnCreateShortcut->gameObject().activeSelf(), c.extras);
        EXPECT_EQ(home->btnInviteFriend->gameObject().activeSelf(), c.extras);
        if (c.extras) {
            // The local host fails the invitation at once; the screen stays as it was.
            home->btnInviteFriend->Press();
            EXPECT_TRUE(home->btnInviteFriend->gameObject().activeSelf());
            // A created shortcut is not offered again.
            home->btnCreateShortcut->Press();
            EXPECT_FALSE(home->btnCreateShortcut->gameObject().activeSelf());
        }

        // Play takes the host's name into the match and the record.
        home->OnPlayClicked();
        EXPECT_EQ(GameService::Session().CurrentSession.PlayerName, LocalHostPage::kPlayerName);
        EXPECT_EQ(UserDataService::Instance()->userData()->PlayerName, LocalHostPage::kPlayerName);
    }
}

// The start reads the quality choice and the input-buttons switch before the host's
// data is in; a returning player's own choices apply once it is.
TEST_F(WebFlowScenario, AReturningPlayersQualityAndInputButtonsComeFromTheHostsData) {
    store_.SetString(LocalHostPage::kStringCacheKey,
                     nlohmann::json{{PlayerPrefKeys::IsFinishTutorial, "1"},
                                    {UserDataService::USER_PLAYED_COUNT, "5"},
                                    {QualitySettings::kChoiceKey, std::to_string(static_cast<int>(QualityChoice::Low))},
                                    {GameConfigFlags::EnableUIKey, "0"}}
                         .dump());
    store_.Save();
    HeadlessGame game(Options(true));
    ASSERT_TRUE(game.RunUntil([] { return GameService::Instance()->bootFinished() && HomeShown(); }, 3000));
    EXPECT_EQ(QualitySettings::Choice(), QualityChoice::Low);
    const std::string applied = std::string("[Quality] ") + ProfileRangeName(ProfileRange::Low);
    EXPECT_TRUE(game.Logged(applied)) << applied;
    EXPECT_FALSE(GameService::Session().EnableUI);
}

TEST_F(WebFlowScenario, ADueRatingOffersTheMessengerBotInsteadOfTheRatingScreen) {
    MarkReturningWebPlayer(store_);
    HeadlessGame game(Options(true));
    // The rating rule says "not now" first (the game set the real one as it started).
    ChoseFish::IsRatingDue = [] { return false; };
    ASSERT_TRUE(game.RunUntil([] { return GameService::Instance()->bootFinished() && HomeShown(); }, 3000));
    EXPECT_FALSE(game.Logged("call SubcribeBot"));
    ChoseFish::IsRatingDue = [] { return true; };
    GameService::Instance()->Home();
    EXPECT_TRUE(game.RunUntil([&] { return game.Logged("call SubcribeBot"); }, 600));
    game.RunFrames(30);
    EXPECT_EQ(game.CountLogged("call SubcribeBot"), 1);
    EXPECT_FALSE(GUIManagerBase::Instance()->IsShowed(GUIName::GUI_RatingHandler));
    ChoseFish::IsRatingDue = nullptr;
}

// The match steers by pointer in the web flow on a computer, by touch on a phone, and
// the mouse_control setting still forces the pointer; the tutorial's hints follow.
TEST_F(WebFlowScenario, TheMatchSteersByPointerUnlessTheHostIsOnAPhone) {
    struct Case {
        bool webFlow;
        const char* mobile;
        const char* mouseSetting;
        bool pointer;
    };
    for (const Case& c : {Case{true, "off", "off", true}, Case{true, "on", "off", false}, Case{true, "on", "on", true},
                          Case{false, "off", "off", false}, Case{false, "off", "on", true}}) {
        SCOPED_TRACE(std::string(c.webFlow ? "web " : "desktop ") + c.mobile + " " + c.mouseSetting);
        store_ = MemoryPreferenceStore();
        HeadlessGame game(Options(c.webFlow, {std::string("web_local_mobile=") + c.mobile,
                                              std::string("mouse_control=") + c.mouseSetting}));
        ASSERT_TRUE(game.RunUntil([] { return GamePlayManager::Instance != nullptr; }, 3000));
        game.RunFrames(10);  // the match sets itself up after it registers
        EXPECT_EQ(GamePlayManager::Instance->IsUseMouseControl, c.pointer);
        // The guided first match teaches the same controls (cursor or joystick hints).
        UITutorial* tutorial = nullptr;
        ASSERT_TRUE(game.RunUntil([&] { return (tutorial = game.engine().FindObjectOfType<UITutorial>(true)); }, 600));
        EXPECT_EQ(tutorial->isUseMouseControl(), c.pointer);
    }
}

TEST_F(WebFlowScenario, WithoutTheSwitchTheDesktopGameIsUnchanged) {
    test::MarkReturningPlayer(store_, 5);
    HeadlessGame game(Options(false));
    ASSERT_TRUE(game.RunUntil([] { return GameService::Instance()->bootFinished() && HomeShown(); }, 3000));
    EXPECT_EQ(WebCommunication::InWebFlow(), nullptr);
    EXPECT_EQ(PlayerPrefsHelper::webBridge(), nullptr);
    ChoseFish* home = Home();
    EXPECT_FALSE(home->YourNameInput->readOnly);
    EXPECT_EQ(home->YourNameInput->text(), "Player");
    EXPECT_FALSE(home->btnCreateShortcut->gameObject().activeSelf());
    EXPECT_FALSE(home->btnInviteFriend->gameObject().activeSelf());
    EXPECT_FALSE(store_.HasKey(LocalHostPage::kStringCacheKey));
    EXPECT_FALSE(store_.HasKey(LocalHostPage::kUserDataKey));
}

}  // namespace
}  // namespace reef

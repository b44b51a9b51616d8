// The game's events where a player meets them, read back from the local sink: a first
// launch through the scripted matches, a match with a revive video and an interstitial,
// and the video unlocks of fish selection and the shop. Each path's events come in the
// order they happen, with their typed parameters, and never with the player's name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "services/ads/AdsMAXManager.h"
#include "services/analytics/AnalyticsLogLine.h"
#include "support/HeadlessGame.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/GUI_FishItem.h"
#include "ui/menus/MenuVideo.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/RevivePopup.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
// Run lengths are counted in frames: 60 frames a second for 60 seconds.
constexpr int kMinute = 60 * 60;

GUIManagerBase& Screens() { return *GUIManagerBase::Instance(); }
// Checks that the manager exists before asking it, so this can be polled while the game is still
// starting. Screens() has no such check and needs a live manager.
bool Showed(int slot) { return GUIManagerBase::IsInstanceValid() && Screens().IsShowed(slot); }

// One expected event: its back-end, its name and its parameters as "name:type=value".
struct Expected {
    // Plain strings that are compared exactly with the parsed line. The same event name may be
    // expected once for each back-end.
    const char* backend;
    const char* name;
    std::vector<std::string> params;
};

// Joins the parameters with commas in the order they were logged, for instance
// "level_id:text=3,reward_source:text=Unlock_Fish". Reals go through std::to_string and so carry
// six decimals: 0.5 becomes "real=0.500000".
std::string Params(const AnalyticsLogLine& line) {
    std::string out;
    for (const AnalyticParameter& p : line.parameters) {
        if (!out.empty()) out += ",";
        out += p.name + ":";
        if (p.kind == AnalyticParameter::Kind::Integer) out += "integer=" + std::to_string(p.integer);
        else if (p.kind == AnalyticParameter::Kind::Real) out += "real=" + std::to_string(p.real);
        else out += "text=" + p.text;
    }
    return out;
}

// Runs a whole game and reads back what it logged. Start builds the game, the helpers play it up
// to a point, and Sink ends it and returns its events for ExpectInOrder and Count. The members are
// public because the paths are lambdas that reach them through a reference to this base class,
// which protected access would not allow from a test's derived class.
class AnalyticsVocabulary : public ::testing::Test {
public:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; a folder left under the same id is cleared first.
        data = fs::temp_directory_path() / ("reef-vocabulary-" + std::to_string(::getpid()));
        fs::remove_all(data);
        // This setting is static and outlasts a single test, so it is put back to empty before
        // each one.
        MenuVideo::SetPlayerForTests({});
    }
    void TearDown() override { fs::remove_all(data); }

    // A returning player (`played` matches in, past the guided match) or, with -1, a first
    // launch with the pilot playing the scripted matches.
    void Start(int played) {
        ChoseFish::lastSelectFishId.clear();  // the last run's picks stay with it
        ChoseFish::lastSelectBladeId.clear();
        test::HeadlessGameOptions o;
        o.store = &store;
        o.dataDir = data.string();
        o.seed = played < 0 ? 3 : 5;
        // A first launch is played by the pilot and ends by itself after two matches, which is
        // what lets the test wait for finished().
        if (played < 0) {
            o.autoplay = true;
            o.matches = 2;
        } else {
            // The store has to be filled before the game is built on it, because whether this is a
            // first launch is decided from the stored values.
            test::MarkReturningPlayer(store, played);
            store.SetInt("isFirstOpen", 1);  // opened before
        }
        // The new game is built before the assignment would destroy an old one. Sink must
        // therefore have ended the previous game, or two would be alive at once.
        game = std::make_unique<test::HeadlessGame>(o);
    }
    // The frame count is an upper bound, so a condition that is never met fails the caller's
    // assertion after a simulated minute instead of hanging.
    bool RunUntil(const std::function<bool()>& done, int frames = kMinute) { return game->RunUntil(done, frames); }
    // Looked up on every call, since no ad screen may exist yet; WatchAd tests for null while it
    // waits for one.
    HouseAdScreen* Ad() { return game->engine().FindObjectOfType<HouseAdScreen>(); }
    // Serves both kinds of ad. A failed assertion here leaves only this helper, not the path that
    // called it.
    void WatchAd() {
        ASSERT_TRUE(RunUntil([&] { return Ad() && Ad()->showing(); }));
        // A rewarded video has to play to its end, while an interstitial may be left as soon as it
        // can be closed.
        ASSERT_TRUE(RunUntil([&] { return Ad()->finished() || (!Ad()->rewarded() && Ad()->closable()); }));
        Ad()->Close();
        game->RunFrames(5);
    }
    void ToFishSelection() { ASSERT_TRUE(RunUntil([] { return Showed(GUIName::GUI_ChoseFishHandler); })); }
    void ToPlay() {
        ToFishSelection();
        Screens().GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)->OnPlayClicked();
        // The instance is tested before its state because polling may begin before there is a
        // match.
        ASSERT_TRUE(RunUntil([] {
            return GamePlayManager::Instance && GamePlayManager::Instance->CurState() == GameState::Playing;
        }));
        game->RunFrames(60 * 3);  // the ads have loaded
    }

    // Ends the game (its sink writes out) and reads the sink's lines.
    std::vector<AnalyticsLogLine> Sink() {
        // The store belongs to the fixture and stays readable after this, but everything asked of
        // the game itself has to be asked before.
        game.reset();
        std::vector<AnalyticsLogLine> out;
        // Without a folder there are no events: the empty list makes ExpectInOrder fail on its
        // first expected event and makes Count return 0.
        if (!fs::exists(data / "analytics")) return out;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(data / "analytics"))
            if (e.path().filename().string().rfind("events-", 0) == 0) files.push_back(e.path());
        // Directory iteration has no fixed order, and ExpectInOrder depends on the order of lines,
        // so the files are read in order of name.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f);
            for (std::string text; std::getline(in, text);) {
                // The raw text is checked before parsing, so lines that are skipped below are
                // covered too.
                EXPECT_EQ(text.find("Player"), std::string::npos) << "the player's name never goes out: " << text;
                AnalyticsLogLine line;
                // Lines that do not parse, or whose type is something other than an event, are
                // left out of the result.
                if (ParseAnalyticsLine(text, line) && line.type == "event") out.push_back(line);
            }
        }
        return out;
    }

    // Each expected event is found after the one before it, with exactly its parameters.
    static void ExpectInOrder(const std::vector<AnalyticsLogLine>& lines, const std::vector<Expected>& want) {
        // The index from which the next expected event is searched. Other events may lie in
        // between, so a list needs to name only the ones that matter.
        size_t at = 0;
        for (const Expected& e : want) {
            std::string params;
            // Builds the same form as Params, so the order of the parameters counts as well as
            // their values.
            for (const std::string& p : e.params) params += (params.empty() ? "" : ",") + p;
            size_t found = at;
            while (found < lines.size() && !(lines[found].backend == e.backend && lines[found].name == e.name)) ++found;
            // Has to be fatal: with no match, found equals lines.size() and the next line would
            // read past the end.
            ASSERT_LT(found, lines.size()) << e.backend << " " << e.name << " after line " << at;
            EXPECT_EQ(Params(lines[found]), params) << e.name;
            // Starting behind the match means one line cannot satisfy two expectations. After a
            // match at index 4 the next search begins at 5.
            at = found + 1;
        }
    }
    static int Count(const std::vector<AnalyticsLogLine>& lines, const std::string& backend, const std::string& name) {
        int n = 0;
        // The comparison adds 0 or 1. The back-end is part of it, so an event sent to both
        // firebase and appsflyer is counted separately for each.
        for (const auto& l : lines) n += l.backend == backend && l.name == name;
        return n;
    }

    fs::path data;
    MemoryPreferenceStore store;
    // Declared after data and store so that it is destroyed before them; the game holds a pointer
    // to the store.
    std::unique_ptr<test::HeadlessGame> game;
};

// Lets the pilot play both scripted matches to the end, then checks the logged events and the
// counters kept in the store.
TEST_F(AnalyticsVocabulary, AFirstLaunchOpensOnceAndCountsASessionAndEachScriptedMatch) {
    Start(-1);
    ASSERT_TRUE(RunUntil([&] { return game->finished(); }, 12 * kMinute));
    // Asked before Sink, which destroys the game.
    ASSERT_FALSE(game->stalled());
    auto lines = Sink();
    ExpectInOrder(lines, {{"firebase", "d0_first_open", {}}});
    EXPECT_EQ(Count(lines, "firebase", "d0_first_open"), 1);
    // The pilot both kills and dies over two matches: exactly one of the two "first"
    // events, and the first kill once.
    EXPECT_EQ(Count(lines, "firebase", "d0_first_kill"), 1);
    EXPECT_EQ(Count(lines, "firebase", "d0_first_kill_before_first_die") +
                  Count(lines, "firebase", "d0_first_die_before_first_kill"),
              1);
    // The scripted matches end without a progression step.
    EXPECT_EQ(Count(lines, "firebase", "progress_level_up"), 0);
    // These counters are read from the store after the game has gone: one launch is one session,
    // and the two matches each start and end once.
    EXPECT_EQ(store.GetInt("session", 0), 1);
    EXPECT_EQ(store.GetInt("song_start", 0), 2);
    EXPECT_EQ(store.GetInt("song_end", 0), 2);
}

TEST_F(AnalyticsVocabulary, EachPathSendsItsEventsInOrderWithTheirParameters) {
    struct Case {
        const char* path;
        std::function<void(AnalyticsVocabulary&)> play;
        std::vector<Expected> events;
    };
    // Shared by fish selection and the shop, which send the same sequence. The eligible event is
    // expected twice in a row, for firebase without parameters and for appsflyer with one.
    const std::vector<Expected> unlockVideo = {
        {"firebase", "af_rewarded_ad_eligible", {}},
        {"appsflyer", "af_rewarded_ad_eligible", {"test:text=test"}},
        {"firebase", "af_rewarded_api_called", {}},
        {"firebase", "videoads_show_ready", {}},
        {"firebase", "af_rewarded_ad_displayed", {}},
        {"firebase", "videoads_show", {"reward_source:text=Unlock_Fish"}},
        {"firebase", "videoads_finish", {"reward_source:text=Unlock_Fish"}},
    };
    const Case cases[] = {
        {"a revive video, then an interstitial at the end",
         [](AnalyticsVocabulary& t) {
             t.ToPlay();
             GamePlayManager* gm = GamePlayManager::Instance;
             // The match clock counts down, so this makes it look as if 30 of the match's time had
             // already been played when the player dies.
             gm->timeGamePlay = gm->totalTimeGamePlay - 30;
             gm->Player->Killed(nullptr, true);
             ASSERT_TRUE(t.RunUntil([] { return Showed(GUIName::GUI_ReviveHandler); }));
             Screens().GetGUI<RevivePopup>(GUIName::GUI_ReviveHandler)->OnClickRevive();
             t.WatchAd();
             // The revive continues the same match, which is why gm is still used afterwards.
             ASSERT_TRUE(t.RunUntil([&] { return gm->CurState() == GameState::Playing; }));
             // The clock runs out with a bot ahead; the interstitial is due.
             for (auto& [id, fish] : gm->PlayerList)
                 if (id != 0) {
                     // The score is written to the fish and then announced to the manager with the
                     // same value. One bot ahead is enough, so the loop stops after the first
                     // entry that is not id 0.
                     fish->Data.Point = 100000;
                     gm->NotifyPointChanged(id, 100000);
                     break;
                 }
             AdsMAXManager::Instance()->CooldownIntervalAds = 60;
             // Leaves almost nothing on the clock, so the match ends through its own timer within
             // the next frames.
             gm->timeGamePlay = 0.02f;
             t.WatchAd();
             ASSERT_TRUE(t.RunUntil([&] { return gm->endShown(); }));
         },
         {
             {"firebase", "af_rewarded_api_called", {}},
             {"appsflyer", "af_rewarded_api_called", {"test:text=test"}},
             {"firebase", "videoads_show_ready", {}},
             {"firebase", "af_rewarded_ad_displayed", {}},
             {"firebase", "videoads_show", {"reward_source:text=Revive"}},
             {"firebase", "videoads_finish", {"reward_source:text=Revive"}},
             {"firebase", "af_inters_api_called", {}},
             {"firebase", "fullads_show_ready", {}},
             {"firebase", "fullads_show", {}},
             {"appsflyer", "event_interstitial_ad_impression",
              {"event_interstitial_ad_impression:text=event_interstitial_ad_impression"}},
             {"firebase", "af_inters_displayed", {}},
             {"firebase", "fullads_finish", {}},
         }},
        {"the fish video of fish selection",
         [](AnalyticsVocabulary& t) {
             t.ToFishSelection();
             Screens().GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)->OnClickFishWatchVideo();
             t.WatchAd();
         },
         unlockVideo},
        {"a fish cell's video in the shop",
         [](AnalyticsVocabulary& t) {
             t.ToFishSelection();
             t.game->RunFrames(60 * 3);  // the ads have loaded
             Screens().GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)->OnClickOpenShop(0);
             t.game->RunFrames(30);
             GUI_FishItem* cell = nullptr;
             // An id alone does not pick out the cell, so it must also be active and sit directly
             // under an object named "Content". ForEachObject visits all objects, and the !cell
             // test keeps the first match.
             t.game->engine().ForEachObject([&](GameObject& o) {
                 auto* c = o.GetComponent<GUI_FishItem>();
                 if (c && !cell && c->Id == "Iron" && o.activeInHierarchy() && o.parent() && o.parent()->name == "Content")
                     cell = c;
             });
             // Leaves the path before the null cell is used; the loop at the end of the test then
             // sees the fatal failure.
             ASSERT_NE(cell, nullptr);
             cell->OnClickWatchVideo();
             t.WatchAd();
         },
         unlockVideo},
        {"the fish video of a progression offer",
         [](AnalyticsVocabulary& t) {
             t.ToPlay();
             UserData* record = UserDataService::Instance()->userData();
             record->CurrentTypeProgression = "Hero";
             record->CurrentIDProgression = "Iron";
             // The index counts from 0 and the event's level from 1, so 2 here is expected as
             // "level_id:text=3".
             record->CurrentIndexProgression = 2;
             OfferProgressionPopup::Data data;
             data.Id = "Iron";
             ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_OfferProgressionHandler, {data}));
             // The click event of this path is expected last, after videoads_finish, so it is
             // logged once the video has been watched and not when the button is pressed.
             Screens().GetGUI<OfferProgressionPopup>(GUIName::GUI_OfferProgressionHandler)->OnClickAdsReward();
             t.WatchAd();
         },
         {
             {"firebase", "af_rewarded_ad_eligible", {}},
             {"firebase", "af_rewarded_api_called", {}},
             {"firebase", "videoads_show", {"reward_source:text=Unlock_Fish"}},
             {"firebase", "videoads_finish", {"reward_source:text=Unlock_Fish"}},
             {"firebase", "progress_videoads_click", {"level_id:text=3", "reward_source:text=Unlock_Fish"}},
         }},
    };
    // Each path gets an emptied store, an emptied folder and a new game, so the counts below
    // belong to that path alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Replaces the contents in place while no game is using the store; the previous Sink call
        // has ended the last one.
        store = MemoryPreferenceStore();
        fs::remove_all(data);
        Start(3);
        c.play(*this);
        // An assertion that fails inside a path or helper only returns from that function, so the
        // test has to stop itself here.
        if (::testing::Test::HasFatalFailure()) return;
        auto lines = Sink();
        ExpectInOrder(lines, c.events);
        EXPECT_EQ(Count(lines, "firebase", "d0_first_open"), 0) << "a returning player opened before";
        EXPECT_EQ(store.GetInt("session", 0), 1) << "one launch";
        // Holds for the first path too, where an interstitial follows the video, so this counter
        // covers rewarded videos only.
        EXPECT_EQ(store.GetInt("videoads_show", 0), 1);
    }
}

}  // namespace
}  // namespace reef

// Scripted input and recording through the whole game: the game binary run headless
// with --input and --record (report lines for what a script could not do, quit, the
// end of a script, screenshots, the loading screen's lines at boot), and a match driven
// by keys and the stick, recorded and replayed to the same final state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "match/GamePlayManager.h"
#include "match/MatchStateHash.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/render/PngFile.h"
#include "support/HeadlessGame.h"
#include "support/ReportLines.h"
#include "support/TestFolder.h"
#include "ui/endgame/EndGameV2.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::Events;
using test::ReadReport;
using test::ReadText;

class InputScriptScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshTestFolder("input");
        fs::create_directories(dir_ / "work");
    }
    void TearDown() override { fs::remove_all(dir_); }

    struct Run {
        int exitCode = -1;
        std::vector<nlohmann::json> lines;
    };
    // The binary, headless, run in dir_/work with `script` as its --input (if any).
    Run Play(const std::string& args, const std::string& script = "", const std::string& data = "data") {
        fs::path report = dir_ / ("report-" + std::to_string(runs_) + ".jsonl");
        fs::path scriptFile = dir_ / ("script-" + std::to_string(runs_++) + ".txt");
        std::string input;
        if (!script.empty()) {
            std::ofstream(scriptFile) << script;
            input = " --input '" + scriptFile.string() + "'";
        }
        // `timeout` bounds a run that would never end (a match waiting for input that never comes).
        std::string cmd = "cd '" + (dir_ / "work").string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                          "SDL_AUDIODRIVER=dummy timeout 120 '" + REEF_BIN_DIR + "/reefclash' --headless --data-dir '" +
                          (dir_ / data).string() + "' --report '" + report.string() + "'" + input + " " + args + " > '" +
                          (dir_ / "log.txt").string() + "' 2>&1";
        Run run;
        run.exitCode = WEXITSTATUS(std::system(cmd.c_str()));
        run.lines = ReadReport(report);
        return run;
    }
    std::string Log() const { return ReadText(dir_ / "log.txt"); }
    // The data folder `data` holds a player who finished the guided match and has played one.
    void ReturningPlayer(const std::string& data) {
        const std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        const std::string folder = (dir_ / data).string();
        // The developer's ads switch is off: no interstitial waits for a close this
        // script does not make.
        for (const char* kv : {"IsFinishTutorial 1", "USER_PLAYED_COUNT 1", "GameConfig_EnableAds 0"}) {
            std::string cmd = "'" + tool + "' prefs set " + kv + " --type int --data-dir '" + folder + "' > /dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(InputScriptScenarioTest, StepsThatCannotBeDoneAreReportedAndTheRunGoesOn) {
    Run run = Play("--seconds 6",
                   "wait 0.5\n"
                   "jump 3\n"
                   "press NoSuchButton\n"
                   "screenshot ../outside.png\n"
                   "screenshot notes.txt\n"
                   "keydown Right\n"
                   "wait 4\n"
                   "tap 0.5 1.5\n"
                   "keyup Right\n");
    ASSERT_EQ(run.exitCode, 0) << Log();
    auto inputs = Events(run.lines, "input");
    std::vector<nlohmann::json> expected = {
        {{"event", "input"}, {"line", 2}, {"ok", false}, {"error", "unknown step \"jump\""}},
        {{"event", "input"}, {"line", 3}, {"ok", false}, {"error", "no widget named \"NoSuchButton\""}},
        {{"event", "input"},
         {"line", 4},
         {"ok", false},
         {"error", "a relative screenshot path must stay inside the current folder, not \"../outside.png\""}},
        {{"event", "input"},
         {"line", 5},
         {"ok", false},
         {"error", "a screenshot is written only to a .png file, not \"notes.txt\""}},
        {{"event", "input"},
         {"line", 8},
         {"ok", false},
         {"error", "X and Y are fractions of the window, from 0 to 1"}},
    };
    EXPECT_EQ(inputs, expected);
    EXPECT_EQ(Events(run.lines, "match_start").size(), 1u) << "the game went on into its match";
    EXPECT_FALSE(fs::exists(dir_ / "outside.png"));
    EXPECT_FALSE(fs::exists(dir_ / "work" / "notes.txt"));
}

TEST_F(InputScriptScenarioTest, ABadLineThatIsNotTextIsReportedLikeAnyOther) {
    Run run = Play("", "press \x80\xff\nwait\xfe 1\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << Log();
    auto inputs = Events(run.lines, "input");
    ASSERT_EQ(inputs.size(), 2u) << Log();
    EXPECT_EQ(inputs[0]["line"], 1);
    EXPECT_EQ(inputs[1]["line"], 2);
    EXPECT_NE(inputs[1]["error"].get<std::string>().find("unknown step"), std::string::npos);
}

TEST_F(InputScriptScenarioTest, AnUnreadableScriptOrAnUnwritableRecordingStopsTheRunAtOnce) {
    struct Case {
        const char* name;
        std::string args;
    } cases[] = {
        {"no such script", "--input '" + (dir_ / "missing.txt").string() + "'"},
        {"a folder as the script", "--input '" + dir_.string() + "'"},
        {"a recording in no folder", "--record /nonexistent-folder/recording.txt"},
    };
    for (const Case& c : cases) {
        Run run = Play("--frames 5 " + c.args);
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.lines.empty()) << c.name;
    }
}

TEST_F(InputScriptScenarioTest, QuitEndsTheRunAndAScriptWithoutOneEndsWithItsLastStep) {
    struct Case {
        const char* name;
        std::string script;
        std::string args;
        std::string recording;  // what --record wrote, without its heading
    } cases[] = {
        {"quit before the boot is done", "wait 1\nquit\nwait 30\n", "--seconds 60", "wait 1\nquit\n"},
        {"no quit, no other end", "wait 0.5\nkey Space\n", "", "wait 0.5\nkeydown Space\nkeyup Space\nquit\n"},
    };
    for (const Case& c : cases) {
        fs::path recording = dir_ / "recording.txt";
        Run run = Play(c.args + " --record '" + recording.string() + "'", c.script);
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_TRUE(Events(run.lines, "boot").empty()) << c.name << ": the boot takes two seconds";
        std::string text = ReadText(recording);
        ASSERT_TRUE(text.starts_with("# ")) << text;
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.recording) << c.name;
    }
}

TEST_F(InputScriptScenarioTest, AScreenshotStepWritesAPngOfTheFrame) {
    fs::create_directories(dir_ / "work" / "shots");
    fs::path absolute = dir_ / "absolute.png";
    Run run = Play("",
                   "wait 0.2\n"
                   "screenshot shots/boot.png\n"
                   "screenshot " + absolute.string() + "\n"
                   "screenshot missing-folder/x.png\n"
                   "quit\n");
    ASSERT_EQ(run.exitCode, 0) << Log();
    for (const fs::path& p : {dir_ / "work" / "shots" / "boot.png", absolute}) {
        PixelImage image;
        ASSERT_TRUE(PngFile::Read(p.string(), image)) << p;
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
    }
    auto inputs = Events(run.lines, "input");
    ASSERT_EQ(inputs.size(), 1u) << Log();
    EXPECT_EQ(inputs[0]["line"], 4);
    EXPECT_EQ(inputs[0]["error"], "cannot write the screenshot \"" + (dir_ / "work" / "missing-folder" / "x.png").string() + "\"");
}

TEST_F(InputScriptScenarioTest, TheLoadingScreenIsReportedShownAtBootAndHiddenForTheMatch) {
    Run run = Play("--seconds 5");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> order;
    for (const auto& l : run.lines) {
        std::string e = l["event"];
        if (e == "screen") e += std::string(" ") + l["name"].get<std::string>() + (l["shown"].get<bool>() ? " shown" : " hidden");
        if (e != "scene") order.push_back(e);
    }
    // The match opens its own screens (HUD, ranking, and the guided match's overlay on a
    // first launch) behind the loading screen, which then goes.
    EXPECT_EQ(order, (std::vector<std::string>{"screen GUI_LoadingHandler shown", "boot", "screen GUI_GamePlayHandler shown",
                                               "screen GUI_RankingHandler shown", "screen GUI_TutorialHandler shown",
                                               "screen GUI_LoadingHandler hidden", "match_start"}));
    EXPECT_EQ(run.lines.front(), (nlohmann::json{{"event", "scene"}, {"name", "Initial"}}));
}

TEST_F(InputScriptScenarioTest, ARecordedMatchReplaysToTheSameMatchInTheBinary) {
    const std::string script =
        // Fish selection first: the player presses play.
        "waitfor 10 PlayButton\npress PlayButton\nwait 0.5\n"
        "keydown Right\nwait 2\nstick 0.4 0.9\nwait 3\nkeyup Right\nkeydown Space\nwait 1\n"
        "keyup Space\nstick -1 0\nwait 5\nstick 0 -1\nwait 4\nstick 0 0\nkeydown Up\n"
        // The end screen's retry ends the run's one match.
        "waitfor 200 retryGo\npress retryGo\n";
    fs::path first = dir_ / "first.txt", second = dir_ / "second.txt";
    // Players past the guided match: its overlay waits for the player's own taps, which
    // this script is not about.
    for (const char* data : {"a", "b"}) ReturningPlayer(data);
    Run original = Play("--seed 9 --matches 1 --record '" + first.string() + "'", script, "a");
    ASSERT_EQ(original.exitCode, 0) << Log();
    std::string recording = ReadText(first);
    Run replay = Play("--seed 9 --matches 1 --record '" + second.string() + "'", recording, "b");
    ASSERT_EQ(replay.exitCode, 0) << Log();
    auto ends = Events(original.lines, "match_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Events(replay.lines, "match_end"), ends);
    EXPECT_TRUE(Events(replay.lines, "input").empty()) << "a recording is a script without a bad line";
    EXPECT_EQ(ReadText(second), recording) << "the replay reached the game as the same input";
}

// In process, where the match's state can be hashed: a match steered by keys and the
// stick, recorded, then replayed from the recording with the same seed.
struct MatchRun {
    uint64_t hash = 0;
    std::vector<nlohmann::json> ends;
};

MatchRun PlayMatch(const std::string& script, const fs::path& record, const fs::path& report) {
    // A player past the guided match, whose overlay waits for taps this script is not about.
    MemoryPreferenceStore store;
    test::MarkReturningPlayer(store, 1);
    store.SetInt("GameConfig_EnableAds", 0);  // no interstitial waits for a close
    test::HeadlessGameOptions options;
    options.store = &store;
    options.seed = 21;
    options.inputScript = script;
    options.recordPath = record.string();
    options.reportPath = report.string();
    test::HeadlessGame game(options);
    MatchRun run;
    bool ended = game.RunUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->endShown(); }, 60 * 120);
    EXPECT_TRUE(ended);
    if (ended) {
        run.hash = MatchStateHash::Compute(*GamePlayManager::Instance);
        // The player leaves the end screen: the match is written to the report.
        if (auto* end = GUIManagerBase::Instance()->GetGUI<EndGameV2>(GUIName::GUI_EndGameV2Handler)) end->OnClickPlayAgain();
        game.engine().RunFrames(1);
    }
    game.FinishRecording();
    run.ends = Events(ReadReport(report), "match_end");
    return run;
}

TEST_F(InputScriptScenarioTest, ARecordedMatchReplaysToTheSameFinalStateHash) {
    // Keys, the stick, a finger on the joystick (the left part of the screen), the
    // controller's rush button and trigger, and input the match does not use (the right
    // stick, the wheel, the right mouse button, text): all of it recorded and replayed.
    const std::string steered =
        "wait 3\nkeydown Left\nwait 1.5\nstick 0.7 -0.7\nwait 2\nkeyup Left\nkeydown Space\nwait 0.75\nkeyup Space\n"
        "stick 0 1\nwait 4\nstick -0.5 -0.5\nkeydown W\nwait 3\nkeyup W\nstick 0 0\n"
        "touchdown 0 0.2 0.7\nwait 0.25\ntouchmove 0 0.25 0.6\nwait 0.5\ntouchmove 0 0.15 0.75\nwait 2\n"
        "touchdown 1 0.8 0.8\nwait 0.1\ntouchup 1 0.8 0.8\nwait 1\ntouchup 0 0.15 0.75\n"
        "buttondown South\nwait 0.5\nbuttonup South\nrightstick 0.3 0.3\nwheel 0 1\ntap 0.5 0.5 right\ntext gg\n"
        "stick 1 0\ntrigger right 1\nwait 1\ntrigger right 0\nwait 2\nstick 0 0\n";
    MatchRun original = PlayMatch(steered, dir_ / "recording.txt", dir_ / "original.jsonl");
    std::string recording = ReadText(dir_ / "recording.txt");
    for (const char* step : {"stick 0.7 -0.7", "touchdown 0 0.2 0.7", "touchmove 0 0.25 0.6", "buttondown South",
                             "trigger right 1", "rightstick 0.3", "wheel 0 1", "text gg", " right"})
        EXPECT_NE(recording.find(step), std::string::npos) << step << " in\n" << recording;
    EXPECT_EQ(recording.find("\n#"), std::string::npos) << "nothing left out:\n" << recording;
    MatchRun replay = PlayMatch(recording, dir_ / "again.txt", dir_ / "replay.jsonl");
    ASSERT_EQ(original.ends.size(), 1u);
    EXPECT_EQ(replay.hash, original.hash);
    EXPECT_EQ(replay.ends, original.ends);
    EXPECT_EQ(ReadText(dir_ / "again.txt"), recording) << "the replay reached the game as the same input";
    // The input made a difference: the same seed without the stick plays another match.
    MatchRun other = PlayMatch("wait 3\nkeydown Left\n", dir_ / "other.txt", dir_ / "other.jsonl");
    EXPECT_NE(other.hash, original.hash);
    // And so did the finger: the same run with the finger's moves left out plays another.
    std::string noFinger = steered;
    for (size_t at; (at = noFinger.find("touchmove 0")) != std::string::npos;)
        noFinger.replace(at, noFinger.find('\n', at) - at, "wait 0");
    MatchRun unsteered = PlayMatch(noFinger, dir_ / "nofinger.txt", dir_ / "nofinger.jsonl");
    EXPECT_NE(unsteered.hash, original.hash);
}

}  // namespace
}  // namespace reef

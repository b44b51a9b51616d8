// The screens around the match reached through the game binary, headless, as a script
// would: matchmaking before an online match (the `network` setting forcing it), and the
// ocean, rating and developer screens opened by slot (--open-screen) and pressed by
// widget name, each written to the run report and photographed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "support/ReportLines.h"
#include "support/TestFolder.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using test::ReadReport;

// Each test launches the built game as a separate process with a script of timed presses, waits
// for it to exit, then judges the run by its report lines and the pictures it left in the work
// folder. SetUp seeds one data folder that Play hands to each launch of a test, so a later launch
// starts from what an earlier one stored. Play has to come before Shot, which reads a file the run
// wrote. Count and Colours sample pixels to tell a drawn screen from a blank one, with no
// reference picture to compare.
class SideScreensScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshTestFolder("side");
        // The game is started from inside this folder, so the plain file names in the scripts'
        // screenshot lines land here.
        fs::create_directories(dir_ / "work");
        // A returning player past the scripted matches, so matches may be online.
        const std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        // Key and value share one string and go in unquoted, so the shell splits them into two
        // arguments. A failed write stops SetUp, and the test body is then skipped.
        for (const char* kv : {"IsFinishTutorial 1", "USER_PLAYED_COUNT 5"}) {
            std::string cmd = "'" + tool + "' prefs set " + kv + " --type int --data-dir '" + (dir_ / "data").string() +
                              "' > /dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game once to its end and returns the report. A bad exit is recorded as a failure,
    // yet the report is still read, so the later checks can show how far the run came. The log is
    // overwritten by each launch.
    std::vector<nlohmann::json> Play(const std::string& args, const std::string& script) {
        fs::path report = dir_ / ("report-" + std::to_string(runs_) + ".jsonl");
        // The counter goes up here, after the report has used it, so both files of the first
        // launch end in 0.
        fs::path scriptFile = dir_ / ("script-" + std::to_string(runs_++) + ".txt");
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the game reads it.
        std::ofstream(scriptFile) << script;
        // The cd comes first, so the paths after it must be absolute. A run that hangs is stopped
        // after 120 seconds with a nonzero status, which fails the check below.
        std::string cmd = "cd '" + (dir_ / "work").string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                          "SDL_AUDIODRIVER=dummy timeout 120 '" + REEF_BIN_DIR + "/reefclash' --headless --data-dir '" +
                          (dir_ / "data").string() + "' --report '" + report.string() + "' --input '" + scriptFile.string() +
                          "' " + args + " > '" + (dir_ / "log.txt").string() + "' 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0) << cmd;
        return ReadReport(report);
    }
    // The fallback for a missing "shown" field is the opposite of what is asked, so such a line
    // never matches. One matching line anywhere in the run is enough; it need not be the screen's
    // last state.
    static bool Shown(const std::vector<nlohmann::json>& lines, const std::string& slot, bool shown = true) {
        for (const auto& l : lines)
            if (l.value("event", "") == "screen" && l.value("name", "") == slot && l.value("shown", !shown) == shown) return true;
        return false;
    }
    static bool InputFailed(const std::vector<nlohmann::json>& lines) {
        for (const auto& l : lines)
            if (l.value("event", "") == "input" && !l.value("ok", true)) return true;
        return false;
    }
    PixelImage Shot(const std::string& name) {
        PixelImage img;
        EXPECT_TRUE(PngFile::Read((dir_ / "work" / name).string(), img)) << name;
        return img;
    }
    // Looks at every second pixel both ways, about a quarter of the picture: a count of 2000
    // stands for roughly 8000 pixels.
    static int Count(const PixelImage& img, bool (*match)(Color32)) {
        int n = 0;
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) n += match(img.At(x, y));
        return n;
    }
    static size_t Colours(const PixelImage& img) {
        std::set<uint32_t> c;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) {
                Color32 p = img.At(x, y);
                // Packs the three channels into one number so the set can compare them: 1, 2, 3
                // becomes 65536 + 512 + 3 = 66051. Alpha is ignored.
                c.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        return c.size();
    }

    fs::path dir_;
    int runs_ = 0;
};

// The low blue limit keeps white out: (255, 200, 40) passes, (255, 255, 255) does not.
bool Gold(Color32 c) { return c.r > 220 && c.g > 150 && c.b < 90; }
bool Green(Color32 c) { return c.g > 170 && c.r < 140 && c.b < 140; }

TEST_F(SideScreensScenarioTest, AnOnlineMatchGoesThroughMatchmakingFirst) {
    // A returning player lands on fish selection; play goes through matchmaking.
    auto lines = Play("--set network=online", "wait 3.5\npress PlayButton\nwait 1\nscreenshot lobby.png\nwait 5\nquit\n");
    ASSERT_TRUE(Shown(lines, "GUI_RandomNationalityHandler"));
    size_t lobby = 0, start = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Zero means not found yet, so the first match is kept.
        if (!lobby && lines[i].value("name", "") == "GUI_RandomNationalityHandler") lobby = i;
        if (!start && lines[i].value("event", "") == "match_start") start = i;
    }
    // Also fails when no match started, as start is then still 0; the line read below is therefore
    // a real match start.
    ASSERT_GT(start, lobby) << "matchmaking comes before the match";
    EXPECT_EQ(lines[start].value("mode", ""), "Online");
    PixelImage img = Shot("lobby.png");
    EXPECT_GT(Count(img, Gold), 2000) << "the title ribbon";
    EXPECT_GT(Colours(img), 300u) << "flags and names";

    // Offline: straight into the match.
    lines = Play("--set network=offline", "wait 3.5\npress PlayButton\nwait 2\nquit\n");
    EXPECT_FALSE(Shown(lines, "GUI_RandomNationalityHandler"));
    int offline = 0;
    for (const auto& l : lines)
        if (l.value("event", "") == "match_start") offline += l.value("mode", "") == "Offline";
    EXPECT_EQ(offline, 1) << "the match started at once, offline";
}

TEST_F(SideScreensScenarioTest, TheOceanScreenIsReachedItsTutorialWalkedAndAnOceanPlayed) {
    auto lines = Play("--set network=offline --open-screen GUI_MapOceanHandler",
                      "wait 3.5\nscreenshot oceans.png\npress NextButton\nwait 0.3\npress TutorialOceanButton\nwait 0.5\n"
                      "screenshot popup.png\npress TutorialPlayButton\nwait 3\nquit\n");
    EXPECT_TRUE(Shown(lines, "GUI_MapOceanHandler"));
    EXPECT_FALSE(InputFailed(lines)) << "every widget was there to press";
    int starts = 0;
    for (const auto& l : lines)
        if (l.value("event", "") == "match_start") {
            // The map is checked only for matches that began, so the count after the loop is what
            // catches a run with none.
            ++starts;
            EXPECT_EQ(l.value("map", ""), "atlantic");
        }
    EXPECT_EQ(starts, 1) << "the match the popup started";
    EXPECT_GT(Colours(Shot("oceans.png")), 300u);
    EXPECT_GT(Count(Shot("popup.png"), Green), 1500) << "the play button";
    // The tutorial is over for good: the next showing has no overlay to press through.
    lines = Play("--set network=offline --open-screen 14", "wait 3.5\npress NextButton\nquit\n");
    // This launch reuses the first one's data folder. The failed press is the evidence that the
    // overlay stayed away.
    EXPECT_TRUE(InputFailed(lines));
}

TEST_F(SideScreensScenarioTest, TheRatingAndDeveloperScreensAreReachedBySlot) {
    auto lines = Play("--set network=offline --open-screen GUI_RatingHandler",
                      "wait 3.5\npress Star5\nwait 0.1\npress RateButton\nwait 0.3\nquit\n");
    EXPECT_TRUE(Shown(lines, "GUI_RatingHandler"));
    EXPECT_TRUE(Shown(lines, "GUI_RatingHandler", false)) << "rating closes the screen";
    EXPECT_FALSE(InputFailed(lines));

    lines = Play("--set network=offline --set safe_area=60,0,60,0 --open-screen GUI_GameConfigHandler",
                 "wait 3.5\nscreenshot dev.png\npress CloseButton\nwait 0.3\nquit\n");
    EXPECT_TRUE(Shown(lines, "GUI_GameConfigHandler"));
    // The line reporting the screen hidden shows that the close press took effect.
    EXPECT_TRUE(Shown(lines, "GUI_GameConfigHandler", false));
    PixelImage img = Shot("dev.png");
    EXPECT_GT(Count(img, Gold), 800) << "the title ribbon";
}

}  // namespace
}  // namespace reef

// A player's path through the screens between matches on phones and a tablet held
// upright, played by the real game offscreen with an input script that presses every
// control by name: fish selection (fish and blade arrows), the shop (a fish picked, both
// tabs), settings (music off and on), a match with its pause dialog, the end screen and
// back through the shop to fish selection. A press fails, and the run report says so,
// when its widget is not shown, off screen or covered by another, so a clean report
// means every control on the path was reachable in that window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace reef {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPath =
    "waitfor 10 PlayButton\n"
    "press NextFishButton\nwait 0.3\npress PrevFishButton\nwait 0.3\n"
    "press NextBladeButton\nwait 0.3\npress PrevBladeButton\nwait 0.3\n"
    "press OpenShopButton\nwaitfor 3 btnSelect_Wobbo\npress btnSelect_Wobbo\nwait 0.3\n"
    "press BladeShopTab\nwait 0.3\npress FishShopTab\nwait 0.3\npress CloseShopButton\n"
    "waitfor 3 SettingButton\npress SettingButton\nwaitfor 3 MusicButton\npress MusicButton\nwait 0.2\n"
    "press MusicButton\nwait 0.2\npress CloseButton\n"
    "waitfor 3 PlayButton\npress PlayButton\n"
    "waitfor 20 PauseButton\npress PauseButton\nwaitfor 3 ResumeButton\npress ResumeButton\n"
    "waitfor 600 retryGo\nwaitfor 30 shopGo\npress shopGo\n"
    "waitfor 5 CloseShopButton\npress CloseShopButton\nwaitfor 5 PlayButton\nquit\n";

struct Window {
    const char* name;
    int width, height;
    const char* safeArea;  // pixel insets L,T,R,B; empty for none
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.width << " x " << w.height << " " << w.safeArea; }

class PortraitMenusScenario : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reef-portrait-path-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        for (const char* kv : {"IsFinishTutorial 1", "USER_PLAYED_COUNT 3"}) {
            std::string cmd = "'" + tool + "' prefs set " + kv + " --type int --data-dir '" + (dir_ / "data").string() +
                              "' > /dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "report.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

TEST_P(PortraitMenusScenario, EveryControlOnThePathIsReachableAndUncovered) {
    const Window& w = GetParam();
    std::ofstream(dir_ / "script.txt") << kPath;
    // No ad fills, so the path is the same whether or not an interstitial would be due.
    std::string cmd = "cd '" + dir_.string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                      "SDL_AUDIODRIVER=dummy timeout 120 '" + REEF_BIN_DIR + "/reefclash' --headless --seed 3 " +
                      "--width " + std::to_string(w.width) + " --height " + std::to_string(w.height) +
                      " --set ads_fill_rate=0" + (*w.safeArea ? std::string(" --set safe_area=") + w.safeArea : "") +
                      " --data-dir '" + (dir_ / "data").string() + "' --input script.txt --report report.txt > log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<std::string> failures;
    int matchEnds = 0, homeShown = 0, settingsShown = 0, pauseShown = 0;
    for (const std::string& line : ReportLines()) {
        if (line.find("\"event\":\"input\"") != std::string::npos && line.find("\"ok\":false") != std::string::npos)
            failures.push_back(line);
        matchEnds += line.find("\"event\":\"match_end\"") != std::string::npos;
        auto shown = [&](const char* screen) {
            return line.find(std::string("\"name\":\"") + screen + "\",\"shown\":true") != std::string::npos;
        };
        homeShown += shown("GUI_ChoseFishHandler");
        settingsShown += shown("GUI_SettingsHandler");
        pauseShown += shown("GUI_PauseGameHandler");
    }
    std::ostringstream all;
    for (const std::string& f : failures) all << f << "\n";
    EXPECT_TRUE(failures.empty()) << all.str();
    EXPECT_EQ(matchEnds, 1) << "the match was played to its end screen";
    EXPECT_EQ(homeShown, 2) << "fish selection before the match and again after the end screen's shop";
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(pauseShown, 1);
}

INSTANTIATE_TEST_SUITE_P(UprightWindows, PortraitMenusScenario,
                         ::testing::Values(Window{"phone", 720, 1280, ""}, Window{"tallNotched", 1080, 2340, "0,80,0,60"},
                                           Window{"tablet", 1536, 2048, ""}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef

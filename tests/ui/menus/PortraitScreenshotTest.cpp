// Runs the game offscreen in a phone's upright window (720 x 1280) and looks at the
// screens between matches laid out for it: fish selection with the big preview in the
// middle and the wide shop and play buttons at the bottom, the shop's two columns of
// cells under a small preview, the settings dialog across the width, and the end screen
// with its banner, heads bar, a wide retry and home and shop under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/render/PngFile.h"
#include "support/ScreenshotPixels.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

using test::CountPixels;
using test::Region;

bool Green(Color32 c) { return c.g > 170 && c.r < 150 && c.b < 150; }
bool Purple(Color32 c) { return c.r > 110 && c.b > 150 && c.g < 110; }
bool Yellow(Color32 c) { return c.r > 230 && c.g > 180 && c.b < 120; }
bool RyuRed(Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; }
bool CellBlue(Color32 c) { return c.b > 90 && c.r < 60 && c.g > 30 && c.g < 140; }
bool Orange(Color32 c) { return c.r > 220 && c.g > 90 && c.g < 200 && c.b < 90; }
bool Grey(Color32 c) { return c.r > 120 && c.r < 215 && std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30; }

class PortraitScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reef-portrait-shot-" + std::to_string(::getpid()));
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

    void Play(const std::string& script, const std::string& flags) {
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = "cd '" + dir_.string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                          "SDL_AUDIODRIVER=dummy timeout 60 '" + REEF_BIN_DIR + "/reefclash' --headless --width 720 " +
                          "--height 1280 " + flags + " --data-dir '" + (dir_ / "data").string() +
                          "' --input script.txt > log.txt 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    PixelImage Read(const char* name) {
        PixelImage img;
        EXPECT_TRUE(PngFile::Read((dir_ / name).string(), img)) << name;
        EXPECT_EQ(img.width, 720);
        EXPECT_EQ(img.height, 1280);
        return img;
    }

    fs::path dir_;
};

TEST_F(PortraitScreenshot, FishSelectionTheShopAndSettingsFillTheUprightScreen) {
    Play("wait 3.3\nscreenshot home.png\nwait 0.1\npress OpenShopButton\nwait 1\nscreenshot shop.png\nwait 0.1\n"
         "press CloseShopButton\nwait 0.5\npress SettingButton\nwait 0.6\nscreenshot settings.png\nquit\n",
         "");

    // Fish selection: play wide in the lower right and shop in the lower left, both above
    // the banner strip; the fish's name near the top, the red starting fish big in the
    // middle.
    PixelImage home = Read("home.png");
    struct Look {
        const char* what;
        Region region;
        bool (*match)(Color32);
        int atLeast;
    };
    const Look homeLooks[] = {
        {"the wide green play button", {360, 1070, 680, 1170}, Green, 320 * 100 / 2},
        {"the purple shop button", {40, 1090, 290, 1160}, Purple, 250 * 70 / 5},
        {"the fish's name", {260, 220, 460, 290}, Yellow, 1500},
        {"the big preview of the chosen fish", {150, 450, 560, 700}, RyuRed, 8000},
    };
    for (const Look& l : homeLooks) EXPECT_GT(CountPixels(home, l.region, l.match), l.atLeast) << l.what;
    // Nothing of the play button reaches into the banner strip's rows.
    EXPECT_LT(CountPixels(home, {150, 1225, 570, 1280}, Green), 400) << "play stays out of the banner strip";

    // The shop: two columns of cells below a small preview at the top.
    PixelImage shop = Read("shop.png");
    const Look shopLooks[] = {
        {"the left column of cells", {90, 460, 340, 800}, CellBlue, 250 * 340 / 3},
        {"the right column of cells", {380, 460, 630, 800}, CellBlue, 250 * 340 / 3},
        {"the small preview over the grid", {230, 110, 470, 230}, RyuRed, 1500},
        {"the shop's title", {140, 360, 290, 410}, Yellow, 1000},
    };
    for (const Look& l : shopLooks) EXPECT_GT(CountPixels(shop, l.region, l.match), l.atLeast) << l.what;

    // Settings: the card nearly as wide as the screen, its three toggles on the right.
    PixelImage settings = Read("settings.png");
    for (int row : {410, 520, 635})
        EXPECT_GT(CountPixels(settings, {480, row, 630, row + 70}, Green), 150 * 70 / 2) << "the toggle at " << row;
    EXPECT_GT(CountPixels(settings, {160, 280, 560, 340}, Yellow), 4000) << "the title";
}

TEST_F(PortraitScreenshot, TheEndScreenStacksTheBannerTheCardsAndTheButtons) {
    // A returning player's game over (the pilot plays seed 3 to a loss), the frame the
    // retry button can first be pressed.
    Play("waitfor 10 PlayButton\npress PlayButton\nwaitfor 300 retryGo\nscreenshot end.png\nwait 0.1\nquit\n",
         "--autoplay --seed 3");
    PixelImage end = Read("end.png");
    struct Look {
        const char* what;
        Region region;
        bool (*match)(Color32);
        int atLeast;
    } looks[] = {
        {"the game over banner across the top", {120, 70, 600, 130}, Purple, 480 * 60 / 3},
        {"the heads bar in the middle", {200, 850, 470, 880}, Orange, 270 * 30 / 3},
        {"the wide retry button", {180, 1025, 540, 1100}, Green, 360 * 75 * 2 / 3},
        {"home on the left", {40, 1130, 200, 1190}, Grey, 160 * 60 / 4},
        {"shop on the right", {520, 1130, 680, 1190}, Orange, 160 * 60 / 2},
    };
    for (const Look& l : looks) EXPECT_GT(CountPixels(end, l.region, l.match), l.atLeast) << l.what;
}

}  // namespace
}  // namespace reef

// Runs the game offscreen as a returning player and looks at the menus it opens on:
// fish selection with the live preview and the play button, then the shop's grid of
// cells with the preview beside it.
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

bool PlayGreen(Color32 c) { return c.g > 170 && c.r < 150 && c.b < 150; }
bool RyuRed(Color32 c) { return c.r > 180 && c.g < 90 && c.b < 90; }
bool TitleYellow(Color32 c) { return c.r > 230 && c.g > 180 && c.b < 120; }
bool CellBlue(Color32 c) { return c.b > 90 && c.r < 60 && c.g > 30 && c.g < 140; }

class MenusScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reef-menus-shot-" + std::to_string(::getpid()));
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

    PixelImage Read(const char* name) {
        PixelImage img;
        EXPECT_TRUE(PngFile::Read((dir_ / name).string(), img)) << name;
        return img;
    }

    fs::path dir_;
};

TEST_F(MenusScreenshot, FishSelectionAndTheShopAsAReturningPlayerSeesThem) {
    std::ofstream(dir_ / "script.txt") << "wait 3.3\nscreenshot home.png\nwait 0.1\npress OpenShopButton\nwait 1\n"
                                          "screenshot shop.png\nquit\n";
    std::string cmd = "cd '" + dir_.string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                      "SDL_AUDIODRIVER=dummy timeout 60 '" + REEF_BIN_DIR + "/reefclash' --headless --data-dir '" +
                      (dir_ / "data").string() + "' --input script.txt > log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    // The 1920 x 1080 layout at two thirds: play in the lower right, the fish's name at
    // the top, the red starting fish on its stand in the middle.
    PixelImage home = Read("home.png");
    ASSERT_EQ(home.width, 1280);
    ASSERT_EQ(home.height, 720);
    constexpr Region kPlay{980, 590, 1230, 670}, kName{560, 105, 720, 170}, kPreview{430, 220, 820, 430};
    EXPECT_GT(CountPixels(home, kPlay, PlayGreen), kPlay.area() / 3) << "the green play button";
    EXPECT_GT(CountPixels(home, kName, TitleYellow), 1500) << "the fish's name";
    EXPECT_GT(CountPixels(home, kPreview, RyuRed), 4000) << "the live preview of the chosen fish";

    // The shop: the grid of cells on the left, the preview moved to the right.
    PixelImage shop = Read("shop.png");
    constexpr Region kGrid{50, 130, 700, 680}, kRightPreview{880, 230, 1220, 420}, kOldPlay = kPlay;
    EXPECT_GT(CountPixels(shop, kGrid, CellBlue), kGrid.area() / 4) << "the cells";
    EXPECT_GT(CountPixels(shop, kRightPreview, RyuRed), 2500) << "the preview beside the grid";
    EXPECT_LT(CountPixels(shop, kOldPlay, PlayGreen), kOldPlay.area() / 10) << "the selection view is gone";
}

}  // namespace
}  // namespace reef

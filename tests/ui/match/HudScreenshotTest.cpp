// Runs the game offscreen through a first launch (the guided match, then play) and
// looks at the HUD in the frame it ends on: the pause button, the clock, the ranking
// with the player's row lit, the joystick and the rush button, in landscape and in a
// portrait window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/render/PngFile.h"
#include "support/ScreenshotPixels.h"

namespace reef {
namespace {

using test::CountPixels;
using test::Region;

PixelImage Shot(int width, int height) {
    namespace fs = std::filesystem;
    std::string tag = std::to_string(::getpid()) + "_" + std::to_string(width) + "x" + std::to_string(height);
    fs::path out = fs::temp_directory_path() / ("reef_hud_" + tag + ".png");
    fs::path data = fs::temp_directory_path() / ("reef_hud_data_" + tag);
    fs::remove(out);
    fs::remove_all(data);
    std::string cmd = std::string("SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                      REEF_BIN_DIR + "/reefclash' --headless --autoplay --frames 900 --width " + std::to_string(width) +
                      " --height " + std::to_string(height) + " --data-dir '" + data.string() + "' --screenshot '" +
                      out.string() + "' > /dev/null 2>&1";
    PixelImage img;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(PngFile::Read(out.string(), img)) << cmd;
    fs::remove(out);
    fs::remove_all(data);
    return img;
}

bool PauseBlue(Color32 c) { return c.b > 200 && c.g > 110 && c.r < 150; }
bool ClockYellow(Color32 c) { return c.r > 220 && c.g > 170 && c.b < 110; }
bool RushOrange(Color32 c) { return c.r > 220 && c.g > 90 && c.g < 190 && c.b < 90; }
bool PlayerRowGold(Color32 c) { return c.r > 90 && c.r > c.b + 30 && c.g > 70; }
bool StickRim(Color32 c) { return c.r > 120 && c.g > 140 && c.b > 170; }

// How many of the ranking's rows are lit as the player's: the five rows (36 pixels
// apart from `top`, between x0 and x1) and the player's own place under them, shown
// when it is not in the five; the others must stay dark. Where the player's row is
// depends on how the match went, so every row is looked at.
int LitRankingRows(const PixelImage& img, int x0, int x1, int top) {
    int lit = 0;
    for (int row = 0; row < 6; ++row) {
        int y = row < 5 ? top + 36 * row : top + 196, n = CountPixels(img, {x0, y, x1, y + 28}, PlayerRowGold);
        if (n > 2000) ++lit;
        else EXPECT_LT(n, 200) << "row " << row << " is neither lit nor dark";
    }
    return lit;
}

TEST(HudScreenshot, AMatchShowsItsClockRankingAndControlsInLandscape) {
    PixelImage img = Shot(1280, 720);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // 1920 x 1080 laid out at two thirds, from the corners of the window.
    EXPECT_GT(CountPixels(img, {30, 30, 90, 90}, PauseBlue), 900) << "the pause button, top left";
    EXPECT_GT(CountPixels(img, {600, 25, 730, 70}, ClockYellow), 400) << "the clock's digits, top middle";
    EXPECT_EQ(LitRankingRows(img, 1010, 1230, 70), 1) << "the player's row in the ranking, and only it";
    EXPECT_GT(CountPixels(img, {1070, 520, 1200, 640}, RushOrange), 6000) << "the rush button, bottom right";
    EXPECT_GT(CountPixels(img, {70, 455, 280, 665}, StickRim), 500) << "the joystick's rim, bottom left";
}

TEST(HudScreenshot, APortraitWindowKeepsTheControlsInItsCorners) {
    PixelImage img = Shot(720, 1280);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    EXPECT_GT(CountPixels(img, {30, 30, 90, 90}, PauseBlue), 900) << "the pause button, top left";
    EXPECT_GT(CountPixels(img, {170, 130, 300, 180}, ClockYellow), 400) << "the clock under the kills";
    EXPECT_EQ(LitRankingRows(img, 450, 670, 70), 1) << "the ranking, top right";
    EXPECT_GT(CountPixels(img, {510, 1080, 640, 1200}, RushOrange), 6000) << "the rush button, bottom right";
}

}  // namespace
}  // namespace reef

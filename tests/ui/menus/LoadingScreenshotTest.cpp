// Runs the game offscreen and looks at the loading screen it opens on: the title, and
// the bar part-filled early on and full once the load is done, in landscape and in a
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

PixelImage Shot(int frames, int width = 1280, int height = 720) {
    namespace fs = std::filesystem;
    fs::path out = fs::temp_directory_path() / ("reef_loading_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(frames) + "_" + std::to_string(width) + ".png");
    fs::remove(out);
    std::string cmd = std::string("SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                      REEF_BIN_DIR + "/reefclash' --demo --headless --frames " + std::to_string(frames) + " --width " +
                      std::to_string(width) + " --height " + std::to_string(height) + " --screenshot '" + out.string() +
                      "' > /dev/null 2>&1";
    PixelImage img;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(PngFile::Read(out.string(), img)) << cmd;
    fs::remove(out);
    return img;
}

// The 1280 x 720 window shows the 1920 x 1080 layout at two thirds: the bar spans
// x 313..967 over y 562..598 (its shine runs along the top half), the title's
// letters over y 270..375.
constexpr Region kBarLeft{340, 584, 480, 592};
constexpr Region kBarRight{800, 584, 930, 592};
constexpr Region kTitle{330, 275, 950, 370};

bool BarFill(Color32 c) { return c.r > 220 && c.g > 100 && c.b < 110; }
bool Trough(Color32 c) { return c.r < 60 && c.g < 80 && c.b < 120; }
bool TitleYellow(Color32 c) { return c.r > 230 && c.g > 180 && c.b < 120; }
bool Rim(Color32 c) { return c.r > 150 && c.g > 150 && c.b > 150; }

TEST(LoadingScreenshot, TheGameOpensOnTheLoadingScreenWhichFillsUp) {
    PixelImage early = Shot(45);
    ASSERT_EQ(early.width, 1280);
    ASSERT_EQ(early.height, 720);
    EXPECT_GT(CountPixels(early, kTitle, TitleYellow), 8000) << "the big yellow title";
    EXPECT_GT(CountPixels(early, kBarLeft, BarFill), kBarLeft.area() * 8 / 10) << "filled from the left";
    EXPECT_GT(CountPixels(early, kBarRight, Trough), kBarRight.area() * 7 / 10) << "not full yet";

    PixelImage done = Shot(200);
    EXPECT_GT(CountPixels(done, kBarRight, BarFill), kBarRight.area() * 7 / 10) << "full after the load";
    EXPECT_GT(CountPixels(done, kTitle, TitleYellow), 8000);
}

// A 720 x 1280 window lays out on 1080 x 1920 at two thirds: the title's letters over
// y 600..685 well inside the sides, the bar from x 62 to 658 over y 937..983.
TEST(LoadingScreenshot, APortraitWindowShowsTheWholeTitleAndBar) {
    PixelImage img = Shot(45, 720, 1280);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    EXPECT_GT(CountPixels(img, {90, 600, 630, 685}, TitleYellow), 8000) << "the big yellow title";
    EXPECT_EQ(CountPixels(img, {0, 560, 50, 720}, TitleYellow), 0) << "no letter cut at the left edge";
    EXPECT_EQ(CountPixels(img, {670, 560, 720, 720}, TitleYellow), 0) << "no letter cut at the right edge";
    EXPECT_GT(CountPixels(img, {90, 962, 230, 970}, BarFill), 140 * 8 * 8 / 10) << "filled from the left";
    EXPECT_GT(CountPixels(img, {450, 962, 640, 970}, Trough), 190 * 8 * 7 / 10) << "not full yet";
    EXPECT_GT(CountPixels(img, {55, 940, 70, 980}, Rim), 20) << "the bar's left end is on screen";
    EXPECT_GT(CountPixels(img, {650, 940, 665, 980}, Rim), 20) << "and its right end";
}

}  // namespace
}  // namespace reef

// Runs the game offscreen with the software renderer and looks at the PNG it writes:
// sampled pixels, not a golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/render/PngFile.h"
#include "support/ScreenshotPixels.h"

namespace reef {
namespace {

using test::CountPixels;
using test::Region;

TEST(Screenshot, TheSampleSceneShowsWaterSandAndTheOrangeFish) {
    namespace fs = std::filesystem;
    fs::path out = fs::temp_directory_path() / ("reef_shot_" + std::to_string(::getpid()) + ".png");
    fs::remove(out);
    // 30 frames at 1/60 s: the sample fish swims a fixed path, so at t = 0.5 s it is
    // around world (3.25, 1.09), i.e. screen (874, 282) at 72 px per unit.
    std::string cmd = std::string("SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                      REEF_BIN_DIR + "/reefclash' --headless --demo --no-loading --frames 30 --screenshot '" + out.string() +
                      "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    PixelImage img;
    ASSERT_TRUE(PngFile::Read(out.string(), img));
    fs::remove(out);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // Not blank: plenty of distinct colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            Color32 c = img.At(x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    EXPECT_GT(colours.size(), 500u);

    auto water = [](Color32 c) { return c.b > 150 && c.b > c.r + 60; };
    auto sand = [](Color32 c) { return c.r > 220 && c.g > 170 && c.b < 170 && c.b > 60; };
    auto fishOrange = [](Color32 c) { return c.r > 220 && c.g > 70 && c.g < 200 && c.b < 110; };
    auto white = [](Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; };

    EXPECT_GT(CountPixels(img, {0, 150, 300, 400}, water), 300 * 250 * 9 / 10) << "water on the left";
    EXPECT_GT(CountPixels(img, {0, 680, 1280, 720}, sand), 1280 * 40 * 8 / 10) << "sand along the bottom";
    const Region aroundFish{874 - 110, 282 - 80, 874 + 110, 282 + 80};
    EXPECT_GT(CountPixels(img, aroundFish, fishOrange), 4000) << "the fish's orange body";
    EXPECT_GT(CountPixels(img, aroundFish, white), 300) << "its stripes and eye";
    // The orange is the fish's own, not found where it is not.
    EXPECT_LT(CountPixels(img, {0, 150, 300, 400}, fishOrange), 50);
    // The title is drawn near the top centre.
    EXPECT_GT(CountPixels(img, {440, 20, 840, 110}, [](Color32 c) { return c.r > 240 && c.g > 230 && c.b > 190; }), 1500);
}

}  // namespace
}  // namespace reef

namespace reef {
namespace {

TEST(Screenshot, WithoutADisplayOrASoundDeviceTheWindowedGameStillRuns) {
    namespace fs = std::filesystem;
    fs::path out = fs::temp_directory_path() / ("reef_nodisplay_" + std::to_string(::getpid()) + ".png");
    fs::remove(out);
    // Not headless: the game asks for a real window and sound, gets neither, and goes on
    // offscreen and silent.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software "
                                  "SDL_AUDIODRIVER=no-such-driver '") +
                      REEF_BIN_DIR + "/reefclash' --demo --no-loading --frames 3 --screenshot '" + out.string() +
                      "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    PixelImage img;
    ASSERT_TRUE(PngFile::Read(out.string(), img));
    fs::remove(out);
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
}

}  // namespace
}  // namespace reef

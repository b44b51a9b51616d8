// Runs the game offscreen and looks at the end of a match: the end screen of a returning
// player (banner, heads bar, home / retry / shop) and, on a first launch, the ladder's
// first step on the card and the scripted session's retry opening the fish-change panel. The pilot plays the matches; the runs
// draw only the frames the script's screenshots end on, so a whole match costs seconds.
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

bool BannerPurple(Color32 c) { return c.r > 110 && c.b > 150 && c.g < 110; }
bool BannerOrange(Color32 c) { return c.r > 235 && c.g > 120 && c.g < 200 && c.b < 110; }
bool ButtonGreen(Color32 c) { return c.g > 170 && c.r < 150 && c.b < 150; }
bool ButtonOrange(Color32 c) { return c.r > 220 && c.g > 90 && c.g < 200 && c.b < 90; }
bool ButtonGrey(Color32 c) { return c.r > 120 && c.r < 215 && std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30; }
bool HeadOrange(Color32 c) { return c.r > 180 && c.g > 80 && c.g < 180 && c.b < 80; }
bool TextWhite(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool FishGrey(Color32 c) { return c.r > 150 && std::abs(c.r - c.b) < 25 && std::abs(c.g - c.b) < 25; }

class EndScreenScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("reef-end-shot-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void ReturningPlayer() {
        const std::string tool = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        for (const char* kv : {"IsFinishTutorial 1", "USER_PLAYED_COUNT 3"}) {
            std::string cmd = "'" + tool + "' prefs set " + kv + " --type int --data-dir '" + (dir_ / "data").string() +
                              "' > /dev/null 2>&1";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    void Play(const std::string& script, int seed = 3) {
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = "cd '" + dir_.string() + "' && SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen " +
                          "SDL_AUDIODRIVER=dummy timeout 60 '" + REEF_BIN_DIR + "/reefclash' --headless --autoplay --seed " + std::to_string(seed) + " " +
                          "--data-dir '" + (dir_ / "data").string() + "' --input script.txt > log.txt 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    PixelImage Read(const char* name) {
        PixelImage img;
        EXPECT_TRUE(PngFile::Read((dir_ / name).string(), img)) << name;
        return img;
    }

    fs::path dir_;
};

TEST_F(EndScreenScreenshot, AReturningPlayersGameOverAndVictoryShowTheBannerTheHeadsBarAndTheThreeButtons) {
    struct Case {
        int seed;  // the pilot's match with this seed ends this way
        bool win;
    };
    for (const Case c : {Case{3, false}, Case{15, true}}) {
        SCOPED_TRACE(c.seed);
        fs::remove_all(dir_ / "data");
        ReturningPlayer();
        // The screenshot is taken the frame the retry button can first be pressed, before
        // the pilot answers it.
        Play("waitfor 10 PlayButton\npress PlayButton\nwaitfor 300 retryGo\nscreenshot end.png\nquit\n", c.seed);
        PixelImage end = Read("end.png");
        ASSERT_EQ(end.width, 1280);
        ASSERT_EQ(end.height, 720);
        constexpr Region kBanner{380, 45, 900, 115}, kHead{695, 370, 775, 440}, kHome{270, 555, 450, 620},
            kRetry{505, 550, 775, 625}, kShop{830, 555, 1010, 620};
        EXPECT_GT(CountPixels(end, kBanner, c.win ? BannerOrange : BannerPurple), kBanner.area() / 3)
            << (c.win ? "the victory banner" : "the game-over banner")
            << " (the pilot's match with this seed may end otherwise after a change of the pilot or the balance)";
        EXPECT_GT(CountPixels(end, kHead, HeadOrange), 600) << "the head at the start of the heads bar";
        EXPECT_GT(CountPixels(end, kRetry, ButtonGreen), kRetry.area() / 2) << "retry";
        EXPECT_GT(CountPixels(end, kHome, ButtonGrey), kHome.area() / 3) << "home";
        EXPECT_GT(CountPixels(end, kShop, ButtonOrange), kShop.area() / 3) << "shop";
    }
}

TEST_F(EndScreenScreenshot, AFirstLaunchsRetryOpensTheFishChangePanel) {
    Play("waitfor 120 retryGo\nscreenshot end.png\nwait 0.02\npress retryGo\nwaitfor 5 ContinueButton\n"
         "screenshot panel.png\nquit\n");
    // A scripted session's end screen has retry only, and its card shows the ladder's
    // first step: the head at the start of its bar.
    PixelImage end = Read("end.png");
    constexpr Region kHome{270, 555, 450, 620}, kRetry{505, 550, 775, 625}, kHead{695, 370, 775, 440};
    EXPECT_GT(CountPixels(end, kRetry, ButtonGreen), kRetry.area() / 2) << "retry";
    EXPECT_LT(CountPixels(end, kHome, ButtonGrey), kHome.area() / 10) << "no home";
    EXPECT_GT(CountPixels(end, kHead, HeadOrange), 600) << "the heads bar of the ladder's first step";

    // The panel over the dimmed match: the message, the first fish not played yet (the
    // grey Iron), previous / next, Continue and Home.
    PixelImage panel = Read("panel.png");
    constexpr Region kMessage{385, 170, 895, 245}, kFish{520, 250, 760, 425}, kPrev{380, 305, 445, 372},
        kNext{833, 305, 900, 372}, kContinue{392, 470, 620, 540}, kPanelHome{660, 470, 888, 540}, kDimmed{0, 300, 300, 480};
    EXPECT_GT(CountPixels(panel, kMessage, TextWhite), 3000) << "the message";
    EXPECT_GT(CountPixels(panel, kFish, FishGrey), 5000) << "the offered fish";
    auto blue = [](Color32 c) { return c.b > 200 && c.r < 110 && c.g > 100 && c.g < 170; };
    EXPECT_GT(CountPixels(panel, kPrev, blue), kPrev.area() / 2) << "previous";
    EXPECT_GT(CountPixels(panel, kNext, blue), kNext.area() / 2) << "next";
    EXPECT_GT(CountPixels(panel, kContinue, ButtonGreen), kContinue.area() / 2) << "continue";
    EXPECT_GT(CountPixels(panel, kPanelHome, ButtonOrange), kPanelHome.area() / 2) << "home";
    EXPECT_EQ(CountPixels(panel, kDimmed, TextWhite), 0) << "the match behind is dimmed";
}

}  // namespace
}  // namespace reef

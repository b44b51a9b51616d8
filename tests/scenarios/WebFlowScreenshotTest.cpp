// Fish selection of the web flow as the game binary draws it (offscreen, software
// renderer): a returning player's home with the host's shortcut and invitation offered
// shows the two buttons' white labels in the corner under the unlock card, and without
// them that corner is the bare sea floor. Sampled pixels, not a golden image.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/PngFile.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

struct Region {
    int x0, y0, x1, y1;
};

int CountWhite(const PixelImage& img, Region r) {
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x) {
            Color32 c = img.At(x, y);
            n += c.r > 235 && c.g > 235 && c.b > 235;
        }
    return n;
}

TEST(WebFlowScreenshot, FishSelectionShowsTheHostsButtonsOnlyWhenOffered) {
    fs::path dir = fs::temp_directory_path() / ("reef_webshot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string game = std::string("SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                             REEF_BIN_DIR + "/reefclash' --headless --web-flow --data-dir '" + (dir / "data").string() + "' ";
    // The scripted first matches, so that the next launch opens fish selection.
    ASSERT_EQ(std::system((game + "--autoplay --matches 3 > /dev/null 2>&1").c_str()), 0);
    auto shot = [&](bool extras, PixelImage& img) {
        fs::path out = dir / (extras ? "extras.png" : "plain.png");
        std::string cmd = game + "--set web_local_extras=" + (extras ? "on" : "off") + " --frames 400 --screenshot '" +
                          out.string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        ASSERT_TRUE(PngFile::Read(out.string(), img));
        ASSERT_EQ(img.width, 1280);
    };
    PixelImage offered, plain;
    shot(true, offered);
    shot(false, plain);
    fs::remove_all(dir);

    const Region shortcut{60, 570, 240, 610}, invite{60, 645, 240, 685};  // the labels
    for (Region r : {shortcut, invite}) {
        EXPECT_GT(CountWhite(offered, r), 600) << r.y0;
        EXPECT_LT(CountWhite(plain, r), 100) << r.y0;
    }
    // The rest of the screen is the same home either way: the play button's label.
    const Region play{1060, 600, 1220, 660};
    EXPECT_GT(CountWhite(offered, play), 600);
    EXPECT_NEAR(CountWhite(offered, play), CountWhite(plain, play), 50);
}

}  // namespace
}  // namespace reef

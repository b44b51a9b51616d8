// Fish selection and its shop built by their own template and shown by the screen
// manager, turned between landscape and upright windows: every named control comes
// back to exactly its landscape place, and upright each one lies inside the window,
// clear of the banner strip and of every other control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GUIName.h"
#include "platform/core/GameObject.h"
#include "platform/system/Input.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBuilder.h"
#include "ui/ads/BannerStrip.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/GUI_ShopController.h"
#include "ui/menus/OrientationLayout.h"
#include "ui/side/SideScreensFixture.h"

namespace reef {
namespace {

using menu::Placement;

// The order matters to the overlap check below: it compares each control only with the ones after
// it and looks for "BladeRow" only on the later side, so the row has to stay behind both blade
// arrows.
const char* const kSelectionControls[] = {"YourNameInput",  "Rank",           "SettingButton",   "PrevFishButton",
                                          "NextFishButton", "PrevBladeButton", "NextBladeButton", "OpenShopButton",
                                          "PlayButton",     "BladeRow"};

// Shared set-up for the three tests. Each one turns the window, opens the screen into home, and
// only then looks controls up, because Find and Places start from home.
class ChoseFishPortraitTest : public test::SideScreensTest {
protected:
    ChoseFishPortraitTest() { RegisterChoseFishScreen(engine_); }

    // The device and the UI each hold a screen size, so both are changed together, with a safe
    // area covering the whole window. The frames then let the layout react before anything is
    // measured.
    void Turn(Vector2Int screen) {
        device.screen = screen;
        device.safe = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
        ui_.SetScreenSize({static_cast<float>(screen.x), static_cast<float>(screen.y)});
        Frames(3);
    }
    GameObject& Find(const char* name) {
        GameObject* o = menu::OrientationLayout::FindPath(home->gameObject(), name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Collected in the order of kSelectionControls, so two results can be compared entry by entry
    // with a plain ==.
    std::vector<Placement> Places() {
        std::vector<Placement> out;
        for (const char* n : kSelectionControls) out.push_back(Placement::Of(ui::RectOf(Find(n))));
        return out;
    }

    // Null until a test has opened the screen.
    ChoseFish* home = nullptr;
};

// One landscape baseline serves all three window shapes. It is also compared after turning back to
// 2340 x 1080 and 2048 x 1536, so a Placement has to come out the same whatever the landscape
// size.
TEST_F(ChoseFishPortraitTest, TurningEitherWayGivesTheSameLandscapePlacesBackAndAnUprightLayoutWithoutOverlaps) {
    struct Case {
        Vector2Int landscape, upright;
    } cases[] = {{{1280, 720}, {720, 1280}}, {{2340, 1080}, {1080, 2340}}, {{2048, 1536}, {1536, 2048}}};
    Turn(cases[0].landscape);
    home = Open<ChoseFish>(GUIName::GUI_ChoseFishHandler);
    ASSERT_NE(home, nullptr);
    Frames(3);
    const std::vector<Placement> built = Places();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upright.x) + " x " + std::to_string(c.upright.y));
        Turn(c.upright);
        const std::vector<Placement> upright = Places();
        EXPECT_FALSE(upright == built) << "the controls moved for the upright window";

        // Upright: inside the window, out of the banner strip, clear of each other.
        const Vector2 screen{static_cast<float>(c.upright.x), static_cast<float>(c.upright.y)};
        // Width ratio to the portrait reference. The strip uses the smaller of the width and
        // height ratios, so a window of another shape than the reference does not make it too
        // large in either direction.
        const float unit = screen.x / menu::OrientationLayout::kPortraitReference.x;
        const float scale = std::min(unit, screen.y / menu::OrientationLayout::kPortraitReference.y);
        // Centred by halving the width left over, and resting on y 0, the bottom edge, as y grows
        // upwards here.
        const Rect strip{(screen.x - ads::kBannerStripWidth * scale) / 2, 0, ads::kBannerStripWidth * scale,
                         ads::kBannerStripHeight * scale};
        std::vector<Rect> rects;
        for (const char* n : kSelectionControls) {
            Rect r = ui::RectOf(Find(n)).worldRect();
            EXPECT_GE(r.x, 0) << n;
            EXPECT_GE(r.y, 0) << n;
            // The far edges get half a pixel of slack for rounding in the scaled layout; the near
            // edges are held to exactly 0.
            EXPECT_LE(r.xMax(), screen.x + 0.5f) << n;
            EXPECT_LE(r.yMax(), screen.y + 0.5f) << n;
            EXPECT_FALSE(r.Overlaps(strip)) << n << " reaches into the banner strip";
            // Pushed for every control in turn, so rects[i] belongs to kSelectionControls[i],
            // which the pair loop relies on for its names.
            rects.push_back(r);
        }
        // Starting j at i + 1 visits each pair once: ten controls make 45 pairs.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The blade arrows sit on the blade row by design.
                bool onRow = std::string(kSelectionControls[j]) == "BladeRow" &&
                             std::string(kSelectionControls[i]).find("Blade") != std::string::npos;
                // Two pairs are let off, PrevBladeButton and NextBladeButton against BladeRow. The
                // two arrows are still checked against each other.
                if (!onRow) EXPECT_FALSE(rects[i].Overlaps(rects[j])) << kSelectionControls[i] << " / " << kSelectionControls[j];
            }

        // Turning back inside the loop makes the next upright case start from landscape again, so
        // any drift left by one round trip shows up here.
        Turn(c.landscape);
        EXPECT_TRUE(Places() == built) << "back in landscape every control is where it was built";
    }
}

// Here the screen is opened in an upright window, so the upright layout has to work without a
// landscape one before it.
TEST_F(ChoseFishPortraitTest, UprightTheKeyboardWalksDownTheStackToPlay) {
    Turn({720, 1280});
    home = Open<ChoseFish>(GUIName::GUI_ChoseFishHandler);
    ASSERT_NE(home, nullptr);
    Frames(3);
    // Press and release fall in separate frames, so every call is seen as a new key press and not
    // as one key held down.
    auto press = [this](Key k) {
        input_.PushKey(k, true);
        Frame();
        input_.PushKey(k, false);
        Frame();
    };
    // The first key picks the first control, as in landscape; each Down goes to a
    // control lower on the screen, and the walk ends on play or shop at the bottom.
    press(Key::Down);
    ASSERT_NE(ui_.selected(), nullptr);
    std::vector<std::string> walk{ui_.selected()->gameObject().name};
    float y = ui_.selected()->GetComponent<ui::RectTransform>()->worldCenter().y;
    // The limit of 12 ends the loop even if the selection never settles. A walk that wrapped round
    // to the top would fail the height check below.
    for (int i = 0; i < 12; ++i) {
        press(Key::Down);
        ui::Selectable* now = ui_.selected();
        ASSERT_NE(now, nullptr);
        if (now->gameObject().name == walk.back()) break;  // the bottom
        float nowY = now->GetComponent<ui::RectTransform>()->worldCenter().y;
        // Strictly less, so a step sideways to a control at the same height also fails.
        EXPECT_LT(nowY, y) << now->gameObject().name << " after " << walk.back();
        y = nowY;
        walk.push_back(now->gameObject().name);
    }
    std::string path;
    for (const std::string& w : walk) path += w + " ";
    EXPECT_TRUE(walk.back() == "PlayButton" || walk.back() == "OpenShopButton") << path;
    // At least three controls, so that a selection jumping straight from the top to the bottom
    // does not pass.
    EXPECT_GE(walk.size(), 3u) << path;
}

TEST_F(ChoseFishPortraitTest, TheShopGoesToTwoColumnsOfLargerCellsUprightAndBackToThreeWhenTurnedBack) {
    Turn({1280, 720});
    home = Open<ChoseFish>(GUIName::GUI_ChoseFishHandler);
    ASSERT_NE(home, nullptr);
    home->OnClickOpenShop(-1);
    Frames(3);
    ASSERT_NE(home->shopController, nullptr);
    ui::GridListView* grid = home->shopController->fishShop;
    ASSERT_NE(grid, nullptr);
    // Columns and spacing are read from the grid as landscape built it, and the checks after
    // turning back compare with these and not with fixed numbers.
    const int builtColumns = grid->columns;
    const Vector2 builtSpacing = grid->spacing;
    struct Case {
        Vector2Int upright;
    } cases[] = {{{720, 1280}}, {{1080, 2340}}, {{1536, 2048}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upright.x) + " x " + std::to_string(c.upright.y));
        Turn(c.upright);
        EXPECT_EQ(grid->columns, 2);
        ASSERT_GT(grid->liveCellCount(), 0);
        // Cells are asked for again after each turn, and no cell pointer is carried from one
        // layout to the next.
        GameObject* first = grid->CellFor(0);
        GameObject* second = grid->CellFor(1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_GT(first->localScale.x, 1) << "upright cells are larger";
        Rect a = ui::RectOf(*first).worldRect(), b = ui::RectOf(*second).worldRect();
        EXPECT_FALSE(a.Overlaps(b)) << "two cells side by side, apart";
        const Rect view = ui::RectOf(grid->gameObject()).worldRect();
        // With two columns, cell 0 is the left one and cell 1 the right one, so the left edge of
        // the first and the right edge of the second bound the whole row.
        EXPECT_GE(a.x, view.x) << "inside the grid's view";
        EXPECT_LE(b.xMax(), view.xMax() + 0.5f) << "inside the grid's view";
        // The shop's own controls stay on screen and apart.
        std::vector<Rect> rects;
        for (const char* n : {"CloseShopButton", "FishShopTab", "BladeShopTab"}) {
            Rect r = ui::RectOf(Find(n)).worldRect();
            EXPECT_GE(r.x, 0) << n;
            EXPECT_LE(r.xMax(), static_cast<float>(c.upright.x) + 0.5f) << n;
            EXPECT_LE(r.yMax(), static_cast<float>(c.upright.y) + 0.5f) << n;
            // Each control is compared with those stored before it, which covers all three pairs.
            for (const Rect& o : rects) EXPECT_FALSE(r.Overlaps(o)) << n;
            rects.push_back(r);
        }
        // The same window with its sides swapped, so 1536 x 2048 becomes 2048 x 1536.
        Turn({c.upright.y, c.upright.x});
        EXPECT_EQ(grid->columns, builtColumns);
        EXPECT_EQ(grid->spacing, builtSpacing);
        ASSERT_NE(grid->CellFor(0), nullptr);
        // Compared exactly: the upright enlargement has to be taken off completely, since a
        // remainder would build up over repeated turns.
        EXPECT_EQ(grid->CellFor(0)->localScale.x, 1);
    }
}

}  // namespace
}  // namespace reef

// The orientation layout of a menu canvas: the canvas reference and match for each window
// shape, the named elements moved to their upright places and put back exactly as built
// when the window turns back (both ways, live while the window is resized), a popped-in
// card settling at its upright size, and a misspelt name logged instead of placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/system/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/OrientationLayout.h"

namespace reef {
namespace {

using menu::OrientationLayout;
using menu::Placement;
using menu::PortraitPlace;

// A window the test turns and resizes.
class TurningDevice final : public DeviceInfo {
public:
    // Kept equal to the UI's screen size by SetScreen. The default matches the 1280 x 720
    // landscape window most tests start from.
    Vector2Int screen{1280, 720};
    Vector2Int screenSize() const override { return screen; }
    Rect safeArea() const override { return {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}; }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string graphicsDeviceName() const override { return "test"; }
};

// Tests set the window with SetScreen, call Build, then run a frame: the layout takes effect on a
// frame, not when it is declared. The element pointers and built belong to the latest Build, so
// they are stale once that canvas is destroyed.
class OrientationLayoutTest : public test::UiTest {
protected:
    OrientationLayoutTest() {
        previous_ = DeviceInfo::Current();
        DeviceInfo::SetCurrent(&device_);
    }
    // The destructor body runs before device_ itself is destroyed, so the global pointer never
    // outlives the object it points to.
    ~OrientationLayoutTest() override { DeviceInfo::SetCurrent(previous_); }
    void SetScreen(Vector2 screen) {
        // The UI and the device each hold their own screen size. Changing just one would leave the
        // canvas and anything that asks DeviceInfo disagreeing about the window's shape.
        ui_.SetScreenSize(screen);
        device_.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    // A fitted menu canvas with a top-left plate, a centred preview and a play button
    // in the lower right, as a menu screen builds them.
    void Build() {
        GameObject* root = engine_.CreateObject("Screen");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 10, {1920, 1080}, 1);
        canvasObject = &canvas.gameObject();
        canvasObject->AddComponent<menu::MenuCanvasFit>();
        ui::RectTransform& group = ui::CreateElement(*canvasObject, "Group");
        group.Stretch();
        plate = &ui::CreateElement(group.gameObject(), "NamePlate");
        plate->SetAnchor({0, 1});
        plate->pivot = {0, 1};
        plate->anchoredPosition = {40, -36};
        plate->sizeDelta = {560, 110};
        preview = &ui::CreateElement(*canvasObject, "Preview");
        preview->sizeDelta = {760, 760};
        preview->anchoredPosition = {0, 30};
        play = &ui::CreateElement(group.gameObject(), "PlayButton");
        play->SetAnchor({1, 0});
        play->anchoredPosition = {-260, 135};
        play->sizeDelta = {440, 170};
        // Taken before the layout is attached and before any frame runs, so these are the
        // landscape places even when the window starts upright. The order plate, preview, play is
        // the one Now() uses, and the tests index and compare by it.
        built = {Placement::Of(*plate), Placement::Of(*preview), Placement::Of(*play)};

        layout = &menu::PortraitLayoutOf(*canvasObject);
        // The plate is named by its path from the canvas, while the play button, also inside
        // Group, is named by its bare name below. The turning test expects both to move, so it
        // covers both ways of finding an element.
        layout->Portrait("Group/NamePlate", PortraitPlace::At({0, 1}, {30, -40}))
            .Portrait("Preview", PortraitPlace::Moved({0, 60}).Scale(1.2f))
            .Portrait("PlayButton", PortraitPlace::At({0.5f, 0}, {0, 140}).Size({900, 170}));
        // Records the orientation reported at each call, so a test can check the number of
        // switches as well as their order.
        layout->OnSwitch([this](bool portrait) { switches.push_back(portrait); });
    }
    std::vector<Placement> Now() { return {Placement::Of(*plate), Placement::Of(*preview), Placement::Of(*play)}; }
    ui::CanvasScaler& Scaler() { return *canvasObject->GetComponent<ui::CanvasScaler>(); }
    // The frame is part of the resize: without it the assertions would read the places and scaler
    // values of the previous window.
    void Resize(Vector2 screen) {
        SetScreen(screen);
        Frame();
    }

    TurningDevice device_;
    DeviceInfo* previous_ = nullptr;

    GameObject* canvasObject = nullptr;
    ui::RectTransform *plate = nullptr, *preview = nullptr, *play = nullptr;
    OrientationLayout* layout = nullptr;
    std::vector<Placement> built;
    std::vector<bool> switches;
};

// Matching the wrong side pushes content off screen. At 1024 x 768 the 1920 x 1080 reference
// matched on width scales by 0.533 and needs 576 of the 768 rows; matched on height it scales by
// 0.711 and would need 1365 columns. Upright needs a height strictly greater than the width, which
// is why 1080 x 1080 and 1079 x 1080 fall on different sides.
TEST(OrientationLayoutRules, EachWindowShapeGetsTheReferenceSideThatKeepsTheWholeLayoutOnScreen) {
    struct Case {
        Vector2 screen;
        bool portrait;
        float match;  // 1 height, 0 width
    } cases[] = {
        {{1920, 1080}, false, 1}, {{2560, 1080}, false, 1}, {{1024, 768}, false, 0},  // 16:9, wider, 4:3
        {{1080, 1080}, false, 0},                                                     // square stays landscape
        {{720, 1280}, true, 1},   {{1080, 2340}, true, 0},  {{1536, 2048}, true, 1},  // 9:16, tall phone, tablet
        {{1079, 1080}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        EXPECT_EQ(OrientationLayout::IsPortrait(c.screen), c.portrait);
        EXPECT_EQ(OrientationLayout::MatchFor(c.screen, c.portrait), c.match);
    }
}

TEST_F(OrientationLayoutTest, TurningTheWindowEitherWayMovesTheNamedElementsAndTurningBackRestoresThemExactly) {
    struct Case {
        const char* name;
        Vector2 first, turned;
    } cases[] = {
        {"landscape phone to upright and back", {1280, 720}, {720, 1280}},
        {"upright first, then landscape and up again", {720, 1280}, {1280, 720}},
        {"tall phone", {2340, 1080}, {1080, 2340}},
        {"tablet", {2048, 1536}, {1536, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switches.clear();
        SetScreen(c.first);
        Build();
        Frame();
        const bool startUpright = OrientationLayout::IsPortrait(c.first);
        // The expected upright places are worked out from the built ones, since a place such as
        // the plate's gives only an anchor and a position and says nothing of size.
        const std::vector<Placement> uprightPlaces{PortraitPlace::At({0, 1}, {30, -40}).Over(built[0]),
                                                   PortraitPlace::Moved({0, 60}).Scale(1.2f).Over(built[1]),
                                                   PortraitPlace::At({0.5f, 0}, {0, 140}).Size({900, 170}).Over(built[2])};
        for (int turn = 0; turn < 4; ++turn) {
            // Even turns use the starting shape and odd turns the other one. Starting in landscape
            // gives landscape, upright, landscape, upright for turns 0 to 3.
            bool upright = startUpright != (turn % 2 == 1);
            Resize(upright == startUpright ? c.first : c.turned);
            SCOPED_TRACE("turn " + std::to_string(turn));
            EXPECT_EQ(layout->portrait(), upright);
            // Compared without a tolerance, so a restore that undid the move by arithmetic could
            // fail on rounding alone.
            EXPECT_TRUE(Now() == (upright ? uprightPlaces : built));
            EXPECT_EQ(Scaler().referenceResolution,
                      upright ? OrientationLayout::kPortraitReference : OrientationLayout::kLandscapeReference);
            Vector2 screen = upright == startUpright ? c.first : c.turned;
            EXPECT_EQ(Scaler().matchWidthOrHeight, OrientationLayout::MatchFor(screen, upright));
        }
        // The first fit, then one switch per turn (the first step is no turn).
        EXPECT_EQ(switches, (std::vector<bool>{startUpright, !startUpright, startUpright, !startUpright}));
        // Removes the whole screen, and the frame after it lets the destruction finish, so the
        // next case does not run with two canvases answering the same resize.
        engine_.Destroy(canvasObject->parent());
        Frame();
    }
}

TEST_F(OrientationLayoutTest, ResizingWithoutTurningKeepsThePlacesAndRefitsTheCanvas) {
    SetScreen({720, 1280});
    Build();
    Frame();
    std::vector<Placement> upright = Now();
    // Read after the first frame, so the call made by the first fit is already counted and only
    // later switches would change the number.
    int before = static_cast<int>(switches.size());
    Resize({1080, 2340});  // taller: matched on the width now
    EXPECT_TRUE(Now() == upright);
    EXPECT_EQ(Scaler().matchWidthOrHeight, 0);
    Resize({1536, 2048});  // squarer: on the height
    EXPECT_EQ(Scaler().matchWidthOrHeight, 1);
    EXPECT_EQ(static_cast<int>(switches.size()), before) << "no switch without a turn";
}

TEST_F(OrientationLayoutTest, ALandscapeMoveByTheScreensOwnCodeIsWhatComesBackAfterAnUprightSpell) {
    SetScreen({1280, 720});
    Build();
    Frame();
    // Differs from the built position of {-260, 135}. A layout that restored what it saw at the
    // start would bring that back, so the landscape places have to be read again at each turn to
    // upright.
    play->anchoredPosition = {-300, 200};  // the screen moved it while landscape
    Resize({720, 1280});
    EXPECT_EQ(play->anchoredPosition, Vector2(0, 140));
    Resize({1280, 720});
    EXPECT_EQ(play->anchoredPosition, Vector2(-300, 200));
}

TEST_F(OrientationLayoutTest, APoppingCardSettlesAtItsUprightSizeAndBackAtFullSize) {
    SetScreen({1280, 720});
    GameObject* root = engine_.CreateObject("Dialog");
    GameObject& card = menu::DialogCard(*root, 40, 0.6f, {820, 900});
    // Thirty frames give the pop animation time to finish, so the scale read next is the settled
    // one and not a step on the way.
    Frames(30);
    EXPECT_FLOAT_EQ(card.localScale.x, 1);
    Resize({720, 1280});
    Frames(30);
    float upright = card.localScale.x;
    EXPECT_GT(upright, 1.1f) << "as wide as the upright screen allows";
    // The scaled card must still fit the reference width, while the check above makes it more than
    // 902 units wide (820 x 1.1).
    EXPECT_LE(820 * upright, OrientationLayout::kPortraitReference.x);
    // Shown again while upright: it pops in around its upright size.
    card.SetActive(false);
    // Reactivating the card starts the pop again. One frame later it must be below its upright
    // size, and it must then end at that size rather than at 1.
    card.SetActive(true);
    Frame();
    EXPECT_LT(card.localScale.x, upright);
    Frames(30);
    EXPECT_FLOAT_EQ(card.localScale.x, upright);
    Resize({1280, 720});
    Frames(30);
    EXPECT_FLOAT_EQ(card.localScale.x, 1);
}

TEST_F(OrientationLayoutTest, AMisspeltNameIsLoggedAndTheRestStillMoves) {
    test::LogLines log;
    SetScreen({720, 1280});
    Build();
    // Added after Build but before the first frame, so the bad name is handled in the same pass as
    // the good ones.
    layout->Portrait("Group/NoSuchThing", PortraitPlace::Moved({1, 2}));
    Frame();
    // Exactly one line is expected. The plate check that follows shows that the failed lookup did
    // not stop the other entries.
    EXPECT_EQ(log.Count("No element Group/NoSuchThing"), 1);
    EXPECT_EQ(plate->anchoredPosition, Vector2(30, -40));
}

}  // namespace
}  // namespace reef

// The screens between matches on windows of every shape: the end screen fits whole on
// squarer landscape windows as on wide ones, the popups' ribbons hold their titles, and
// the ocean tutorial's Next button stays above the banner strip and the home bar.
#include <algorithm>
#include <string>
#include <vector>

#include "gui/GUIName.h"
#include "persistence/UserData.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/progression/ProgressionMapManager.h"
#include "ui/ads/BannerStrip.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/menus/OrientationLayout.h"
#include "ui/ocean/MapOcean.h"
#include "ui/ocean/OceanTutorial.h"
#include "ui/popups/OfferProgressionPopup.h"
#include "ui/popups/TryAndOffer.h"
#include "ui/side/SideScreensFixture.h"

namespace reef::test {
namespace {

using menu::OrientationLayout;

// The insets default to zero, so a brace list holding only a size gives a bare window. Their order
// is left, right, top, bottom: {{1080, 2340}, 0, 0, 130, 100} has 130 pixels off the top and 100
// off the bottom.
struct Window {
    Vector2Int size;
    // Safe-area insets in pixels: a notch at the sides (landscape) or at the top and a
    // home bar at the bottom (upright).
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Labels the traces of the loops below. The list holds 2340 x 1080 twice, with and without insets,
// and only the suffix tells a failure on one from a failure on the other.
std::string Name(const Window& w) {
    std::string s = std::to_string(w.size.x) + " x " + std::to_string(w.size.y);
    if (w.left + w.right + w.top + w.bottom > 0) s += " with a notch";
    return s;
}

// Mixes wide, squarer and upright shapes, and turns from landscape to upright and back along the
// way. The first entry is also the size at which several tests open their screen before walking
// the rest, so putting another shape there changes what they start from.
const Window kWindows[] = {
    {{1280, 720}},  {{1920, 1080}}, {{1024, 768}},           {{1600, 1200}},           {{1280, 800}},
    {{2340, 1080}}, {{720, 1280}},  {{1536, 2048}},          {{2340, 1080}, 120, 120}, {{1080, 2340}, 0, 0, 130, 100},
};

// Fixture for layout checks in window pixels. Resize() sets the window, the device and the UI
// together, and then BannerStrip(), Safe() and the world rects of the UI can be compared directly,
// since all of them count from the bottom left.
class BetweenMatchLayoutTest : public SideScreensTest {
protected:
    BetweenMatchLayoutTest() {
        RegisterEndGameScreen(engine_);
        RegisterTryAndOfferScreen(engine_);
        RegisterOfferProgressionScreen(engine_);
        // The hook is static, so a callback left by another test would otherwise hand the tutorial
        // a map button and start it on an earlier step.
        OceanTutorial::FindMapButton = nullptr;
    }
    // The session is a singleton that outlives the fixture, so the tutorial number goes back to -1
    // for whichever test runs next.
    ~BetweenMatchLayoutTest() override { GameSession::Instance().TutorialSession = -1; }

    void Resize(const Window& w) {
        // Stored first because screen(), BannerStrip() and Safe() all read it.
        window = w;
        device.screen = w.size;
        // This rect counts y from the top, unlike Safe() below, which counts from the bottom. For
        // 1080 x 2340 with 130 at the top and 100 at the bottom it is {0, 130, 1080, 2110}, while
        // Safe() gives {0, 100, 1080, 2110}.
        device.safe = {w.left, w.top, static_cast<float>(w.size.x) - w.left - w.right,
                       static_cast<float>(w.size.y) - w.top - w.bottom};
        // The device already holds the new size and insets here, so layout that runs because of
        // this call or in the frames after it does not see the old ones.
        ui_.SetScreenSize(screen());
        Frames(3);
    }
    Vector2 screen() const { return {static_cast<float>(window.size.x), static_cast<float>(window.size.y)}; }
    // Where the banner advertisement lies, in pixels from the bottom left: its canvas
    // keeps the whole reference on screen, and upright it rides above the home bar.
    Rect BannerStrip() const {
        const Vector2 s = screen();
        const bool upright = OrientationLayout::IsPortrait(s);
        const Vector2 ref = upright ? OrientationLayout::kPortraitReference : OrientationLayout::kLandscapeReference;
        // The smaller ratio wins, so neither side of the reference leaves the window. On a window
        // squarer than the reference the width decides; on a longer one the height does.
        const float scale = std::min(s.x / ref.x, s.y / ref.y);
        // A bottom inset lifts the strip only on upright windows; in landscape it lies on the
        // window's bottom edge.
        const float lift = upright ? window.bottom : 0;
        // The strip's size is in canvas units, so it is scaled to pixels first and then centred by
        // halving the width that is left over.
        return {(s.x - ads::kBannerStripWidth * scale) / 2, lift, ads::kBannerStripWidth * scale,
                ads::kBannerStripHeight * scale};
    }
    // The rect on screen clear of the notch and the home bar.
    Rect Safe() const {
        return {window.left, window.bottom, screen().x - window.left - window.right, screen().y - window.top - window.bottom};
    }
    // Touching edges count as inside, and half a pixel of slack absorbs float rounding: a rect 0.4
    // pixels over the edge passes, one 0.6 over does not.
    static bool Inside(const Rect& r, const Rect& in) {
        const float slack = 0.5f;
        return r.x >= in.x - slack && r.y >= in.y - slack && r.xMax() <= in.xMax() + slack && r.yMax() <= in.yMax() + slack;
    }

    // The window of the last Resize(), which has to run before any of the helpers above give a
    // useful rect.
    Window window;
};

// ---- the end screen ------------------------------------------------------------------

TEST_F(BetweenMatchLayoutTest, TheEndScreenFitsWholeInsideTheWindowAndOffTheBannerStripOnEveryShape) {
    GameSession::Instance().TutorialSession = -1;  // home and shop are shown
    users->userData()->IsActiveMapOcean = true;     // and the map button
    Resize(kWindows[0]);
    EndGameV2::Data data;
    auto* end = Open<EndGameV2>(GUIName::GUI_EndGameV2Handler, {data});
    ASSERT_NE(end, nullptr);
    // Each of these must be active as well as present, which is why the session and the map ocean
    // flag are set before the screen opens.
    const char* const parts[] = {"GameOver", "FishCard", "Progression", "homeGo", "retryGo", "shopGo",
                                 OceanTutorial::kMapButtonName};
    // The one opened screen is resized through all the shapes, so its layout has to answer a
    // change of window, including a turn from landscape to upright and back, and not only the size
    // it was opened at.
    for (const Window& w : kWindows) {
        SCOPED_TRACE(Name(w));
        Resize(w);
        // Worked out again after each resize, since both the scale and the lift depend on the
        // window.
        const Rect strip = BannerStrip();
        for (const char* part : parts) {
            GameObject* o = OrientationLayout::FindPath(end->gameObject(), std::string("Content/") + part);
            ASSERT_NE(o, nullptr) << part;
            ASSERT_TRUE(o->activeInHierarchy()) << part;
            const Rect r = ui::RectOf(*o).worldRect();
            // Measured against the whole window, not the safe area, so a part lying under a notch
            // still passes here.
            EXPECT_TRUE(Inside(r, {0, 0, screen().x, screen().y}))
                << part << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height << " is cut off";
            EXPECT_FALSE(r.Overlaps(strip)) << part << " reaches into the banner strip";
        }
    }
}

TEST_F(BetweenMatchLayoutTest, OnTheWindowsItWasDrawnForTheEndScreenKeepsItsScale) {
    // 16:9 and wider the canvas is matched on the height, as it always was: the content
    // frame is the window's height tall.
    Resize(kWindows[0]);
    EndGameV2::Data data;
    auto* end = Open<EndGameV2>(GUIName::GUI_EndGameV2Handler, {data});
    ASSERT_NE(end, nullptr);
    GameObject* content = OrientationLayout::FindPath(end->gameObject(), "Content");
    ASSERT_NE(content, nullptr);
    for (Vector2Int size : {Vector2Int{1280, 720}, Vector2Int{1920, 1080}, Vector2Int{2340, 1080}}) {
        // The braces build a Window without insets, so the full height is also the safe height and
        // a 2340 x 1080 window must give a frame 1080 pixels tall.
        Resize({size});
        EXPECT_NEAR(ui::RectOf(*content).worldRect().height, static_cast<float>(size.y), 0.5f) << size.x;
    }
}

// ---- the ribbons of the popups -------------------------------------------------------

class RibbonTest : public BetweenMatchLayoutTest {
protected:
    RibbonTest() {
        // The current renderer is shared beyond this fixture, so the old one is kept for the
        // destructor. If the font did not load, the current one is left in place and the
        // destructor merely sets it again.
        previous_ = TextRenderer::Current();
        if (font_.ok()) TextRenderer::SetCurrent(&font_);
    }
    // The destructor body runs before the members are destroyed, so the shared pointer has left
    // font_ by the time font_ goes away.
    ~RibbonTest() override { TextRenderer::SetCurrent(previous_); }
    // Skipping here keeps the test body from running, so the titles are not judged by the widths
    // of some other renderer.
    void SetUp() override {
        if (!font_.ok()) GTEST_SKIP() << "no SDL_ttf or no DejaVu font";
    }
    // The title's ink against its ribbon, on screen.
    void ExpectHeld(const ui::Text& title, const std::string& text) {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next check.
        ASSERT_EQ(title.text, text);
        GameObject* ribbon = title.gameObject().parent();
        ASSERT_NE(ribbon, nullptr);
        const Rect art = ui::RectOf(*ribbon).worldRect();
        // Pixels per canvas unit: a ribbon 800 units wide drawn 600 pixels wide gives 0.75. The
        // preferred width of the title is in units and needs this factor before it can be compared
        // with the art.
        const float unit = art.width / ui::RectOf(*ribbon).rect().width;
        const float ink = title.PreferredSize().x * unit;
        // Leaves 40 units free at each end of the ribbon. On an 800 unit ribbon the title may take
        // 720 units, which at 0.75 is 540 of 600 pixels.
        EXPECT_LE(ink, art.width - 2 * 40 * unit) << "\"" << text << "\" runs past the ends of its ribbon";
        // Without a lower bound on the font size, a title could pass the width check just by being
        // shrunk.
        EXPECT_GE(title.fontSize, 56) << "\"" << text << "\" is shrunk past reading";
        EXPECT_TRUE(Inside(art, {0, 0, screen().x, screen().y})) << "the ribbon of \"" << text << "\" leaves the window";
    }

private:
    SdlTextRenderer font_;  // the desktop game's own text
    TextRenderer* previous_ = nullptr;
};

TEST_F(RibbonTest, TheTryAndOfferRibbonHoldsBothTitlesLandscapeAndUpright) {
    struct Case {
        TryAndOffer::Type type;
        const char* title;
    } cases[] = {{TryAndOffer::Type::Try, "TRY A NEW HERO!"}, {TryAndOffer::Type::Offer, "KEEP THIS HERO?"}};
    // Taken from the loaded table, so the test does not depend on the name of a particular fish.
    const std::string fish = GameConfigManager::Instance()->FishDataConfig.FishDatas.back().Id;
    for (Vector2Int size : {Vector2Int{1280, 720}, Vector2Int{1024, 768}, Vector2Int{720, 1280}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + ": " + c.title);
            // The size is set before the popup opens, so each case checks a popup laid out for
            // that window from the start.
            Resize({size});
            TryAndOffer::Data data;
            data.PopupType = c.type;
            data.FishId = fish;
            auto* popup = Open<TryAndOffer>(GUIName::GUI_TryAndOfferHandler, {data});
            ASSERT_NE(popup, nullptr);
            Frames(2);
            ExpectHeld(*popup->title, c.title);
            // Its buttons stay off the banner strip.
            GameObject* group = c.type == TryAndOffer::Type::Try ? popup->tryGroup : popup->offerGroup;
            // The same names are tried in both groups, and one that the shown group does not have
            // is passed over.
            for (const char* name : {"Try", "Unlock", "Close"}) {
                GameObject* b = OrientationLayout::FindPath(*group, name);
                if (!b) continue;
                EXPECT_FALSE(ui::RectOf(*b).worldRect().Overlaps(BannerStrip())) << name << " reaches into the banner strip";
            }
            // The popup is put away before the next round, so that the next Open() shows it with
            // its own type and window.
            gui->HideGUI(GUIName::GUI_TryAndOfferHandler);
            Frames(2);
        }
    }
}

TEST_F(RibbonTest, TheProgressionOfferRibbonHoldsTheHeadlineOfEachKindOfItem) {
    GameConfigManager* configs = GameConfigManager::Instance();
    struct Case {
        const char* type;
        std::string id;
        const char* title;
    } cases[] = {
        {ProgressionMapManager::fishType, configs->FishDataConfig.FishDatas.back().Id, "New Hero Unlocked!"},
        {ProgressionMapManager::bladeType, configs->FishDataConfig.BladeDatas.back().Id, "New Glove Unlocked!"},
        {ProgressionMapManager::mapType, configs->FishDataConfig.MapDatas.back().Id, "Unlock new map"},
    };
    for (Vector2Int size : {Vector2Int{1280, 720}, Vector2Int{1024, 768}, Vector2Int{720, 1280}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + ": " + c.title);
            Resize({size});
            // The popup's data carries only the id here. The kind of item goes through the
            // player's record, so type and id must be set as a pair before the popup opens.
            users->userData()->CurrentTypeProgression = c.type;
            users->userData()->CurrentIDProgression = c.id;
            OfferProgressionPopup::Data data;
            data.Id = c.id;
            auto* popup = Open<OfferProgressionPopup>(GUIName::GUI_OfferProgressionHandler, {data});
            ASSERT_NE(popup, nullptr);
            Frames(2);
            ExpectHeld(*popup->txtUnlocked, c.title);
            gui->HideGUI(GUIName::GUI_OfferProgressionHandler);
            Frames(2);
        }
    }
}

// ---- the ocean tutorial --------------------------------------------------------------

TEST_F(BetweenMatchLayoutTest, TheOceanTutorialsNextButtonStaysAboveTheBannerStripAndTheHomeBar) {
    Resize(kWindows[0]);
    // Has to come before Open(), because a finished tutorial does not show its overlay.
    MapOcean::SetIsFinishTutorial(false);
    auto* oceans = Open<MapOcean>(GUIName::GUI_MapOceanHandler);
    ASSERT_NE(oceans, nullptr);
    ASSERT_NE(oceans->tutorial, nullptr);
    // No home screen's map button to point at: the tutorial starts at the ocean screen.
    ASSERT_EQ(oceans->tutorial->step(), 2);
    // Looked up once and kept, so the same button is followed through all the windows and must
    // stay active in each.
    GameObject* next = OrientationLayout::FindPath(oceans->gameObject(), "OceanTutorial/Step2/NextButton");
    ASSERT_NE(next, nullptr);
    for (const Window& w : kWindows) {
        SCOPED_TRACE(Name(w));
        Resize(w);
        ASSERT_TRUE(next->activeInHierarchy());
        const Rect r = ui::RectOf(*next).worldRect();
        const Rect strip = BannerStrip();
        EXPECT_TRUE(Inside(r, Safe())) << "Next at " << r.x << ", " << r.y << " leaves the safe area";
        // Stricter than a test for overlap: a button beside the strip but lower than its top edge
        // fails too. With a home bar of 100 pixels on an upright window, the strip starts at 100
        // and the button must clear that plus the strip's height.
        EXPECT_GE(r.y, strip.yMax()) << "Next dips into the banner strip";
    }
    // The flag is static state of the screen, so it is set to finished again for what runs
    // afterwards.
    MapOcean::SetIsFinishTutorial(true);
}

}  // namespace
}  // namespace reef::test

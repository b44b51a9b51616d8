// The screen helpers: the safe-area fit in portrait and landscape (with and without a
// notch), the simulated notch's setting, the marquee, screenshot names and the device id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "persistence/FileUtilities.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/system/Device.h"
#include "platform/system/PreferenceStore.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "services/screen/DetectNotchScreen.h"
#include "services/screen/MovingTextHelper.h"
#include "services/screen/NotchScreenUtils.h"
#include "services/screen/SystemHelper.h"
#include "services/screen/TakingScreenShot.h"

namespace reef {
namespace {

// A device whose screen, safe area and id a test can change while it runs. Screen and safe area
// are independent fields: a test that changes one has to set the other to match.
class Phone final : public DeviceInfo {
public:
    Vector2Int screen{1080, 1920};
    Rect safe{0, 0, 1080, 1920};
    // Mixed case and dashes on purpose, so that the id test can see both being normalised.
    std::string id = "3F2A-BC-9d";
    Vector2Int screenSize() const override { return screen; }
    Rect safeArea() const override { return safe; }
    float dpi() const override { return 400; }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
    std::string deviceUniqueIdentifier() const override { return id; }
    std::string graphicsDeviceName() const override { return "test"; }
};

// Installs the fake device and a text renderer with fixed metrics, so that layout and text widths
// do not depend on the machine's screen or fonts.
class ScreenHelpersTest : public ::testing::Test {
protected:
    ScreenHelpersTest() : ui_(ui::UiSystem::Of(engine_)) {
        DeviceInfo::SetCurrent(&phone_);
        TextRenderer::SetCurrent(&text_);
    }
    // The body runs before the members are destroyed, so the global pointers are gone before the
    // objects behind them. Reset drops the device id that SystemHelper remembers, which would
    // otherwise carry over into the next test.
    ~ScreenHelpersTest() override {
        DeviceInfo::SetCurrent(nullptr);
        TextRenderer::SetCurrent(nullptr);
        SystemHelper::Reset();
    }
    // A full-screen canvas whose scale is 1 (one canvas unit per pixel) and a stretched
    // element under it carrying the fit.
    DetectNotchScreen* Fitted(Vector3 offset = {}) {
        // The UI system is given the same size as the device. Using that size as the canvas's
        // reference too is what makes the scale 1, so the tests can compare canvas units with
        // pixels directly.
        ui_.SetScreenSize({static_cast<float>(phone_.screen.x), static_cast<float>(phone_.screen.y)});
        GameObject* root = engine_.CreateObject("screen");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {static_cast<float>(phone_.screen.x), static_cast<float>(phone_.screen.y)}, 0);
        ui::RectTransform& rt = ui::CreateElement(canvas.gameObject(), "SafeArea");
        rt.Stretch();
        auto* fit = rt.gameObject().AddComponent<DetectNotchScreen>();
        // Set before the first frame runs, so the fit that the two frames produce already includes
        // the offset.
        fit->offset = offset;
        engine_.RunFrames(2);
        return fit;
    }
    static ui::RectTransform& Rt(DetectNotchScreen* fit) { return *fit->GetComponent<ui::RectTransform>(); }

    Engine engine_;
    ui::UiSystem& ui_;
    Phone phone_;
    FixedMetricsTextRenderer text_;
};

// The height shrinks by both insets and 1.25 of the offset; the centre moves by half the
// difference of the insets and 0.375 of the offset. For 132, 68 and 40 that is y = -(132 - 68) / 2
// - 15 = -47 and a height change of -(132 + 68) - 50 = -250.
TEST_F(ScreenHelpersTest, PortraitLosesTheNotchAndHomeBarInsetsPlusTheOffset) {
    struct Case {
        float top, bottom, offsetY;
        float y, height;  // the expected anchored y and size change
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, 40, -15, -50},           // no notch: only the offset (0.375 and 1.25 of it)
        {132, 0, 0, -66, -132},         // a notch at the top
        {132, 68, 0, -32, -200},        // and a home bar
        {132, 68, 40, -47, -250},
    };
    for (const Case& c : cases) {
        phone_.screen = {1080, 1920};
        // The safe area's y counts from the top of the screen, whereas worldRect below counts from
        // the bottom; that is why the top edge is checked as 1920 - (y + height).
        phone_.safe = {0, c.top, 1080, 1920 - c.top - c.bottom};
        DetectNotchScreen* fit = Fitted({0, c.offsetY, 0});
        EXPECT_NEAR(Rt(fit).anchoredPosition.y, c.y, 0.01f) << c.top << "/" << c.bottom << "/" << c.offsetY;
        EXPECT_NEAR(Rt(fit).sizeDelta.y, c.height, 0.01f);
        EXPECT_NEAR(Rt(fit).sizeDelta.x, 0, 0.01f) << "the width is left alone";
        // The fitted rectangle's top edge sits under the notch (and the offset).
        Rect r = Rt(fit).worldRect();
        // For the last case the centre is at 960 - 47 = 913 and the height is 1920 - 250 = 1670,
        // so the top edge lies at 913 + 835 = 1748, which is 172 = 132 + 40 below the screen's
        // top. The offset thus counts in full at the top, and a quarter of it is left over at the
        // bottom.
        EXPECT_NEAR(1920 - (r.y + r.height), c.top + c.offsetY, 0.5f);
        EXPECT_EQ(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Portrait), c.top + c.bottom > 0);
    }
}

// The element stays centred, so both sides give up the larger inset. With 90 on the left and 30 on
// the right, the width shrinks by 2 * 90 = 180 and the element spans 90 to 1830, not 90 to 1890.
TEST_F(ScreenHelpersTest, LandscapeIsCentredAndNarrowedByTheLargerSideInset) {
    phone_.screen = {1920, 1080};
    phone_.safe = {90, 0, 1920 - 90 - 30, 1080};
    DetectNotchScreen* fit = Fitted();
    EXPECT_NEAR(Rt(fit).anchoredPosition.x, 0, 0.01f);
    EXPECT_NEAR(Rt(fit).sizeDelta.x, -180, 0.01f);
    Rect r = Rt(fit).worldRect();
    EXPECT_NEAR(r.x, 90, 0.5f);
    EXPECT_NEAR(r.x + r.width, 1920 - 90, 0.5f);
    EXPECT_TRUE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Landscape));
    // The window turns: the fit follows.
    phone_.screen = {1080, 1920};
    // An inset of 100 at the top and none at the bottom, as 100 + 1820 = 1920.
    phone_.safe = {0, 100, 1080, 1820};
    // Changing the fake device alone does not resize the UI. The canvas keeps its landscape
    // reference size, so its scale is no longer 1 and only the on-screen rectangle can be compared
    // with pixels.
    ui_.SetScreenSize({static_cast<float>(phone_.screen.x), static_cast<float>(phone_.screen.y)});
    engine_.RunFrames(2);
    // In canvas units, at the turned window's scale; on screen, the notch's 100 pixels.
    r = Rt(fit).worldRect();
    EXPECT_NEAR(1920 - (r.y + r.height), 100, 0.5f);
    EXPECT_NEAR(r.height, 1820, 0.5f);
}

// The setting is accepted only as exactly four whole numbers, with spaces around them allowed. A
// wrong count, a fraction, a negative number, letters or 10001 gives no insets at all, not a
// partly filled set.
TEST_F(ScreenHelpersTest, TheSimulatedNotchSettingIsFourPixelInsets) {
    struct Case {
        const char* text;
        std::optional<SafeAreaInsets> insets;
    };
    const Case cases[] = {
        {"0,44,0,34", SafeAreaInsets{0, 44, 0, 34}}, {" 10 , 0 ,10, 0 ", SafeAreaInsets{10, 0, 10, 0}},
        {"1,2,3", std::nullopt}, {"1,2,3,4,5", std::nullopt}, {"-1,0,0,0", std::nullopt},
        {"10001,0,0,0", std::nullopt}, {"a,b,c,d", std::nullopt}, {"", std::nullopt}, {"1.5,0,0,0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NotchScreenUtils::ParseInsets(c.text), c.insets) << c.text;
    // The insets are left, top, right, bottom: the width is 1280 - 40 - 20 = 1220 and the height
    // 720 - 30 - 10 = 680.
    Rect r = NotchScreenUtils::Apply({1280, 720}, {40, 30, 20, 10});
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.width, 1220);
    EXPECT_EQ(r.height, 680);
    // 100 - 80 - 80 would be -60; the width stops at 0.
    r = NotchScreenUtils::Apply({100, 100}, {80, 0, 80, 0});
    EXPECT_EQ(r.width, 0) << "never less than nothing";
}

TEST_F(ScreenHelpersTest, AShortLabelStaysAndALongOneScrollsInALoopWithoutAGap) {
    ui_.SetScreenSize({1080, 1920});
    GameObject* root = engine_.CreateObject("ui");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0);
    ui::RectTransform& box = ui::CreateElement(canvas.gameObject(), "Box");
    box.sizeDelta = {200, 50};
    // The marquee works with two labels: the second is a copy that fills the space behind the
    // first while the text scrolls, and is switched off when the text fits the box.
    auto* marquee = box.gameObject().AddComponent<MovingTextHelper>();
    marquee->text1 = &ui::CreateText(box.gameObject(), "T1", "", 30, Color::White());
    marquee->text2 = &ui::CreateText(box.gameObject(), "T2", "", 30, Color::White());

    marquee->SetSongNameAndInit("Bo");
    EXPECT_FALSE(marquee->bNeedScroll);
    EXPECT_FALSE(marquee->text2->gameObject().activeSelf());
    Vector2 still = ui::RectOf(marquee->text1->gameObject()).anchoredPosition;
    engine_.RunFrames(10);
    EXPECT_EQ(ui::RectOf(marquee->text1->gameObject()).anchoredPosition.x, still.x);

    marquee->SetSongNameAndInit("A much longer player name than the box");
    ASSERT_TRUE(marquee->bNeedScroll);
    EXPECT_TRUE(marquee->text2->gameObject().activeSelf());
    float w = marquee->textWidth;
    EXPECT_GT(w, 200);
    EXPECT_EQ(marquee->text2->text, marquee->text1->text);
    engine_.RunFrames(5);
    EXPECT_FLOAT_EQ(marquee->v2Text1.x, -5) << "one unit a frame";
    EXPECT_FLOAT_EQ(marquee->v2Text2.x - marquee->v2Text1.x, w) << "the copy follows right behind";
    // Enough frames to carry the first label past its own width, counting the 5 already run. For a
    // width of 700 that makes 5 + 702 = 707 units, so the label has wrapped to the other side.
    int frames = static_cast<int>(w) + 2;
    engine_.RunFrames(frames);
    // The absolute value is needed because the labels swap places at a wrap: the first now follows
    // the second. The tolerance allows for a wrap that lands up to one step off.
    float gap = std::abs(marquee->v2Text2.x - marquee->v2Text1.x);
    EXPECT_NEAR(gap, w, 1.01f) << "after the first wrap they still touch";
    EXPECT_GE(marquee->v2Text1.x, -w);
    EXPECT_GE(marquee->v2Text2.x, -w);
}

TEST_F(ScreenHelpersTest, ScreenshotNamesCountOnFromTheFolderAndNeverReplaceAFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("reef-shots-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would shift the numbers expected below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The writable folder is a process-wide setting, so it is kept here and put back at the end.
    std::string previous = FileUtilities::GetWritableFolder();
    FileUtilities::SetWritableFolder(dir.string());
    {
        auto* shots = engine_.CreateObject("shots")->AddComponent<TakingScreenShot>();
        EXPECT_EQ(shots->uniqueFilename(1920, 1080), (dir / "screenshots/screen_1920x1080_0.png").string());
        // No file was written for number 0, yet the next name is 1: the component counts the names
        // it hands out and does not rely on the picture being there already.
        EXPECT_EQ(shots->uniqueFilename(1920, 1080), (dir / "screenshots/screen_1920x1080_1.png").string());
    }
    // A later run counts what is there; a gap left by a deleted file is not refilled
    // over a later file.
    std::ofstream(dir / "screenshots/screen_1280x720_0.png") << "x";
    // Pictures 0 and 2 exist and 1 is missing. Their plain count, 2, would name a file that is
    // already there, so the expected number is 3. The test made only the outer folder itself, so
    // these writes also need the screenshots folder that the calls above left behind.
    std::ofstream(dir / "screenshots/screen_1280x720_2.png") << "x";
    std::ofstream(dir / "screenshots/notes.txt") << "x";
    auto* again = engine_.CreateObject("again")->AddComponent<TakingScreenShot>();
    EXPECT_EQ(again->uniqueFilename(1280, 720), (dir / "screenshots/screen_1280x720_3.png").string());
    FileUtilities::SetWritableFolder(previous);
    fs::remove_all(dir);
}

TEST_F(ScreenHelpersTest, TheDeviceIdIsStableLowerCaseWithoutDashes) {
    SystemHelper::Reset();
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_3f2abc9d");
    // The id is read from the device once and then remembered; a device that reports something
    // else later changes nothing until Reset.
    phone_.id = "changed";
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_3f2abc9d") << "the same on every call of a run";
    EXPECT_EQ(SystemHelper::deviceNetworkUniqueID(), "ANR_3f2abc9d");
    // Replaces the network id alone; the device id checked below keeps its value.
    SystemHelper::ChangeNetworkIdForTesting("tester");
    EXPECT_EQ(SystemHelper::deviceNetworkUniqueID(), "tester");
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_3f2abc9d");

    MemoryPreferenceStore store;
    PreferenceStore* previous = PreferenceStore::Current();
    PreferenceStore::SetCurrent(&store);
    SystemHelper::SetNewDeviceId("ANR_new");
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "ANR_new");
    EXPECT_EQ(store.GetString(SystemHelper::DeviceIdPref), "ANR_new");
    // The store is a local object, so the previous pointer has to be back in place before the test
    // ends.
    PreferenceStore::SetCurrent(previous);

    // Forgets the id again so that the next call has to ask the device, and this time there is
    // none.
    SystemHelper::Reset();
    DeviceInfo::SetCurrent(nullptr);
    int errors = 0;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        // The comparison adds 1 for an error line from SystemHelper and 0 for anything else. The
        // sink refers to a local counter, so it is removed before the counter goes away.
        errors += level == LogLevel::Error && line.find("[SystemHelper]") != std::string_view::npos;
    });
    EXPECT_EQ(SystemHelper::deviceUniqueID(), "Default");
    Log::RemoveSink(sink);
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace reef

/*
 * Checks when a TextLabel renders its text into a texture again and when it reuses the one it has.
 * The label finds its renderer and its device through the SetCurrent globals, so each test
 * installs both before drawing and clears them afterwards. The parameterised tests run once per
 * text renderer, and the last test swaps the graphics device under a living label. The number of
 * rasterisations and the device's live textures are the evidence.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/text/TextLabel.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/backends/sdl/SdlTextRenderer.h"

namespace reef {
namespace {

// The cache behaves the same over the real font and the font-free stand-in.
class TextLabelCache : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            auto ttf = std::make_unique<SdlTextRenderer>();
            // Skipping returns from SetUp before anything is made current. TearDown still runs,
            // and setting the globals to null is harmless then.
            if (!ttf->ok()) GTEST_SKIP() << "DejaVu Sans is not installed";
            text = std::move(ttf);
        } else {
            text = std::make_unique<FixedMetricsTextRenderer>();
        }
        TextRenderer::SetCurrent(text.get());
        GraphicsDevice::SetCurrent(&device);
    }
    // Clears the globals before the members they point to are destroyed, so no later test sees a
    // dangling pointer.
    void TearDown() override {
        TextRenderer::SetCurrent(nullptr);
        GraphicsDevice::SetCurrent(nullptr);
    }
    std::unique_ptr<TextRenderer> text;
    NullGraphicsDevice device;
};

TEST_P(TextLabelCache, RasterisesOnlyWhenTextOrStyleChanges) {
    TextLabel label;
    label.SetText("Bubbles");
    label.SetStyle({32});
    DrawList list;
    // The expected counts are running totals over the whole table, so the order of the rows
    // matters.
    const struct {
        const char* step;
        void (*change)(TextLabel&);
        int rasterizations;
    } steps[] = {
        {"first draw", [](TextLabel&) {}, 1},
        {"nothing changed", [](TextLabel&) {}, 1},
        {"same text again", [](TextLabel& l) { l.SetText("Bubbles"); }, 1},
        {"colour only", [](TextLabel& l) { l.SetColor(Color(1, 0, 0, 1)); }, 1},
        {"new text", [](TextLabel& l) { l.SetText("Bubbles 2"); }, 2},
        {"new size", [](TextLabel& l) { l.SetStyle({40}); }, 3},
        {"same size", [](TextLabel& l) { l.SetStyle({40}); }, 3},
        {"bold", [](TextLabel& l) { l.SetStyle({40, FontWeight::Bold}); }, 4},
    };
    for (const auto& s : steps) {
        s.change(label);
        // Three draws per step show that a change costs one rasterisation, not one per frame.
        for (int frame = 0; frame < 3; ++frame) {
            list.Clear();
            label.Draw(list, {10, 10}, 0, 0);
        }
        EXPECT_EQ(label.rasterizations(), s.rasterizations) << s.step;
        ASSERT_EQ(list.commands().size(), 1u) << s.step;
        EXPECT_EQ(list.commands()[0].texture, label.texture()) << s.step;
    }
    // The tint is the label's colour; the texture stayed one texture throughout.
    EXPECT_EQ(list.vertices()[0].color, Color32(255, 0, 0, 255));
    // Four rasterisations still leave a single live texture, so replacing the text must not leak
    // the old one.
    EXPECT_EQ(device.liveTextures(), 1u);
}

TEST_P(TextLabelCache, SizeFollowsTheTextAndEmptyTextDrawsNothing) {
    TextLabel shortLabel, longLabel, empty;
    shortLabel.SetText("Go");
    longLabel.SetText("Go go go go go");
    // Sizes are asked for before any Draw, so measuring must not depend on having drawn.
    Vector2 a = shortLabel.size(), b = longLabel.size();
    EXPECT_GT(a.x, 0);
    // 14 characters against 2; a factor of three leaves room for narrow letters and spaces.
    EXPECT_GT(b.x, a.x * 3);
    EXPECT_NEAR(a.y, b.y, 1);
    DrawList list;
    empty.Draw(list, {0, 0}, 0, 0);
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(empty.size(), Vector2{});
}

TEST_P(TextLabelCache, WithoutARendererNothingIsDrawnAndNothingBreaks) {
    // Takes away the renderer that SetUp installed.
    TextRenderer::SetCurrent(nullptr);
    TextLabel label;
    label.SetText("Quiet");
    DrawList list;
    label.Draw(list, {0, 0}, 0, 0);
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(label.rasterizations(), 0);
    TextRenderer::SetCurrent(text.get());
    // The text is not set again, so the failed draw must not have marked the label as up to date.
    label.Draw(list, {0, 0}, 0, 0);
    EXPECT_EQ(list.commands().size(), 1u);
}

// False selects the fixed metrics and true the real font, as SetUp reads the parameter; the lambda
// only makes the test names readable.
INSTANTIATE_TEST_SUITE_P(Renderers, TextLabelCache, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DejaVuSans" : "FixedMetrics"; });

}  // namespace
}  // namespace reef

namespace reef {
namespace {

TEST(TextLabelDevices, ANewDeviceGetsItsOwnTextureAndTheOldOneIsLeftAlone) {
    FixedMetricsTextRenderer text;
    TextRenderer::SetCurrent(&text);
    auto first = std::make_unique<NullGraphicsDevice>();
    GraphicsDevice::SetCurrent(first.get());
    TextLabel label;
    label.SetText("Swap");
    ASSERT_TRUE(label.Prepare());
    EXPECT_EQ(first->liveTextures(), 1u);
    // The first device goes away; another takes its place (maybe at the same address).
    first.reset();
    auto second = std::make_unique<NullGraphicsDevice>();
    GraphicsDevice::SetCurrent(second.get());
    ASSERT_TRUE(label.Prepare());
    // The text did not change, so the second rasterisation comes from the device alone. Because
    // the new device may reuse the old address, comparing pointers would not be enough to notice
    // the swap.
    EXPECT_EQ(label.rasterizations(), 2);
    EXPECT_EQ(second->liveTextures(), 1u);
    EXPECT_NE(second->TextureSize(label.texture()), (Vector2Int{}));
    GraphicsDevice::SetCurrent(nullptr);
    TextRenderer::SetCurrent(nullptr);
}

}  // namespace
}  // namespace reef

/*
 * Checks the frame overlay from its arithmetic up to its place in a running engine. The percentile
 * and the text are tested as plain functions on fixed figures. The last test drives real frames
 * through input, engine and rendering on a device without a screen, and reads back what the
 * overlay gathered.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Input.h"
#include "services/device/FrameOverlay.h"

namespace reef {
namespace {

TEST(FrameOverlayTest, ThePercentileIsTheTimeNinetyNineFramesInAHundredStayUnder) {
    std::vector<float> times(200, 0.016f);
    times[10] = 0.1f;  // 2 of 200 frames (1 %) are slower than the 99th percentile
    times[20] = 0.05f;
    times[30] = 0.04f;
    // The percentile works in this buffer, which needs room for as many values as are passed.
    std::vector<float> scratch(times.size());
    EXPECT_FLOAT_EQ(FrameOverlay::Percentile99(times.data(), 200, scratch.data()), 0.04f);
    // The first 100 times still hold all three slow frames, so the second slowest is the answer.
    EXPECT_FLOAT_EQ(FrameOverlay::Percentile99(times.data(), 100, scratch.data()), 0.05f);  // 1 of 100 above
    EXPECT_FLOAT_EQ(FrameOverlay::Percentile99(times.data(), 1, scratch.data()), 0.016f);
    EXPECT_FLOAT_EQ(FrameOverlay::Percentile99(times.data(), 0, scratch.data()), 0);
    EXPECT_FLOAT_EQ(times[10], 0.1f);  // the frame times are left as they were
}

TEST(FrameOverlayTest, TheTextReadsAsTheFigures) {
    // 18.25 is exact in binary, a true tie when rounded to one decimal, and it reads as 18.2.
    FrameFigures f{16.7f, 18.25f, 78, 12345, 3978, 67, 919, "Auto", "High", 183};
    EXPECT_EQ(FrameOverlay::Format(f),
              "Frame 16.7 ms   p99 18.2 ms\nDraw calls 78   Triangles 12,345\nObjects 3,978   Pools 67 / 919 in use\n"
              "Quality Auto: High (score 183)");
}

TEST(FrameOverlayTest, F3ShowsAndHidesTheFiguresOfTheLastSecond) {
    Engine engine;
    NullGraphicsDevice device{{1280, 720}};
    GraphicsDevice::SetCurrent(&device);
    RenderSystem render(engine, &device);
    Input input;
    Input::SetCurrent(&input);
    auto* overlay = engine.CreateObject("Overlay")->AddComponent<FrameOverlay>();
    // The key goes down after the input frame begins and up after the engine has run, so one call
    // is one press.
    auto frame = [&](double dt, bool f3 = false) {
        input.BeginFrame();
        if (f3) input.PushKey(Key::F3, true);
        engine.Frame(dt);
        if (f3) input.PushKey(Key::F3, false);
    };
    for (int i = 0; i < 30; ++i) frame(1.0 / 60);
    EXPECT_FALSE(overlay->visible);
    EXPECT_TRUE(overlay->text().empty());  // hidden: nothing gathered

    frame(1.0 / 60, true);
    EXPECT_TRUE(overlay->visible);
    // A second of 60 fps frames with two slow ones: the 99th percentile finds them.
    for (int i = 0; i < 60; ++i) frame(i == 20 || i == 40 ? 0.05 : 1.0 / 60);
    frame(1.0 / 60);
    for (int i = 0; i < 16; ++i) frame(1.0 / 60);  // the next refresh
    // A mean that took in both slow frames would lie above 17 ms.
    EXPECT_NEAR(overlay->figures().frameMs, 16.67f, 0.01f);
    EXPECT_NEAR(overlay->figures().p99Ms, 50, 0.01f);
    EXPECT_GT(overlay->figures().drawCalls, 0u);  // the overlay's own panel and label at least
    EXPECT_GT(overlay->figures().objects, 0u);
    EXPECT_NE(overlay->text().find("p99 50.0 ms"), std::string::npos) << overlay->text();

    frame(1.0 / 60, true);
    EXPECT_FALSE(overlay->visible);
    // Input and device are locals, so the global pointers are cleared before they go.
    Input::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
}

}  // namespace
}  // namespace reef

/*
 * Checks the mapping between world units and screen pixels, first on plain CameraView values and
 * then through a Camera component in an engine. The view tests build a view from position, half
 * height, aspect and pixel rectangle, and compare its conversions with each other and with
 * hand-worked pixels. The component test moves the camera through its object's position and
 * expects the same mapping, with y growing upwards in the world and downwards on the screen.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/core/Engine.h"

namespace reef {
namespace {

TEST(CameraView, WorldAndScreenRoundTrip) {
    const struct {
        Vector2 position;
        float size;
        float aspect;
        Rect pixels;
    } views[] = {
        {{0, 0}, 5, 16.0f / 9, {0, 0, 1280, 720}},
        {{12.5f, -3}, 8, 4.0f / 3, {0, 0, 1024, 768}},
        {{-40, 7}, 2.5f, 1, {100, 50, 256, 256}},
    };
    const Vector2 points[] = {{0, 0}, {3.25f, -1.5f}, {-100, 42}, {1e3f, 1e3f}};
    for (const auto& v : views) {
        CameraView view{v.position, v.size, v.aspect, v.pixels};
        for (Vector2 p : points) {
            Vector2 back = view.ScreenToWorld(view.WorldToScreen(p));
            // The tolerance grows with the coordinate because float error does: 0.001 near the
            // origin, 0.1 at -100 and 1 at 1000.
            EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.0f, std::fabs(p.x)));
            EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.0f, std::fabs(p.y)));
            // The matrix is a second route to the same pixels and has to agree with the direct
            // call, here to a hundredth of a pixel.
            Vector2 viaMatrix = view.WorldToScreenMatrix().Apply(p);
            Vector2 direct = view.WorldToScreen(p);
            EXPECT_NEAR(viaMatrix.x, direct.x, 1e-2f);
            EXPECT_NEAR(viaMatrix.y, direct.y, 1e-2f);
        }
    }
}

TEST(CameraView, CentreTopAndRightEdgesLandOnThePixelRectangle) {
    CameraView view{{10, 20}, 5, 16.0f / 9, {0, 0, 1280, 720}};
    Vector2 centre = view.WorldToScreen({10, 20});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // World up is screen up: the top edge is y = 0.
    EXPECT_NEAR(view.WorldToScreen({10, 25}).y, 0, 1e-3f);
    // Size 5 is half the height, so 720 / 10 gives 72 pixels per unit. The half width is 5 x 16/9
    // = 8.89 units, or 640 pixels right of the centre at 640.
    EXPECT_NEAR(view.WorldToScreen({10 + 5 * 16.0f / 9, 20}).x, 1280, 1e-2f);
    Rect b = view.WorldBounds();
    EXPECT_NEAR(b.width, 2 * 5 * 16.0f / 9, 1e-4f);
    EXPECT_FLOAT_EQ(b.height, 10);
}

TEST(Camera, FollowsItsObjectAndTheTargetAspect) {
    Engine engine;
    GameObject* o = engine.CreateObject("Main Camera");
    o->tag = "MainCamera";
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 6;
    o->localPosition = {3, -2, -10};
    EXPECT_EQ(Camera::main(), cam);
    // Without a device the screen is 1280x720.
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720, 1e-5f);
    Vector3 s = cam->WorldToScreenPoint({3, -2, 0});
    EXPECT_FLOAT_EQ(s.x, 640);
    EXPECT_FLOAT_EQ(s.y, 360);
    // The bottom-left pixel: half the height below the camera is -2 - 6 = -8, and half the width
    // to its left is 3 - 10.67 = -7.67.
    Vector3 w = cam->ScreenToWorldPoint({0, 720, 0});
    EXPECT_NEAR(w.x, 3 - 6 * 1280.0f / 720, 1e-3f);
    EXPECT_NEAR(w.y, -8, 1e-3f);
    Vector3 vp = cam->WorldToViewportPoint({3, -2, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
    // A set aspect replaces the one taken from the screen, so the width becomes 2 x 6 x 1 = 12.
    cam->SetAspect(1);
    EXPECT_NEAR(cam->WorldBounds().width, 12, 1e-4f);
    // A camera on an inactive object no longer counts as the main one.
    o->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace reef

/*
 * Runs whole engine frames against a NullGraphicsDevice and checks which draw commands come out
 * and in what order. The tests create cameras, sprites or shapes as engine objects, call
 * RunFrames, then read the device's commands, the statistics or the render system's screen list.
 * Texture ids mostly serve as name tags for what was drawn. The current device is global state, so
 * it is set before objects are made and cleared at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"

namespace reef {
namespace {

// gtest builds a new fixture object for each test, so scene objects and their registration order
// do not carry over from one test to the next.
class HeadlessRender : public ::testing::Test {
protected:
    HeadlessRender() : render(engine, &device) { GraphicsDevice::SetCurrent(&device); }
    // A destructor's body runs before the members are destroyed, so the global pointer is cleared
    // while the device still exists.
    ~HeadlessRender() override { GraphicsDevice::SetCurrent(nullptr); }

    // The size is half the visible height: 5 shows 10 units from bottom to top.
    Camera* AddCamera(Vector3 at = {0, 0, 0}, float size = 5) {
        GameObject* o = engine.CreateObject("Camera");
        o->localPosition = at;
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    // A sprite whose texture id tags it in the drawn commands.
    SpriteRenderer* AddSprite(TextureId tag, const char* layer, int order, Vector3 at = {0, 0, 0}) {
        GameObject* o = engine.CreateObject("Sprite");
        o->localPosition = at;
        auto* s = o->AddComponent<SpriteRenderer>();
        s->texture = tag;
        s->SetSortingLayer(layer);
        s->sortingOrder = order;
        return s;
    }
    // Covers the screen's commands only; what a camera draws into a render texture does not appear
    // here.
    std::vector<TextureId> DrawnTextures() const {
        std::vector<TextureId> out;
        for (const DrawCommand& c : device.screenCommands()) out.push_back(c.texture);
        return out;
    }

    // The order of these members matters: render is given the other two, so it must be built last
    // and destroyed first.
    Engine engine;
    NullGraphicsDevice device;
    RenderSystem render;
};

TEST_F(HeadlessRender, DrawsBackToFrontByLayerThenOrderWhateverTheCreationOrder) {
    AddCamera();
    AddSprite(50, SortingLayers::kUI, -10);
    AddSprite(20, SortingLayers::kDefault, 5);
    AddSprite(10, SortingLayers::kBackground, 100);
    AddSprite(21, SortingLayers::kDefault, 6);
    AddSprite(19, SortingLayers::kDefault, -3);
    AddSprite(30, SortingLayers::kForeground, 0);
    engine.RunFrames(1);
    // The sorting layer outranks the order within it: 10 comes first despite its order of 100, and
    // 50 last despite -10.
    EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{10, 19, 20, 21, 30, 50}));
    EXPECT_TRUE(render.screenList().sorted());
    EXPECT_EQ(device.presents(), 0) << "presenting is the app's job";
}

TEST_F(HeadlessRender, EqualKeysKeepTheirRegistrationOrder) {
    AddCamera();
    for (TextureId t = 1; t <= 5; ++t) AddSprite(t, SortingLayers::kDefault, 0);
    // After two frames there are still five commands, not ten, so the device's list holds the
    // latest frame alone.
    engine.RunFrames(2);
    EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{1, 2, 3, 4, 5}));
}

TEST_F(HeadlessRender, CullsWhatTheCameraCannotSee) {
    AddCamera({0, 0, 0}, 5);  // shows x in about +-8.9, y in +-5
    // The half width is 5 * 1280 / 720 = 8.89 and a sprite reaches 0.5 from its centre. At x = 9.6
    // its near edge is at 9.1, out of view; at -9.3 it is at -8.8, still in view. At y = -6 the
    // top edge is at -5.5, below the view.
    const struct {
        Vector3 at;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, true},   {{8.5f, 4.5f, 0}, true},  {{9.6f, 0, 0}, false},
        {{0, -6.0f, 0}, false}, {{-9.3f, 0, 0}, true},  // the 1x1 sprite's edge still shows
    };
    std::vector<SpriteRenderer*> sprites;
    for (size_t i = 0; i < std::size(cases); ++i) sprites.push_back(AddSprite(100 + i, SortingLayers::kDefault, 0, cases[i].at));
    engine.RunFrames(1);
    int expectedVisible = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sprites[i]->isVisible(), cases[i].visible) << "case " << i;
        expectedVisible += cases[i].visible;
    }
    EXPECT_EQ(render.stats().renderersDrawn, static_cast<uint32_t>(expectedVisible));
    EXPECT_EQ(render.stats().renderersCulled, std::size(cases) - expectedVisible);
    EXPECT_EQ(device.screenCommands().size(), static_cast<size_t>(expectedVisible));
}

TEST_F(HeadlessRender, CullingMaskAndDisabledRenderersAreSkipped) {
    Camera* cam = AddCamera();
    SpriteRenderer* onLayer3 = AddSprite(3, SortingLayers::kDefault, 0);
    // This is the object's layer, which the camera's mask tests, not the sorting layer that
    // decides drawing order.
    onLayer3->gameObject().layer = 3;
    SpriteRenderer* hidden = AddSprite(4, SortingLayers::kDefault, 1);
    AddSprite(5, SortingLayers::kDefault, 2);
    hidden->SetEnabled(false);
    // Clears bit 3 and leaves the others set, so only objects on layer 3 are left out.
    cam->cullingMask = ~(1u << 3);
    engine.RunFrames(1);
    EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{5}));
    // Undoing both settings has to bring the sprites back in their sorted places.
    hidden->SetEnabled(true);
    cam->cullingMask = 0xFFFFFFFFu;
    engine.RunFrames(1);
    EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{3, 4, 5}));
}

TEST_F(HeadlessRender, RenderTextureCamerasDrawTheirOwnListAndOverlaysDrawLast) {
    struct Overlay : ScreenOverlay {
        void DrawOverlay(DrawList& list, Vector2 size) override {
            list.AddRect(Rect(0, 0, size.x, size.y), Color32(), 0, -100, 77);  // lowest layer, yet on top
        }
    } overlay;
    render.AddOverlay(&overlay);
    AddCamera();
    RenderTexture preview(128, 128);
    ASSERT_NE(preview.id(), kNoTexture);
    // Shows y from 98 to 102, far outside the screen camera's view, so each sprite below is seen
    // by exactly one camera.
    Camera* previewCam = AddCamera({100, 100, 0}, 2);
    previewCam->SetTargetTexture(&preview);
    AddSprite(8, SortingLayers::kUI, 50);               // seen by the screen camera
    AddSprite(9, SortingLayers::kDefault, 0, {100, 100, 0});  // only the preview sees it
    engine.RunFrames(1);
    EXPECT_EQ(DrawnTextures(), (std::vector<TextureId>{8, 77}));
    // One list for each camera; the overlay is added to the screen's list and makes none of its
    // own.
    EXPECT_EQ(device.stats().lists, 2u);
    EXPECT_EQ(render.stats().cameras, 2u);
    // The overlay is a local of this test while render belongs to the fixture and outlives it, so
    // it must be unregistered before it goes out of scope.
    render.RemoveOverlay(&overlay);
}

TEST_F(HeadlessRender, ShapesTransformIntoScreenPixels) {
    AddCamera();
    GameObject* o = engine.CreateObject("Square");
    o->localPosition = {2, 1, 0};
    auto* shape = o->AddComponent<ShapeRenderer>();
    shape->SetPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    shape->SetFill(Paint::Solid(Color(1, 0, 0, 1)));
    engine.RunFrames(1);
    const DrawList& list = render.screenList();
    ASSERT_EQ(list.commands().size(), 1u);
    // 720 px for 10 units: 72 px per unit, centre (640, 360).
    float minX = 1e9f, maxY = -1e9f;
    for (const Vertex& v : list.vertices()) {
        minX = std::min(minX, v.position.x);
        maxY = std::max(maxY, v.position.y);
        EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
    }
    // The left edge is at 2 - 0.5 = 1.5 units, which is 640 + 108 = 748 px.
    EXPECT_NEAR(minX, 640 + 1.5f * 72, 1e-2f);
    // Screen y grows downwards, so the largest y is the square's bottom edge: 1 - 0.5 = 0.5 units
    // up, or 360 - 36 = 324 px.
    EXPECT_NEAR(maxY, 360 - 0.5f * 72, 1e-2f);
}

TEST(RenderSystemStart, RenderersMadeBeforeTheRenderSystemAreDrawnToo) {
    Engine engine;
    NullGraphicsDevice device;
    GraphicsDevice::SetCurrent(&device);
    engine.CreateObject("Camera")->AddComponent<Camera>();
    auto* early = engine.CreateObject("Early")->AddComponent<SpriteRenderer>();
    early->texture = 42;
    {
        // The inner scope destroys the render system while the engine, camera and sprite live on,
        // which sets up the last frame below.
        RenderSystem render(engine, &device);
        engine.RunFrames(1);
        ASSERT_EQ(device.screenCommands().size(), 1u);
        EXPECT_EQ(device.screenCommands()[0].texture, 42u);
    }
    engine.RunFrames(1);  // without a render system nothing draws, nothing breaks
    GraphicsDevice::SetCurrent(nullptr);
}

}  // namespace
}  // namespace reef

/*
 * Checks what the UI puts into a draw list: geometry, colours, clips, textures and the order of
 * commands. Each test builds a canvas and widgets on the fixture's engine, calls Draw() and reads
 * the commands and vertices it returns. Canvases are 1920 x 1080 on a target of that size, so
 * canvas units equal pixels and the expected numbers can be worked out by hand. The fixture
 * installs its own graphics device and text renderer as the current ones for as long as a test
 * runs.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/art/ArtLibrary.h"
#include "platform/render/DrawList.h"
#include "platform/art/VectorArt.h"
#include "platform/core/GameObject.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SortingLayers.h"
#include "platform/text/TextRenderer.h"
#include "platform/backends/headless/FixedMetricsTextRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace reef::test {
namespace {

// Draws into a plain list with a headless device and font, so text makes textures.
class DrawTest : public UiTest {
protected:
    // Members are built before this body runs, so the pointers handed out here refer to finished
    // objects.
    DrawTest() {
        GraphicsDevice::SetCurrent(&device_);
        TextRenderer::SetCurrent(&text_);
    }
    // The globals are cleared here because the device and the renderer are destroyed right after
    // this body.
    ~DrawTest() override {
        TextRenderer::SetCurrent(nullptr);
        GraphicsDevice::SetCurrent(nullptr);
    }
    // Layout runs first, so changes made since the last call show in the geometry. The result
    // refers to the one shared list: a later call overwrites what an earlier reference shows.
    const DrawList& Draw() {
        ui_.Layout();
        list_.Clear();
        ui_.Draw(list_);
        return list_;
    }
    // The target-pixel bounds (y down) of every vertex in the list.
    static Rect Bounds(const DrawList& list) {
        // The limits start inside out, so the first vertex replaces all four. An empty list would
        // give a negative size, so call this when something was drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : list.vertices()) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    NullGraphicsDevice device_{{1920, 1080}};
    FixedMetricsTextRenderer text_;
    DrawList list_;
};

TEST_F(DrawTest, ImagesLandOnTheirPixelsInTheUiLayerWithTheCanvasOrder) {
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 7, {1920, 1080}, 0);
    ui::Image& img = ui::CreateImage(canvas.gameObject(), "Box", Color(1, 0, 0), {200, 100});
    // Anchors count y upwards, so {0, 1} is the top-left corner. With the pivot there too, the box
    // starts at 0, 0 in the y-down bounds.
    ui::RectOf(img.gameObject()).SetAnchor({0, 1});
    ui::RectOf(img.gameObject()).pivot = {0, 1};
    const DrawList& list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].sortingLayer, SortingLayers::IndexOf(SortingLayers::kUI));
    EXPECT_EQ(list.commands()[0].orderInLayer, 7);
    // A plain image is one quad, that is two triangles.
    EXPECT_EQ(list.triangleCount(), 2u);
    // Top-left anchored: the top-left 200 x 100 pixels of the target.
    Rect b = Bounds(list);
    EXPECT_NEAR(b.x, 0, 0.01f);
    EXPECT_NEAR(b.y, 0, 0.01f);
    EXPECT_NEAR(b.width, 200, 0.01f);
    EXPECT_NEAR(b.height, 100, 0.01f);
    EXPECT_EQ(list.vertices()[0].color, Color32(255, 0, 0, 255));
}

TEST_F(DrawTest, ComponentsAddedOrRemovedLaterAreSeenAtTheNextPass) {
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
    ui::Image& img = ui::CreateImage(canvas.gameObject(), "Box", Color::White(), {200, 100});
    EXPECT_EQ(Draw().triangleCount(), 2u);
    auto* mask = img.gameObject().AddComponent<ui::RectMask>();
    ui::CreateImage(img.gameObject(), "Child", Color::White(), {50, 50});
    // The child draws after its parent, so the last command is the child's and must carry the
    // clip.
    EXPECT_TRUE(Draw().commands().back().clip.valid()) << "the new mask clips the child";
    // Both calls remove components, not the object, so the child stays in the tree and still draws
    // without its parent's image or mask.
    engine_.Destroy(mask);
    engine_.Destroy(&img);
    Frame();
    const DrawList& list = Draw();
    EXPECT_EQ(list.triangleCount(), 2u) << "only the child is left";
    EXPECT_FALSE(list.commands().back().clip.valid());
}

TEST_F(DrawTest, LooksChangeTheGeometryAndGroupsFadeTheColours) {
    struct Case {
        const char* name;
        void (*setup)(ui::Image&, ui::CanvasGroup&);
        size_t triangles;
        uint8_t alpha;
    };
    // The outline adds 56 triangles to the 28 of the rounded shape. Half alpha is 0.5 x 255 =
    // 127.5, which rounds up to 128.
    const Case cases[] = {
        {"plain", [](ui::Image&, ui::CanvasGroup&) {}, 2, 255},
        {"rounded", [](ui::Image& i, ui::CanvasGroup&) { i.cornerRadius = 20; }, 28, 255},
        {"rounded with outline", [](ui::Image& i, ui::CanvasGroup&) {
             i.cornerRadius = 20;
             i.outlineColor = Color::Black();
             i.outlineWidth = 4;
         }, 28 + 56, 255},
        {"half faded", [](ui::Image&, ui::CanvasGroup& g) { g.alpha = 0.5f; }, 2, 128},
        {"invisible group draws nothing", [](ui::Image&, ui::CanvasGroup& g) { g.alpha = 0; }, 0, 0},
        {"half filled bar", [](ui::Image& i, ui::CanvasGroup&) { i.fillAmount = 0.5f; }, 2, 255},
    };
    for (const Case& c : cases) {
        GameObject* root = engine_.CreateObject("Screen");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
        ui::Image& img = ui::CreateImage(canvas.gameObject(), "Box", Color::White(), {200, 100});
        auto* group = img.gameObject().AddComponent<ui::CanvasGroup>();
        c.setup(img, *group);
        const DrawList& list = Draw();
        EXPECT_EQ(list.triangleCount(), c.triangles) << c.name;
        // An invisible group leaves no vertices, so there is no first one to read.
        if (c.triangles > 0) EXPECT_EQ(list.vertices()[0].color.a, c.alpha) << c.name;
        // Half of the 200 wide box is filled: 100 pixels.
        if (img.fillAmount < 1) EXPECT_NEAR(Bounds(list).width, 100, 0.01f) << c.name;
        // Destroyed at once, so the next case's triangle count does not include this screen.
        engine_.DestroyImmediate(root);
    }
}

TEST_F(DrawTest, MasksClipTheirChildrenAndCanvasesDrawInSortingOrder) {
    // The front canvas is made first, so drawing in order of creation would fail this test.
    GameObject* a = engine_.CreateObject("Front");
    ui::Canvas& front = ui::CreateCanvas(*a, "Canvas", 20, {1920, 1080}, 0);
    ui::CreateImage(front.gameObject(), "Top", Color(0, 1, 0), {50, 50});
    GameObject* b = engine_.CreateObject("Back");
    ui::Canvas& back = ui::CreateCanvas(*b, "Canvas", 5, {1920, 1080}, 0);
    ui::Image& view = ui::CreateImage(back.gameObject(), "Viewport", Color(0, 0, 1), {400, 300});
    view.gameObject().AddComponent<ui::RectMask>();
    // Larger than the 400 x 300 viewport on both axes, so its clip has to come from the mask and
    // not from its own size.
    ui::CreateImage(view.gameObject(), "Inside", Color(1, 0, 0), {1000, 1000});
    const DrawList& list = Draw();
    ASSERT_EQ(list.commands().size(), 3u);
    // Drawn back canvas first; the viewport itself unclipped, its child clipped to it.
    EXPECT_EQ(list.commands()[0].orderInLayer, 5);
    EXPECT_FALSE(list.commands()[0].clip.valid());
    // The viewport is centred: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    EXPECT_EQ(list.commands()[1].clip, (RectInt{760, 390, 400, 300}));
    EXPECT_EQ(list.commands()[2].orderInLayer, 20);
    EXPECT_FALSE(list.commands()[2].clip.valid());
}

TEST_F(DrawTest, ArtImagesDrawTheLibraryEntryFittedIntoTheirBox) {
    ArtLibrary library;
    ASSERT_EQ(library.LoadText(R"({"key": "icon_fish", "shapes": [
        {"rect": [-1, -0.5, 2, 1, 0], "fill": "#FF8800"}]})", "test"), 1);
    ArtLibrary* previous = ArtLibrary::Current();
    ArtLibrary::SetCurrent(&library);
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
    // The image's own colour is clear, yet the art still has to be drawn once a key is set.
    ui::Image& img = ui::CreateImage(canvas.gameObject(), "Icon", Color::Clear(), {300, 300});
    img.artKey = "icon_fish";
    const DrawList& list = Draw();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_NE(list.commands()[0].texture, kNoTexture);
    Rect b = Bounds(list);
    // The art is twice as wide as high, so in a square box the width is the limit and the height
    // follows from the baked proportions.
    EXPECT_NEAR(b.width, 300, 1) << "as wide as the box";
    EXPECT_NEAR(b.width / b.height, library.Find("icon_fish")->BakedBounds().width /
                                        library.Find("icon_fish")->BakedBounds().height, 0.01f)
        << "with the art's own proportions";
    LogLines log;
    img.artKey = "missing";
    // With no art found and a clear colour there is nothing left to draw. The second Draw() below
    // gives the message a chance to repeat.
    EXPECT_EQ(Draw().commands().size(), 0u);
    Draw();
    EXPECT_EQ(log.Count("no art named 'missing'"), 1) << "said once, not every frame";
    ArtLibrary::SetCurrent(previous);
}

TEST_F(DrawTest, TextIsRasterisedOnceAndRedrawnFromItsTexture) {
    GameObject* root = engine_.CreateObject("Screen");
    ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 0, {1920, 1080}, 0);
    ui::Text& label = ui::CreateText(canvas.gameObject(), "Label", "Score 10", 40, Color::White(), {600, 100});
    label.outlineColor = Color::Black();
    label.outlineWidth = 2;
    // Refers to the shared list, so it has to be checked before the next Draw().
    const DrawList& first = Draw();
    // Each copy is one quad of two triangles: 9 x 2 = 18.
    EXPECT_EQ(first.triangleCount(), 9u * 2) << "eight outline copies and the text";
    EXPECT_NE(first.commands()[0].texture, kNoTexture);
    Draw();
    Draw();
    EXPECT_EQ(label.rasterizations(), 1);
    label.color = Color(1, 0, 0);  // a tint, not a new texture
    Draw();
    EXPECT_EQ(label.rasterizations(), 1);
    // New characters need a new texture, so the count goes up by one.
    label.text = "Score 20";
    Draw();
    EXPECT_EQ(label.rasterizations(), 2);
    // Centred in its box: the glyph quad's centre is the box centre.
    label.outlineWidth = 0;
    Rect b = Bounds(Draw());
    EXPECT_NEAR(b.center().x, 960, 1);
    EXPECT_NEAR(b.center().y, 540, 1);
    // Eight characters at size 40, each 0.55 of the size wide: 176.
    EXPECT_NEAR(label.PreferredSize().x, 8 * 40 * 0.55f, 2) << "measured by the font";
}

}  // namespace
}  // namespace reef::test

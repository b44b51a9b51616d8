/*
 * Checks vector art on its way from text to pixels. Outlines and path text become triangles, the
 * rasterizer turns triangles into images, and an ArtEntry joins the two by parsing JSON shapes and
 * baking them. An ArtLibrary then holds entries by key, loads them from text or folders and bakes
 * them in slices. The areas and colours expected are mostly worked out by hand from simple shapes.
 * Tests that change the shared graphics device, the log sinks or the content root put them back at
 * the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/art/ArtLibrary.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Log.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Tessellator.h"
#include "platform/art/VectorArt.h"

namespace reef {
namespace {

float MeshArea(const Mesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        // Each triangle's area is taken without its sign, so the winding does not matter.
        // Overlapping triangles would be counted twice, so the sum matches an outline's area when
        // the fill has neither gaps nor overlaps.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

TEST(Tessellator, FillsConvexAndConcaveOutlinesOfEitherWinding) {
    const Polyline ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
    Polyline reversed(ell.rbegin(), ell.rend());
    // The circle is compared with its 64-sided polygon, about 3.137, and not with pi. The rounded
    // rect loses four corners that together make (4 - pi) times the radius squared, so 8 - 0.215 =
    // 7.785.
    const struct {
        const char* what;
        Polyline outline;
        float area;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L shape", ell, 3},
        {"L shape clockwise", reversed, 3},
        {"circle", tessellate::Circle({0, 0}, 1, 64), 64 * 0.5f * std::sin(2 * kPi / 64)},
        {"rounded rect", tessellate::RoundedRect(Rect(0, 0, 4, 2), 0.5f, 16), 8 - (4 - kPi) * 0.25f},
    };
    for (const auto& c : cases) {
        Mesh m;
        tessellate::Fill(c.outline, Paint::Solid(Color::White()), m);
        // A simple outline of n points splits into n - 2 triangles: the L has six points, so four
        // triangles and twelve indices.
        EXPECT_EQ(m.indices.size(), (c.outline.size() - 2) * 3) << c.what;
        EXPECT_NEAR(MeshArea(m), c.area, 0.01f) << c.what;
    }
}

TEST(Tessellator, PathTextFlattensCurvesAndRejectsNonsense) {
    PathBuilder path;
    // Z takes the current point back to the start of its contour, (0, 0). The relative m then
    // starts at (2, 0), and the two lines lead to (3, 0) and (3, 1). Counting from the curve's end
    // at (1, 0) would give (4, 1).
    ASSERT_TRUE(path.Parse("M 0 0 C 0 1, 1 1, 1 0 Z m 2 0 l 1 0 l 0 1"));
    ASSERT_EQ(path.contours().size(), 2u);
    EXPECT_TRUE(path.closed()[0]);
    EXPECT_FALSE(path.closed()[1]);
    EXPECT_GT(path.contours()[0].size(), 6u);
    // The curve peaks at its middle, where the two control points at height 1 have a weight of 3/8
    // each, which makes 0.75.
    for (Vector2 p : path.contours()[0]) EXPECT_LE(p.y, 0.75f + 1e-4f);  // a cubic stays within its hull
    EXPECT_EQ(path.contours()[1].back(), (Vector2{3, 1})) << "relative moves";
    // The texts are a command with a single number, an unknown letter, and numbers with no command
    // before them. Each gets a new builder, so nothing is carried over from the one before.
    for (const char* bad : {"Q 1", "X 1 2", "1 2"}) {
        PathBuilder p;
        EXPECT_FALSE(p.Parse(bad)) << bad;
    }
}

TEST(Rasterizer, GradientsAreExactAndSharedEdgesDoNotDoubleBlend) {
    Rasterizer r(40, 20, 4);
    // Column is 10x and row is 20 - 10y, so the quad from (0, 0) to (4, 2) covers the whole 40 by
    // 20 image.
    r.SetTransform({10, 0, 0, -10, 0, 20});  // 10 px per unit, y up
    const Vector2 quad[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    // Both triangles have the edge from corner 0 to corner 2. A pixel on it that was blended twice
    // would reach an opacity of 0.75, about 191, instead of 128.
    const int tris[] = {0, 1, 2, 0, 2, 3};
    r.FillTriangles(quad, tris, Paint::Linear({0, 0}, Color(1, 0, 0, 1), {4, 0}, Color(0, 0, 1, 1)), 0.5f);
    PixelImage img = r.Resolve();
    // Half opacity everywhere, including along the shared diagonal.
    for (int x : {2, 10, 20, 37})
        for (int y : {3, 10, 16}) EXPECT_NEAR(img.At(x, y).a, 128, 2) << x << "," << y;
    // The centre of column 2 lies at 2.5 / 40 of the gradient, so red is about 239 and blue about
    // 16. The colour is expected at full strength though the opacity is half, so it is not
    // multiplied by alpha.
    EXPECT_GT(img.At(2, 10).r, 230);
    EXPECT_LT(img.At(2, 10).b, 25);
    EXPECT_GT(img.At(37, 10).b, 230);
    EXPECT_NEAR(img.At(20, 10).r, 128, 8);
}

TEST(Rasterizer, SliversOfAFanLeaveNoGapsAndCoverTheArea) {
    // A circle as a fan from one rim point: long thin triangles whose spans along a row are
    // found from their edges (the baker's fast path); every inside pixel is covered once.
    const Polyline rim = tessellate::Circle({4, 4}, 3.5f, 96);
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(rim.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    Rasterizer r(80, 80, 4);
    r.SetTransform({10, 0, 0, -10, 0, 80});
    r.FillTriangles(rim, fan, Paint::Solid(Color(1, 1, 1, 1)), 1);
    PixelImage img = r.Resolve();
    double coverage = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            coverage += img.At(x, y).a / 255.0;
            // The circle's centre (4, 4) lands on pixel (40, 40) and its radius is 35 pixels.
            // Pixels well inside 33 or outside 36 must be exact; the rim between them is judged by
            // the total coverage below.
            float dx = x + 0.5f - 40, dy = y + 0.5f - 40;
            if (dx * dx + dy * dy < 33 * 33) EXPECT_EQ(img.At(x, y).a, 255) << x << "," << y;
            if (dx * dx + dy * dy > 36 * 36) EXPECT_EQ(img.At(x, y).a, 0) << x << "," << y;
        }
    // This is the area of the 96-sided polygon in pixels, about 3846. A gap or a doubled row in
    // the fan would move the sum away from it.
    EXPECT_NEAR(coverage, 96 * 0.5 * 35 * 35 * std::sin(2 * kPi / 96), 6.0);
}

TEST(VectorArt, TheSampleFishAndBladeLoadFromContent) {
    ArtLibrary lib;
    EXPECT_GE(lib.LoadDirectory(ArtLibrary::DefaultFolder()), 2);
    const ArtEntry* fish = lib.Find("fish_sample");
    const ArtEntry* blade = lib.Find("blade_sample");
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(blade, nullptr);
    // The anchor is optional, so the test stops here if it is missing, before the value is read
    // below.
    ASSERT_TRUE(fish->Anchor("blade").has_value());
    Rect b = fish->Bounds();
    EXPECT_GT(b.width, 2);
    EXPECT_LT(b.width, 3);
    EXPECT_TRUE(b.Contains(*fish->Anchor("blade")));
    EXPECT_FALSE(fish->mesh().empty());

    // The baked fish: transparent corners, the white of the eye, the orange body.
    const PixelImage& img = fish->baked();
    Rect bb = fish->BakedBounds();
    // Turns a point of the art into a pixel. Rows run downwards while the art's y runs upwards, so
    // the height is measured from the top edge. The point has to lie inside the baked bounds.
    auto pixel = [&](Vector2 art) {
        int x = static_cast<int>((art.x - bb.x) / bb.width * img.width);
        int y = static_cast<int>((bb.yMax() - art.y) / bb.height * img.height);
        return img.At(x, y);
    };
    EXPECT_EQ(img.At(0, 0).a, 0);
    Color32 eyeWhite = pixel({0.55f, 0.25f});
    EXPECT_GT(eyeWhite.r, 240);
    EXPECT_GT(eyeWhite.g, 240);
    EXPECT_GT(eyeWhite.b, 240);
    Color32 body = pixel({0.0f, 0.15f});
    EXPECT_EQ(body.a, 255);
    EXPECT_GT(body.r, 220);
    EXPECT_GT(body.g, 80);
    EXPECT_LT(body.b, 110);
}

TEST(VectorArt, BadEntriesAreRefusedOrLoseOnlyTheBadShape) {
    std::vector<std::string> lines;
    // The sink writes into the local list above, so it has to be removed before that list goes out
    // of scope.
    int sink = Log::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    // An entry is refused as a whole when it is not an object or lacks its key or shapes. A bad
    // shape, such as a circle with two numbers or a fill that is no colour, is dropped alone, and
    // an entry left with no shapes still loads. A shape without a fill is kept.
    const struct {
        const char* json;
        bool loads;
        size_t shapes;
    } cases[] = {
        {"[1, 2]", false, 0},
        {R"({"shapes": []})", false, 0},
        {R"({"key": "k"})", false, 0},
        {R"({"key": "k", "shapes": [{"circle": [0, 0, 1], "fill": "#FF0000"}]})", true, 1},
        {R"({"key": "k", "shapes": [{"circle": [0, 0]}, {"rect": [0, 0, 1, 1]}]})", true, 1},
        {R"({"key": "k", "shapes": [{"path": "M 0 0 L 1 0 L 0 1 Z", "fill": "red"}]})", true, 0},
        {R"({"key": "k", "shapes": [{"ellipse": [0, 0, 1, 2], "fill": {"radial": [[0, 0], 1, "#FFFFFF", "#000000"]}}]})", true, 1},
    };
    for (const auto& c : cases) {
        auto e = ArtEntry::Parse(c.json, "test");
        EXPECT_EQ(e != nullptr, c.loads) << c.json;
        if (e) EXPECT_EQ(e->shapes.size(), c.shapes) << c.json;
    }
    Log::RemoveSink(sink);
    // Three refused entries and two dropped shapes should give at least one log line each.
    EXPECT_GE(lines.size(), 5u);
}

TEST(VectorArt, HugeArtIsBakedSmallerNotCroppedOrUnbounded) {
    // At 1024 pixels a unit, 80 by 20 would need 81920 by 20480 pixels, so the bake has to lower
    // its scale to stay within the limit.
    auto e = ArtEntry::Parse(R"({"key": "whale", "bakeScale": 1024,
                                 "shapes": [{"rect": [-40, -10, 80, 20], "fill": "#336699"}]})", "test");
    ASSERT_NE(e, nullptr);
    const PixelImage& img = e->baked();
    EXPECT_LE(img.width * img.height, Rasterizer::kMaxPixels);
    Rect bb = e->BakedBounds();
    EXPECT_LE(bb.x, -40);
    EXPECT_GE(bb.xMax(), 40);  // the whole shape is in the image
    // The shape is four times as wide as it is high. A cropped image or uneven scaling would show
    // in this ratio.
    EXPECT_NEAR(img.width / static_cast<float>(img.height), 4, 0.1f);
    EXPECT_EQ(img.At(img.width / 2, img.height / 2), Color32(0x33, 0x66, 0x99, 255));
}

TEST(ArtLibrary, EntriesFilesAndReplacement) {
    ArtLibrary lib;
    // The third entry has no key and is skipped without losing the other two, so two are counted.
    EXPECT_EQ(lib.LoadText(R"({"entries": [{"key": "a", "shapes": [{"circle": [0, 0, 1]}]},
                                          {"key": "b", "shapes": []}, {"nokey": 1}]})", "t"), 2);
    EXPECT_EQ(lib.Keys(), (std::vector<std::string>{"a", "b"}));
    // The same key again replaces the entry as a whole, so the circle is gone and not merged with
    // the new empty list.
    EXPECT_EQ(lib.LoadText(R"({"key": "a", "shapes": []})", "t"), 1);
    EXPECT_TRUE(lib.Find("a")->shapes.empty());
    EXPECT_EQ(lib.Find("missing"), nullptr);
    EXPECT_EQ(lib.LoadDirectory("/nonexistent/art"), 0);
}

TEST(ArtLibrary, LoadsSubfoldersInTheOrderOfTheirPaths) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // clears what an earlier process with that id may have left.
    const fs::path dir = fs::temp_directory_path() / ("reef-art-tree-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "fish" / "deeper");
    // The stream is a temporary, so the file is written out and closed before the call returns,
    // and the library reads whole files.
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "a.json", R"({"key": "x", "shapes": [{"circle": [0, 0, 1]}]})");
    write(dir / "fish" / "b.json", R"({"entries": [{"key": "y", "shapes": []}, {"key": "z", "shapes": []}]})");
    // a later path: its "x" replaces the first one
    write(dir / "fish" / "deeper" / "c.json", R"({"key": "x", "shapes": [{"circle": [0, 0, 2]}]})");
    write(dir / "fish" / "notes.txt", "not art");
    ArtLibrary lib;
    // The count is of entries loaded, not of keys kept: x, y, z and the second x make four. The
    // text file is passed over.
    EXPECT_EQ(lib.LoadDirectory(dir.string()), 4);
    EXPECT_EQ(lib.Keys(), (std::vector<std::string>{"x", "y", "z"}));
    ASSERT_NE(lib.Find("x"), nullptr);
    // A circle of radius 2 is 4 wide. The first x would have given 2, so this shows that the later
    // path won.
    EXPECT_NEAR(lib.Find("x")->Bounds().width, 4, 0.01f);
    fs::remove_all(dir);
}

TEST(ArtLibrary, TheStartUpBakeRunsInSlicesAndTakesInLateEntries) {
    NullGraphicsDevice device;
    GraphicsDevice* previous = GraphicsDevice::Current();
    GraphicsDevice::SetCurrent(&device);
    auto circle = [](const std::string& key) { return R"({"key": ")" + key + R"(", "shapes": [{"circle": [0, 0, 1]}]})"; };
    ArtLibrary lib;
    for (const char* key : {"a", "b", "c", "d", "e", "f"}) lib.LoadText(circle(key), "t");

    // Loading alone queues nothing; baking waits for QueueBake.
    EXPECT_FALSE(lib.bakePending());
    EXPECT_FALSE(lib.BakeSome(10)) << "nothing queued, nothing baked";
    EXPECT_EQ(device.liveTextures(), 0u);

    lib.QueueBake();
    EXPECT_TRUE(lib.bakePending());
    EXPECT_TRUE(lib.BakeSome(0)) << "a spent budget still bakes one entry";
    EXPECT_EQ(device.liveTextures(), 1u);
    lib.LoadText(circle("late"), "t");   // registered after the bake began (flags do)
    // Asking for a texture makes it at once, outside the queue. The entry keeps its turn, which
    // later finds nothing to do but still uses up a slice.
    lib.Find("f")->Texture();            // drawn before its turn
    EXPECT_EQ(device.liveTextures(), 2u);
    int slices = 0;
    while (lib.BakeSome(0)) ++slices;
    // The loop counts calls that return true. The one that bakes late still does, and the call
    // after it finds the queue empty and ends the loop.
    EXPECT_EQ(slices, 6) << "b to f one a slice (f had nothing left to do), then late";
    EXPECT_FALSE(lib.bakePending());
    EXPECT_EQ(device.liveTextures(), 7u) << "every entry has its one texture";
    // Asking again must hand back the texture already made, so the count stays at seven: a to f
    // and late.
    for (const std::string& key : lib.Keys()) EXPECT_NE(lib.Find(key)->Texture(), kNoTexture) << key;
    EXPECT_EQ(device.liveTextures(), 7u);

    // A large budget bakes the rest in one call; without a device the images alone.
    ArtLibrary other;
    for (const char* key : {"x", "y"}) other.LoadText(circle(key), "t");
    other.QueueBake();
    EXPECT_FALSE(other.BakeSome(10));
    // The first library is still alive with its seven textures, and x and y add two.
    EXPECT_EQ(device.liveTextures(), 9u);
    // With no device there is nothing to upload to, yet the queue has to run empty all the same or
    // a start-up waiting on it would not end.
    GraphicsDevice::SetCurrent(nullptr);
    other.LoadText(circle("z"), "t");
    other.QueueBake();
    EXPECT_FALSE(other.BakeSome(10));
    EXPECT_FALSE(other.bakePending());
    GraphicsDevice::SetCurrent(previous);
}

}  // namespace
}  // namespace reef

#include <cstdlib>

#include "platform/system/ContentPath.h"
#include "platform/system/Resources.h"

namespace reef {
namespace {

TEST(ContentPath, FollowsTheResourceRootWhichTheEnvironmentDefaults) {
    // The root is shared by the process, so it is kept and set again at the end for the tests that
    // follow.
    const std::string saved = Resources::Root();
    unsetenv("REEF_CONTENT_DIR");
    EXPECT_EQ(ContentPath("art"), saved + "/art");
    Resources::SetRoot("/tmp");
    EXPECT_EQ(ContentRoot(), "/tmp");
    // With the variable unset, the default is the folder compiled in. It is not affected by
    // SetRoot, which changes the current root alone.
    EXPECT_EQ(Resources::DefaultRoot(), REEF_SOURCE_CONTENT_DIR);
    setenv("REEF_CONTENT_DIR", "/opt/reef", 1);
    EXPECT_EQ(Resources::DefaultRoot(), "/opt/reef");
    // DefaultRoot reads the variable anew, but content paths follow the current root. The new
    // folder takes effect once it is set here.
    Resources::SetRoot(Resources::DefaultRoot());
    EXPECT_EQ(ContentPath("audio/sounds.json"), "/opt/reef/audio/sounds.json");
    unsetenv("REEF_CONTENT_DIR");
    Resources::SetRoot(saved);
}

}  // namespace
}  // namespace reef


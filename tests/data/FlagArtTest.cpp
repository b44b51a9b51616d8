/*
 * Checks how FlagArt turns flag descriptions into art entries that an ArtLibrary finds again under
 * a "flag_" key. One test runs through the delivered flags and checks shape counts and outer size;
 * the other builds a single flag by hand and checks where its parts land. Flag shapes are placed
 * by fractions of the flag, while the finished art is centred on the origin with y pointing up.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "data/FlagArt.h"
#include "platform/art/ArtLibrary.h"

namespace reef {
namespace {

using test::LogCapture;

TEST(FlagArt, EveryDeliveredFlagBecomesAnArtEntry) {
    FlagAssetConfig flags;
    ASSERT_TRUE(FromJsonText(*ContentFiles::ReadText("configs/flagassetconfig", REEF_SOURCE_CONTENT_DIR), flags));
    ArtLibrary library;
    LogCapture log;
    // Register returns how many flags it added, so equality means none was skipped.
    EXPECT_EQ(FlagArt::Register(flags, library), static_cast<int>(flags.FlagSprites.size()));
    // The streamed part is evaluated on failure only, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    for (const FlagSprite& flag : flags.FlagSprites) {
        const ArtEntry* entry = library.Find(FlagArt::Key(flag.name));
        ASSERT_NE(entry, nullptr) << flag.name;
        // Stripes, the shapes (a cross is two bars) and the rim.
        size_t crosses = 0;
        for (const FlagShape& s : flag.Shapes) crosses += s.Kind == "cross";
        // Two stripes and one cross, for example, give 2 + 1 + 1 + 1 = 5 shapes.
        EXPECT_EQ(entry->shapes.size(), flag.Stripes.size() + flag.Shapes.size() + crosses + 1) << flag.name;
        Rect bounds = entry->Bounds();
        EXPECT_NEAR(bounds.width, FlagArt::FlagArtHeight * 1.5f, 0.03f) << flag.name;
        EXPECT_NEAR(bounds.height, FlagArt::FlagArtHeight, 0.03f) << flag.name;
        EXPECT_NEAR(bounds.center().x, 0, 0.01f) << flag.name;
        EXPECT_NEAR(bounds.center().y, 0, 0.01f) << flag.name;
    }
    EXPECT_EQ(FlagArt::Key("US"), "flag_US");
}

TEST(FlagArt, StripesAndShapesLandWhereTheFlagPutsThem) {
    // Top half white, bottom half red (Indonesia), with a disc right of centre.
    FlagSprite flag{"ID", false, {"#FFFFFF", "#FF0000"}, {}};
    FlagShape disc;
    disc.Kind = "circle";
    disc.Color = "#0000FF";
    disc.x = 0.75f;
    disc.y = 0.5f;
    disc.r = 0.25f;
    flag.Shapes.push_back(disc);
    FlagAssetConfig flags;
    flags.FlagSprites.push_back(flag);
    ArtLibrary library;
    ASSERT_EQ(FlagArt::Register(flags, library), 1);
    const ArtEntry* entry = library.Find("flag_ID");
    ASSERT_NE(entry, nullptr);
    const float h = FlagArt::FlagArtHeight, w = h * 1.5f;
    auto boundsOf = [](const ArtShape& s) {
        // The edges start far beyond any point, so the first point sets all four; the size is
        // worked out once the extremes are known.
        Rect r{1e9f, 1e9f, 0, 0};
        float xMax = -1e9f, yMax = -1e9f;
        for (const Polyline& c : s.contours)
            for (Vector2 p : c) {
                r.x = std::min(r.x, p.x);
                r.y = std::min(r.y, p.y);
                xMax = std::max(xMax, p.x);
                yMax = std::max(yMax, p.y);
            }
        r.width = xMax - r.x;
        r.height = yMax - r.y;
        return r;
    };
    // The order in the entry is stripes first, then the flag's own shapes, hence the disc at index
    // 2.
    Rect white = boundsOf(entry->shapes[0]), red = boundsOf(entry->shapes[1]), blue = boundsOf(entry->shapes[2]);
    EXPECT_NEAR(white.y, 0, 1e-3f);  // the first stripe is the top one (art y points up)
    EXPECT_NEAR(white.yMax(), h / 2, 1e-3f);
    EXPECT_NEAR(red.y, -h / 2, 1e-3f);
    EXPECT_NEAR(red.width, w, 1e-3f);
    // x runs from 0 at the left edge to 1 at the right, so 0.75 lies 0.75 - 0.5 = 0.25 widths
    // right of the centre.
    EXPECT_NEAR(blue.center().x, w * 0.25f, 0.01f);
    // The radius is a fraction of the height, not the width: 2 * 0.25 = 0.5 of h.
    EXPECT_NEAR(blue.width, h * 0.5f, 0.02f);
}

}  // namespace
}  // namespace reef

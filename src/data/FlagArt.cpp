/*
 * Turns flag descriptions into JSON art entries and loads them into the art library. EntryJson
 * lays down the stripes first, then the extra shapes in list order, then the rim. Flag coordinates
 * run from 0 to 1 with y down, while art units are centred with y up, so every position passes
 * through ArtX and ArtY.
 */
#include "data/FlagArt.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/json/JsonIO.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Math.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kHeight = FlagArt::FlagArtHeight;
// With a height of 0.4 this is 0.6, so art x runs from -0.3 to 0.3 and art y from -0.2 to 0.2.
constexpr float kWidth = FlagArt::FlagArtHeight * 1.5f;

// Flag coordinates (x right from the hoist, y down from the top, both 0..1) to art units
// (y up, centred).
float ArtX(float x) { return (x - 0.5f) * kWidth; }
float ArtY(float y) { return (0.5f - y) * kHeight; }
// Rounds to four decimals, so 0.123449 becomes 0.1234, to keep the entry text short.
double N(float v) { return datajson::ShortDouble(std::round(v * 10000.0f) / 10000.0f); }

// The y passed on is y + h because the lower edge has the larger flag y. The full flag (0, 0, 1,
// 1) gives corner (-0.3, -0.2) and size 0.6 by 0.4.
Json RectShape(float x, float y, float w, float h, const std::string& colour) {
    // A rect in flag coordinates: its art corner is the bottom-left one.
    return Json{{"rect", Json::array({N(ArtX(x)), N(ArtY(y + h)), N(w * kWidth), N(h * kHeight)})}, {"fill", colour}};
}

std::string Point(float x, float y) { return text::Cat(N(x), " ", N(y)); }

// Ten points, 36 degrees apart, alternate between the outer and inner radius, which makes five
// tips. The radius is a share of the flag's height, so the star is not stretched by the wider
// side.
Json Star(const FlagShape& s) {
    float cx = ArtX(s.x), cy = ArtY(s.y), outer = s.r * kHeight, inner = outer * 0.382f;
    std::string path;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? outer : inner;
        float angle = kPi / 2 + i * kPi / 5;  // first point straight up
        path += (i == 0 ? "M " : " L ") + Point(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return Json{{"path", path + " Z"}, {"fill", s.Color}};
}

Json Triangle(const FlagShape& s) {
    std::string path = "M " + Point(ArtX(s.x), ArtY(s.y)) + " L " + Point(ArtX(s.x2), ArtY(s.y2)) + " L " +
                       Point(ArtX(s.x3), ArtY(s.y3)) + " Z";
    return Json{{"path", path}, {"fill", s.Color}};
}

}  // namespace

std::string FlagArt::Key(std::string_view countryCode) { return "flag_" + std::string(countryCode); }

std::string FlagArt::EntryJson(const FlagSprite& flag) {
    Json shapes = Json::array();
    // A flag without stripes gets one white stripe over the whole field; this also keeps the
    // divisions by n below from dividing by zero.
    const size_t n = flag.Stripes.empty() ? 1 : flag.Stripes.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string colour = flag.Stripes.empty() ? "#FFFFFF" : flag.Stripes[i];
        // With three stripes, stripe 1 starts at 1/3 and is 1/3 wide, or high when the stripes are
        // horizontal.
        float from = static_cast<float>(i) / n, size = 1.0f / n;
        shapes.push_back(flag.Vertical ? RectShape(from, 0, size, 1, colour) : RectShape(0, from, 1, size, colour));
    }
    // A Kind that matches no branch adds nothing and is not reported.
    for (const FlagShape& s : flag.Shapes) {
        if (s.Kind == "rect") {
            shapes.push_back(RectShape(s.x, s.y, s.w, s.h, s.Color));
        } else if (s.Kind == "circle") {
            shapes.push_back(Json{{"circle", Json::array({N(ArtX(s.x)), N(ArtY(s.y)), N(s.r * kHeight)})},
                                  {"fill", s.Color}});
        } else if (s.Kind == "star") {
            shapes.push_back(Star(s));
        } else if (s.Kind == "triangle") {
            shapes.push_back(Triangle(s));
        } else if (s.Kind == "cross") {
            // Bar width is a share of the flag's height in both directions.
            float across = s.w * kHeight;
            // The bar is centred on s.y. For w 0.2 it is 0.08 units thick; the upright bar takes
            // 0.08 / 0.6 = 0.133 of the width, which is 0.08 units again.
            shapes.push_back(RectShape(0, s.y - s.w / 2, 1, s.w, s.Color));
            shapes.push_back(RectShape(s.x - across / kWidth / 2, 0, across / kWidth, 1, s.Color));
        }
    }
    shapes.push_back(Json{{"rect", Json::array({N(-kWidth / 2), N(-kHeight / 2), N(kWidth), N(kHeight)})},
                          {"outline", Json{{"color", "#1A1A1A"}, {"width", 0.012}}}});
    Json entry{{"key", Key(flag.name)}, {"bakeScale", 160}, {"shapes", shapes}};
    return entry.dump();
}

int FlagArt::Register(const FlagAssetConfig& flags, ArtLibrary& library) {
    int added = 0;
    // LoadText's results are summed, so the total counts what the library reports, not the flags
    // passed in.
    for (const FlagSprite& flag : flags.FlagSprites)
        added += library.LoadText(EntryJson(flag), "flag " + flag.name);
    return added;
}

}  // namespace reef

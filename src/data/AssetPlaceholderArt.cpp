/*
 * Builds small vector pictures as JSON text and loads them into the art library for keys it cannot
 * find. Register walks the asset tables and passes each picture key to AddIfMissing, which asks
 * EntryJson for the text; EntryJson picks a shape list by kind and wraps it with the key. The
 * colours come from a hash of the key alone, so the same key and kind give the same text on each
 * run.
 */
#include "data/AssetPlaceholderArt.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/art/ArtLibrary.h"

namespace reef {

namespace {

using Json = nlohmann::ordered_json;

// A stable colour per key (FNV-1a), bright enough to read on the sea.
std::string Tint(std::string_view key, int shade) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash; the multiplication is meant to wrap at 32 bits.
    for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Shade is subtracted, so a positive one darkens: a remainder of 50 gives 140 at shade 0 and
    // 100 at shade 40.
    auto channel = [&](int shift) { return 90 + static_cast<int>((h >> shift) % 140) - shade; };
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", channel(0), channel(8), channel(16));
    return out;
}

Json Outline(const char* colour, double width) { return Json{{"color", colour}, {"width", width}}; }

// The first path takes shade 40 and the ellipse shade 0, so the two parts share a hue source but
// stay distinct.
Json FishShapes(std::string_view key) {
    return Json::array({
        Json{{"path", "M -0.7 0 L -1.3 0.5 L -1.3 -0.5 Z"}, {"fill", Tint(key, 40)}, {"outline", Outline("#1A2A3A", 0.05)}},
        Json{{"ellipse", Json::array({0.05, 0.0, 0.95, 0.6})}, {"fill", Tint(key, 0)}, {"outline", Outline("#1A2A3A", 0.06)}},
        Json{{"circle", Json::array({0.55, 0.15, 0.16})}, {"fill", "#FFFFFF"}, {"outline", Outline("#1A2A3A", 0.04)}},
        Json{{"circle", Json::array({0.6, 0.15, 0.08})}, {"fill", "#141A33"}},
    });
}

Json IconShapes(std::string_view key) {
    return Json::array({
        Json{{"circle", Json::array({0.0, 0.0, 0.5})}, {"fill", Tint(key, 0)}, {"outline", Outline("#1A2A3A", 0.06)}},
        Json{{"circle", Json::array({0.15, 0.1, 0.14})}, {"fill", "#FFFFFF"}},
        Json{{"circle", Json::array({0.19, 0.1, 0.07})}, {"fill", "#141A33"}},
    });
}

Json BladeShapes(std::string_view key) {
    return Json::array({
        Json{{"rect", Json::array({-0.3, -0.06, 0.35, 0.12, 0.04})}, {"fill", "#6B3A1E"}, {"outline", Outline("#2E1A12", 0.03)}},
        Json{{"path", "M 0.05 0.09 L 1.3 0.03 L 1.45 0 L 1.3 -0.03 L 0.05 -0.09 Z"}, {"fill", Tint(key, -30)},
             {"outline", Outline("#22304A", 0.035)}},
        Json{{"rect", Json::array({0.0, -0.2, 0.08, 0.4, 0.03})}, {"fill", Tint(key, 30)}},
    });
}

// The gradient stops at y 0.6 and -0.6 match the rect's own edges (-0.6 plus a height of 1.2), so
// the blend spans the whole patch.
Json MapShapes(std::string_view key) {
    return Json::array({
        Json{{"rect", Json::array({-1.0, -0.6, 2.0, 1.2, 0.12})},
             {"fill", Json{{"linear", Json::array({Json::array({0, 0.6}), Tint(key, -20), Json::array({0, -0.6}), "#0B2A4A"})}}},
             {"outline", Outline("#06182A", 0.05)}},
        Json{{"path", "M -0.9 0.1 C -0.6 0.25 -0.3 -0.05 0 0.1 C 0.3 0.25 0.6 -0.05 0.9 0.1"},
             {"outline", Outline("#FFFFFF", 0.04)}, {"opacity", 0.6}},
        Json{{"path", "M -0.9 -0.25 C -0.6 -0.1 -0.3 -0.4 0 -0.25 C 0.3 -0.1 0.6 -0.4 0.9 -0.25"},
             {"outline", Outline("#FFFFFF", 0.04)}, {"opacity", 0.4}},
    });
}

// The library is asked again for each key, so once an entry is in, a later row with the same key
// adds nothing, and the first kind to claim a key decides its picture.
int AddIfMissing(ArtLibrary& library, const std::string& key, AssetPlaceholderArt::Kind kind) {
    if (key.empty() || library.Find(key)) return 0;
    return library.LoadText(AssetPlaceholderArt::EntryJson(key, kind), "placeholder " + key);
}

}  // namespace

std::string AssetPlaceholderArt::EntryJson(std::string_view key, Kind kind) {
    Json shapes;
    switch (kind) {
        case Kind::Fish: shapes = FishShapes(key); break;
        case Kind::Icon: shapes = IconShapes(key); break;
        case Kind::Blade: shapes = BladeShapes(key); break;
        case Kind::Map: shapes = MapShapes(key); break;
    }
    // Going through Json escapes quotes and backslashes in the key. The key must be valid UTF-8,
    // because dump throws otherwise.
    return Json{{"key", std::string(key)}, {"bakeScale", 96}, {"shapes", shapes}}.dump();
}

int AssetPlaceholderArt::Register(const FishAssetsConfig& assets, ArtLibrary& library) {
    int added = 0;
    for (const auto* table : {&assets.FishAssets, &assets.BossAssets})
        for (const FishAsset& a : *table) {
            added += AddIfMissing(library, a.Img, Kind::Fish);
            added += AddIfMissing(library, a.Icon, Kind::Icon);
            added += AddIfMissing(library, a.BladeImg, Kind::Blade);
        }
    // These rows come after the fish and boss rows, which may already have supplied the same blade
    // key.
    for (const BladeAsset& a : assets.BladeAssets) added += AddIfMissing(library, a.Img, Kind::Blade);
    for (const MapAsset& a : assets.MapAssets) {
        added += AddIfMissing(library, a.Img, Kind::Map);
        added += AddIfMissing(library, a.EvnCover, Kind::Map);
    }
    return added;
}

}  // namespace reef

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"
#include "data/AssetPlaceholderArt.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArt.h"

namespace reef {
namespace {

using test::LogCapture;

FishAssetsConfig DeliveredAssets() {
    FishAssetsConfig assets;
    EXPECT_TRUE(FromJsonText(*ContentFiles::ReadText("configs/fishassetsconfig", REEF_SOURCE_CONTENT_DIR), assets));
    return assets;
}

TEST(AssetPlaceholderArt, EveryPictureKeyResolvesAfterwards) {
    FishAssetsConfig assets = DeliveredAssets();
    // A set, because several assets may name the same key while Register is expected to count it
    // once.
    std::set<std::string> keys;
    for (const auto* table : {&assets.FishAssets, &assets.BossAssets})
        for (const FishAsset& a : *table) keys.insert({a.Img, a.Icon, a.BladeImg});
    for (const BladeAsset& a : assets.BladeAssets) keys.insert(a.Img);
    for (const MapAsset& a : assets.MapAssets) keys.insert({a.Img, a.EvnCover});

    ArtLibrary library;
    LogCapture log;
    EXPECT_EQ(AssetPlaceholderArt::Register(assets, library), static_cast<int>(keys.size()));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
    for (const std::string& key : keys) {
        const ArtEntry* entry = library.Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_FALSE(entry->shapes.empty()) << key;
        EXPECT_GT(entry->Bounds().width, 0.5f) << key;
    }
    // A second run finds everything in place.
    EXPECT_EQ(AssetPlaceholderArt::Register(assets, library), 0);
}

TEST(AssetPlaceholderArt, RealArtIsNeverReplaced) {
    FishAssetsConfig assets;
    // The picture key has real art below, the icon key has none, and the blade key is empty. An
    // empty key must not be counted or registered.
    assets.FishAssets.push_back(FishAsset{"nemo", "Nemo", {}, {}, "art/fish/nemo", "art/fish/nemo/icon", ""});
    ArtLibrary library;
    ASSERT_EQ(library.LoadText(R"({"key": "art/fish/nemo", "shapes": [{"circle": [0, 0, 3], "fill": "#FF8800"}]})",
                               "real"),
              1);
    EXPECT_EQ(AssetPlaceholderArt::Register(assets, library), 1);  // only the icon was missing
    ASSERT_NE(library.Find("art/fish/nemo"), nullptr);
    EXPECT_EQ(library.Find("art/fish/nemo")->shapes.size(), 1u);
    // The real circle has radius 3 and so is 6 wide; together with the single shape this shows the
    // entry is still the loaded one.
    EXPECT_NEAR(library.Find("art/fish/nemo")->Bounds().width, 6, 0.1f);
    EXPECT_NE(library.Find("art/fish/nemo/icon"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(AssetPlaceholderArt, KeysGetTheirOwnTint) {
    // Same kind on both sides, so a difference can come only from the key. The repeated call shows
    // that the result is stable and not random.
    std::string a = AssetPlaceholderArt::EntryJson("art/fish/nemo", AssetPlaceholderArt::Kind::Fish);
    std::string b = AssetPlaceholderArt::EntryJson("art/fish/gold", AssetPlaceholderArt::Kind::Fish);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, AssetPlaceholderArt::EntryJson("art/fish/nemo", AssetPlaceholderArt::Kind::Fish));
}

}  // namespace
}  // namespace reef

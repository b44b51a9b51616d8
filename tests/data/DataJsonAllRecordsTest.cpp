// Every record's JSON form: all members written, in the order of its member list, and a
// written text reads back to the same record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataJson.h"
#include "data/json/DataFields.h"

namespace reef {
namespace {

// An empty fixture that exists to carry the type parameter. Each record type in the list below
// gets its own run of every typed test.
template <class T>
class EveryRecordJson : public ::testing::Test {};

using Records = ::testing::Types<FishShopItem, BladeShopItem, MapShopItem, FishData, BladeData, MapData, FishBase,
                                 FishPoint, BotLevelBase, BotAppearInfo, FishLevelUpPoint, GamePlayConfig,
                                 FishDataConfig, BotLevelConfig, BotName, NameInfo, BotNameConfig, FishAsset,
                                 BladeAsset, MapAsset, FishAssetsConfig, FlagShape, FlagSprite, FlagAssetConfig,
                                 OfferInfo, SessionTutorial, FirebaseConfig>;
TYPED_TEST_SUITE(EveryRecordJson, Records);

TYPED_TEST(EveryRecordJson, WritesEveryMemberInOrderAndReadsItBack) {
    TypeParam record{};
    std::vector<std::string> names;
    // Collects the member names only. The auto& parameter lets one lambda accept members of
    // different types.
    datajson::VisitFields([&](std::string_view name, auto&) { names.emplace_back(name); }, record);

    std::string text = ToJsonText(record);
    // ordered_json keeps the order of the text. The plain json type sorts its keys, which would
    // make the comparison of order meaningless.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> written;
    for (auto it = j.begin(); it != j.end(); ++it) written.push_back(it.key());
    EXPECT_EQ(written, names);

    TypeParam back{};
    std::vector<std::string> problems;
    // The third value turns on reports of unknown members, so a name that the writer emits and the
    // reader does not know shows up in problems.
    ASSERT_TRUE(FromJsonText(text, back, JsonReadContext{"t", &problems, true, false}));
    // The streamed part runs only on failure, when the list has a first entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(ToJsonText(back), text);
}

// Compares texts, so the records need no equality operator.
TYPED_TEST(EveryRecordJson, AnEmptyObjectKeepsTheDefaults) {
    TypeParam record{};
    ASSERT_TRUE(FromJsonText("{}", record));
    EXPECT_EQ(ToJsonText(record), ToJsonText(TypeParam{}));
}

}  // namespace
}  // namespace reef

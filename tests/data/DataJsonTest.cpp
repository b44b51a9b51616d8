/*
 * Pins down how FromJsonText fills a record and how ToJsonText writes one. Reading goes over a
 * record that already holds values: members found in the text replace them, the rest stay, and an
 * unusable value keeps the old one and adds a line with its place to the problem list of
 * JsonReadContext. Text that is not a JSON object makes the read return false and leaves the
 * record as it was. The writer's tests parse its output with ordered_json to see the member order,
 * and the round trip compares the texts of both records as well as single values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "data/DataJson.h"

namespace reef {
namespace {

using test::LogCapture;

TEST(DataJson, PartialTextKeepsDefaults) {
    GamePlayConfig config;
    ASSERT_TRUE(FromJsonText(R"({"MaxBot": 14, "ScalePerKill": 0.02, "IsDebug": true})", config));
    EXPECT_EQ(config.MaxBot, 14);
    EXPECT_FLOAT_EQ(config.ScalePerKill, 0.02f);
    EXPECT_TRUE(config.IsDebug);
    // A fresh record supplies the expected values, so changing a default does not break this test.
    GamePlayConfig defaults;
    EXPECT_EQ(config.TimeMatch, defaults.TimeMatch);
    EXPECT_EQ(config.RotateSpeed, defaults.RotateSpeed);
    EXPECT_EQ(config.CloneRushSpawnAILevel, defaults.CloneRushSpawnAILevel);
}

TEST(DataJson, ListsAreReplacedWhole) {
    GamePlayConfig config;
    // Three entries are there before the read. Ending with one shows that the list is neither
    // appended to nor merged entry by entry.
    config.ListFishLevelUp = {{1, 1}, {2, 2}, {3, 3}};
    ASSERT_TRUE(FromJsonText(R"({"ListFishLevelUp": [{"KillCount": 5, "KillPoint": 10}]})", config));
    ASSERT_EQ(config.ListFishLevelUp.size(), 1u);
    EXPECT_EQ(config.ListFishLevelUp[0].KillCount, 5);
    EXPECT_EQ(config.ListFishLevelUp[0].KillPoint, 10);

    OfferInfo offer;
    ASSERT_TRUE(FromJsonText(R"({"sessions": [3]})", offer));
    EXPECT_EQ(offer.sessions, std::vector<int32_t>{3});
    // A member outside the text keeps its default even though the list beside it was replaced.
    EXPECT_EQ(offer.stepOutSession, 4);
}

TEST(DataJson, NestedRecordsStartFromTheirDefaults) {
    FishDataConfig config;
    ASSERT_TRUE(FromJsonText(R"({"MapDatas": [{"Id": "atlantic", "ShopData": {"UnlockType": 2}}]})", config));
    ASSERT_EQ(config.MapDatas.size(), 1u);
    const MapData& m = config.MapDatas[0];
    EXPECT_EQ(m.Id, "atlantic");
    EXPECT_EQ(m.BossScale, 70);  // missing member keeps the record default
    ASSERT_TRUE(m.ShopData.has_value());
    EXPECT_EQ(m.ShopData->UnlockType, MapUnlockType::Free);
    // The text gives only UnlockType. Type must come from the default of the nested record, so the
    // optional is filled with a default record before its members are read.
    EXPECT_EQ(m.ShopData->Type, ShopItemType::Map);
}

TEST(DataJson, AbsentNullAndEmptySkillLists) {
    struct Case {
        const char* text;
        bool present;
        size_t size;
    };
    // An absent member and null both leave the optional without a value, while [] gives a list
    // that is present and empty. The writer relies on this difference, since it writes a list
    // without a value as null.
    const Case cases[] = {
        {R"({"Id": "a"})", false, 0},
        {R"({"Id": "a", "Skills": null})", false, 0},
        {R"({"Id": "a", "Skills": []})", true, 0},
        {R"({"Id": "a", "Skills": [5, 21]})", true, 2},
    };
    for (const Case& c : cases) {
        FishData f;
        ASSERT_TRUE(FromJsonText(c.text, f)) << c.text;
        EXPECT_EQ(f.Skills.has_value(), c.present) << c.text;
        // An optional without a value must not be dereferenced, so the size is compared only when
        // there is a list.
        if (f.Skills) EXPECT_EQ(f.Skills->size(), c.size) << c.text;
    }
}

TEST(DataJson, WrongTypesAndUnknownEnumsKeepTheDefaultAndSayWhere) {
    struct Case {
        const char* text;
        const char* member;  // the place the log line must name
    };
    // Whole-number members refuse 2.5, which has a fraction, and 99999999999, which does not fit
    // in 32 bits. Enumerations are read by number only, so the name "VideoReward" is refused just
    // like the unknown number 9.
    const Case cases[] = {
        {R"({"MoveSpeed": "fast"})", "MoveSpeed"},
        {R"({"MaxEnergy": 2.5})", "MaxEnergy"},
        {R"({"MaxEnergy": 99999999999})", "MaxEnergy"},
        {R"({"Id": 7})", "Id"},
        {R"({"UnlockBy": 9})", "UnlockBy"},
        {R"({"UnlockBy": "VideoReward"})", "UnlockBy"},
        {R"({"Skills": {"a": 1}})", "Skills"},
        {R"({"ShopData": [1, 2]})", "ShopData"},
    };
    for (const Case& c : cases) {
        // Created before the read so that it can capture the lines logged by it, and anew for each
        // case so that the count starts from nothing.
        LogCapture log;
        FishData f;
        std::vector<std::string> problems;
        // A bad member does not fail the read. The result is still true, and the problem list is
        // the way to notice the fault.
        ASSERT_TRUE(FromJsonText(c.text, f, JsonReadContext{"fish.json", &problems})) << c.text;
        // Comparing the full text shows a change in any member, not only in the one with the bad
        // value.
        EXPECT_EQ(ToJsonText(f), ToJsonText(FishData{})) << c.text << " changed the record";
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(std::string("fish.json: ") + c.member + ":"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("keeping"), std::string::npos) << problems[0];
        // The line handed back in the list must also be logged, and exactly once.
        EXPECT_EQ(log.CountPart(problems[0]), 1) << c.text;
    }
    // A fault inside a nested record keeps that member only; the record itself is read.
    FishData f;
    std::vector<std::string> problems;
    ASSERT_TRUE(FromJsonText(R"({"ShopData": {"UnlockType": -1, "Description": "d"}})", f,
                             JsonReadContext{"fish.json", &problems, false, false}));
    ASSERT_TRUE(f.ShopData.has_value());
    EXPECT_EQ(f.ShopData->UnlockType, FishUnlockType::Progression);
    // The refused UnlockType does not stop the other members of the nested record from being read.
    EXPECT_EQ(f.ShopData->Description, "d");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("fish.json: ShopData.UnlockType: expected a known enumeration value"), std::string::npos);
}

TEST(DataJson, BadListEntriesAreDroppedWithTheirIndex) {
    FishData f;
    std::vector<std::string> problems;
    // Of the five entries, 42 and "x" are dropped, and 1, 100 and 3 remain in their order. The
    // problems name indexes 1 and 2 of the text, not positions in the shortened list, so an author
    // can find the entry in the file.
    ASSERT_TRUE(FromJsonText(R"({"Skills": [1, 42, "x", 100, 3]})", f, JsonReadContext{"t", &problems, false, false}));
    ASSERT_TRUE(f.Skills.has_value());
    EXPECT_EQ(*f.Skills, (std::vector<SkillEnum>{SkillEnum::Immortal10s, SkillEnum::FirstPlayImmortal5s,
                                                 SkillEnum::Energy9PointsAddittional}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Skills[1]: expected a known enumeration value, found 42; entry left out"),
              std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Skills[2]"), std::string::npos);

    // Inside a listed record a bad member keeps its default; the entry stays.
    BotLevelConfig levels;
    // Cleared so that the count and the indexes below speak of the second read alone.
    problems.clear();
    ASSERT_TRUE(FromJsonText(R"({"BotLevels": [{"Level": "a", "Range": "far"}, 7]})", levels,
                             JsonReadContext{"t", &problems, false, false}));
    // The entry 7 is not an object and is dropped, while the entry with the unusable Range stays
    // with its default of 0.
    ASSERT_EQ(levels.BotLevels.size(), 1u);
    EXPECT_EQ(levels.BotLevels[0].Level, "a");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("BotLevels[0].Range: expected a number, found \"far\"; keeping 0"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("BotLevels[1]: expected an object, found 7; entry left out"), std::string::npos)
        << problems[1];
}

TEST(DataJson, WholeNumbersWrittenAsDecimalsAreAccepted) {
    GamePlayConfig config;
    std::vector<std::string> problems;
    // 12.0 has no fraction and is taken as 12, unlike the 2.5 refused earlier. CameraSpeed shows
    // the opposite direction, a decimal member given as a whole number.
    ASSERT_TRUE(FromJsonText(R"({"MaxBot": 12.0, "CameraSpeed": 30})", config, JsonReadContext{"t", &problems}));
    EXPECT_EQ(config.MaxBot, 12);
    EXPECT_EQ(config.CameraSpeed, 30);
    EXPECT_TRUE(problems.empty());
}

TEST(DataJson, TextsThatAreNotObjectsFailAndLeaveTheRecordAlone) {
    // Covers text that does not parse and valid JSON of the wrong kind. The cut-off object already
    // holds a complete MaxBot of 3, so the 77 surviving shows that nothing is stored before the
    // entire text has parsed.
    const char* texts[] = {"", "not json", "[1, 2]", "42", "\"text\"", "{\"MaxBot\": 3", "null"};
    for (const char* text : texts) {
        GamePlayConfig config;
        config.MaxBot = 77;
        std::string error;
        EXPECT_FALSE(FromJsonText(text, config, {}, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(config.MaxBot, 77) << text;
    }
}

TEST(DataJson, UnknownMembersAreIgnoredOrReported) {
    BotAppearInfo info;
    std::vector<std::string> problems;
    // With the default context an unknown member is skipped without a problem, so a misspelt name
    // leaves Session at 0 unnoticed.
    ASSERT_TRUE(FromJsonText(R"({"Id": "nemo", "Sesion": 3})", info, JsonReadContext{"t", &problems}));
    EXPECT_EQ(info.Id, "nemo");
    EXPECT_EQ(info.Session, 0);
    EXPECT_TRUE(problems.empty());
    // The third value of the context asks for unknown members to be reported. The read still
    // succeeds.
    ASSERT_TRUE(FromJsonText(R"({"Id": "nemo", "Sesion": 3})", info, JsonReadContext{"t", &problems, true, false}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Sesion: unknown member"), std::string::npos);
}

TEST(DataJson, WriterGivesEveryMemberInDeclarationOrder) {
    nlohmann::ordered_json fish = nlohmann::ordered_json::parse(ToJsonText(FishData{}));
    std::vector<std::string> keys;
    for (auto it = fish.begin(); it != fish.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "AssetId", "UnlockBy", "NumberFragment", "MoveSpeed",
                                              "RushSpeed", "MaxEnergy", "Skills", "ShopData"}));
    // Optionals without a value are written as null and not left out, so the text always shows all
    // nine members.
    EXPECT_TRUE(fish["Skills"].is_null());
    EXPECT_TRUE(fish["ShopData"].is_null());

    nlohmann::ordered_json shop = nlohmann::ordered_json::parse(ToJsonText(BladeShopItem{}));
    // Enumerations are written as their numbers, the only form the reader accepts.
    EXPECT_EQ(shop.dump(), R"({"Type":1,"UnlockType":0})");

    nlohmann::ordered_json remote = nlohmann::ordered_json::parse(ToJsonText(FirebaseConfig{}));
    EXPECT_EQ(remote.begin().key(), "AB_Revive");
    // Adding or removing a member of FirebaseConfig means changing this count.
    EXPECT_EQ(remote.size(), 15u);
}

TEST(DataJson, FloatsAreWrittenTheShortWay) {
    FishData f;
    // Stored as a float, 5.4 becomes about 5.4000001 when widened to a double. Writing the widened
    // value would fill the text with digits that nobody entered.
    f.MoveSpeed = 5.4f;
    f.RushSpeed = 0.1f;
    std::string text = ToJsonText(f);
    // The comma belongs to the search: it proves that the number ends after 5.4.
    EXPECT_NE(text.find("\"MoveSpeed\":5.4,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"RushSpeed\":0.1,"), std::string::npos) << text;
}

TEST(DataJson, RoundTripKeepsEveryValue) {
    FishDataConfig config;
    FishData fish;
    fish.Id = "gold";
    fish.AssetId = "gold";
    fish.MoveSpeed = 5.3f;
    fish.RushSpeed = 10.7f;
    fish.MaxEnergy = 34;
    fish.Skills = std::vector<SkillEnum>{SkillEnum::GainSizeAfterEatAlgaes};
    fish.ShopData = FishShopItem{};
    // Quotes and a real line break have to be escaped on writing and restored on reading.
    fish.ShopData->Description = "grows \"fast\"\non pellets";
    config.FishDatas.push_back(fish);
    FishData noSkills;
    noSkills.Id = "plain";
    config.FishDatas.push_back(noSkills);
    config.BladeDatas.push_back(BladeData{"gold", "goldBlade", UnlockType::VideoReward, BladeShopItem{}});
    // The message holds a backslash followed by the letter n, not a line break. The reader must
    // give the two characters back as they are.
    config.MapDatas.push_back(MapData{"atlantic", "atl", "Atlantic", "line\\nbreak", "kraken", 55.5f, MapShopItem{}});
    config.CloneSmallBoss.Id = "minion";
    // Present but empty, in contrast to noSkills, whose list is absent. The checks at the end make
    // sure the two are not merged into one.
    config.CloneSmallBoss.Skills = std::vector<SkillEnum>{};

    FishDataConfig back;
    ASSERT_TRUE(FromJsonText(ToJsonText(config), back));
    // Equal texts alone would miss a value that the writer drops both times, so single values are
    // checked below as well.
    EXPECT_EQ(ToJsonText(back), ToJsonText(config));
    ASSERT_EQ(back.FishDatas.size(), 2u);
    EXPECT_EQ(back.FishDatas[0].ShopData->Description, "grows \"fast\"\non pellets");
    EXPECT_FALSE(back.FishDatas[1].Skills.has_value());
    EXPECT_TRUE(back.CloneSmallBoss.Skills.has_value());
    EXPECT_EQ(back.MapDatas[0].Message, "line\\nbreak");
    EXPECT_FLOAT_EQ(back.MapDatas[0].BossScale, 55.5f);
}

}  // namespace
}  // namespace reef

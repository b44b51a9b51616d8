#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "data/ContentFiles.h"
#include "data/FirebaseConfig.h"

namespace reef {
namespace {

using test::LogCapture;

void ExpectDefaults(const FirebaseConfig& c) {
    EXPECT_TRUE(c.AB_Revive);
    EXPECT_FALSE(c.AB_Offer);
    EXPECT_FALSE(c.AB_ZoomCamera);
    EXPECT_FALSE(c.AB_Matching);
    EXPECT_EQ(c.AdsInterval, 20);
    EXPECT_EQ(c.AdsFirstShow, 2);
    EXPECT_EQ(c.AppId.size(), 10u);
    EXPECT_FALSE(c.EnableRating);
    EXPECT_EQ(c.offerInfo.sessions, (std::vector<int32_t>{5, 9, 12, 15}));
    EXPECT_EQ(c.offerInfo.stepOutSession, 4);
    EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
    EXPECT_EQ(c.sessionTutorial.BladeId, (std::vector<std::string>{"Ruy", "Iron", "Sanata"}));
    EXPECT_EQ(c.camera_zoom_multiplier, 0);
    EXPECT_EQ(c.start_camera_zoom_scale, 0);
    EXPECT_EQ(c.max_camera_zoom, 0);
    EXPECT_EQ(c.min_value_revenue, 1);
    EXPECT_EQ(c.config_max_day_send_revenue, 1);
}

TEST(FirebaseConfig, NewRecordHasTheDefaults) { ExpectDefaults(FirebaseConfig{}); }

TEST(FirebaseConfig, ParseReplacesOnlyTheMembersPresent) {
    FirebaseConfig c = FirebaseConfig::ParseConfig(R"({"AdsInterval":30,"AB_Offer":true})");
    EXPECT_EQ(c.AdsInterval, 30);
    EXPECT_TRUE(c.AB_Offer);
    c.AdsInterval = 20;
    c.AB_Offer = false;
    ExpectDefaults(c);
}

TEST(FirebaseConfig, ParseReplacesListsWhole) {
    FirebaseConfig c = FirebaseConfig::ParseConfig(
        R"({"offerInfo":{"sessions":[3]},"sessionTutorial":{"FishId":["nemo"]}})");
    EXPECT_EQ(c.offerInfo.sessions, std::vector<int32_t>{3});
    EXPECT_EQ(c.offerInfo.stepOutSession, 4);
    EXPECT_EQ(c.sessionTutorial.FishId, std::vector<std::string>{"nemo"});
    EXPECT_EQ(c.sessionTutorial.BladeId.size(), 3u);
}

TEST(FirebaseConfig, BadTextsGiveEveryDefault) {
    // An unquoted remote text value makes the whole text invalid JSON.
    const char* texts[] = {R"({"AdsInterval":30,"AppId":123abc})", "[1]", "{"};
    for (const char* text : texts) {
        LogCapture log;
        FirebaseConfig c = FirebaseConfig::ParseConfig(text);
        ExpectDefaults(c);
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_EQ(log.lines[0].text.rfind("ParseConfig: error: ", 0), 0u) << log.lines[0].text;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    }
    LogCapture quiet;
    ExpectDefaults(FirebaseConfig::ParseConfig(""));
    EXPECT_TRUE(quiet.lines.empty());
}

TEST(FirebaseConfig, AMemberOfTheWrongTypeKeepsItsDefaultOnly) {
    LogCapture log;
    FirebaseConfig c = FirebaseConfig::ParseConfig(R"({"AdsInterval":"soon","AdsFirstShow":4})");
    EXPECT_EQ(c.AdsInterval, 20);
    EXPECT_EQ(c.AdsFirstShow, 4);
    EXPECT_TRUE(log.ContainsPart("AdsInterval"));
}

TEST(FirebaseConfig, DeliveredDefaultTextGivesUsableZoom) {
    std::optional<std::string> text = ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(text);
    LogCapture log;
    FirebaseConfig c = FirebaseConfig::ParseConfig(*text);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_GT(c.camera_zoom_multiplier, 0);
    EXPECT_GT(c.start_camera_zoom_scale, 0);
    EXPECT_GT(c.max_camera_zoom, 1);
    EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
}

}  // namespace
}  // namespace reef

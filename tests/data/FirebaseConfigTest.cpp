/*
 * Pins how remote config text becomes a FirebaseConfig record: which members a text replaces, what
 * a malformed text or one bad member falls back to, and which remote values are refused.
 * ExpectDefaults states the untouched record once, and the first parse tests compare their result
 * against it. The later tests bring in the delivered fish table, because the tutorial ids are
 * checked against it, and the delivered config text, which supplies the fallback record. A
 * LogCapture is created just before the parse it watches, so its line counts and silence checks
 * are about that parse.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "data/FirebaseConfig.h"
#include "data/FishDataConfig.h"

namespace reef {
namespace {

using test::LogCapture;

// The three zoom members start at 0, a value the content rules refuse, so a default record passes
// those rules after a text or a fallback has filled them in.
void ExpectDefaults(const FirebaseConfig& c) {
    EXPECT_TRUE(c.AB_Revive);
    EXPECT_FALSE(c.AB_Offer);
    EXPECT_FALSE(c.AB_ZoomCamera);
    EXPECT_FALSE(c.AB_Matching);
    EXPECT_EQ(c.AdsInterval, 20);
    EXPECT_EQ(c.AdsFirstShow, 2);
    // The length alone is compared, so a different ten-character id would still pass.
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
    // Putting the two parsed members back to their defaults lets ExpectDefaults show that nothing
    // else moved.
    c.AdsInterval = 20;
    c.AB_Offer = false;
    ExpectDefaults(c);
}

TEST(FirebaseConfig, ParseReplacesListsWhole) {
    FirebaseConfig c = FirebaseConfig::ParseConfig(
        R"({"offerInfo":{"sessions":[3]},"sessionTutorial":{"FishId":["nemo"]}})");
    // A list in the text takes the place of the default list: [3] is the whole result, not 5, 9,
    // 12, 15 with a 3 added. The object around the list is merged by member, so stepOutSession
    // keeps its 4.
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
        // The first text sets AdsInterval to 30 ahead of the bad token, yet 20 is expected:
        // nothing read before the error survives. "[1]" is valid JSON but no object, and is
        // treated the same way.
        ExpectDefaults(c);
        // One line per text: the failure is reported for the text as a whole, not once for each
        // member that stays at its default.
        ASSERT_EQ(log.lines.size(), 1u) << text;
        // rfind with position 0 can match at the very start only, so this is a "starts with" test.
        EXPECT_EQ(log.lines[0].text.rfind("ParseConfig: error: ", 0), 0u) << log.lines[0].text;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    }
    // An empty text counts as nothing to parse, not as an error: the defaults come back and no
    // line is logged.
    LogCapture quiet;
    ExpectDefaults(FirebaseConfig::ParseConfig(""));
    EXPECT_TRUE(quiet.lines.empty());
}

TEST(FirebaseConfig, AMemberOfTheWrongTypeKeepsItsDefaultOnly) {
    LogCapture log;
    FirebaseConfig c = FirebaseConfig::ParseConfig(R"({"AdsInterval":"soon","AdsFirstShow":4})");
    EXPECT_EQ(c.AdsInterval, 20);
    EXPECT_EQ(c.AdsFirstShow, 4);
    // The record alone can't show that "soon" was noticed, since 20 is also the untouched default;
    // the log line naming the member does.
    EXPECT_TRUE(log.ContainsPart("AdsInterval"));
}

TEST(FirebaseConfig, DeliveredDefaultTextGivesUsableZoom) {
    std::optional<std::string> text = ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(text);
    LogCapture log;
    FirebaseConfig c = FirebaseConfig::ParseConfig(*text);
    EXPECT_TRUE(log.lines.empty());
    // The zoom members default to 0, so a value above 0 can come from the delivered text alone.
    EXPECT_GT(c.camera_zoom_multiplier, 0);
    EXPECT_GT(c.start_camera_zoom_scale, 0);
    EXPECT_GT(c.max_camera_zoom, 1);
    EXPECT_EQ(c.sessionTutorial.FishId, (std::vector<std::string>{"Ryu", "Iron", "Sanata"}));
}

FishDataConfig DeliveredFish() {
    FishDataConfig table;
    // EXPECT_TRUE is used because this helper returns a value; ASSERT_TRUE compiles in functions
    // returning void only.
    EXPECT_TRUE(FromJsonText(*ContentFiles::ReadText("configs/fishdataconfig", REEF_SOURCE_CONTENT_DIR), table));
    return table;
}

// One remote value at a time, by the rules the content check applies to the built-in text.
TEST(FirebaseConfig, RemoteValuesAreHeldToTheContentRules) {
    const FishDataConfig fish = DeliveredFish();
    // The value is JSON text, which is why the string row carries its own quotes. The rows also
    // fix what is let through: an unknown key, an empty id list, and a blade id at index 0 that
    // matches nothing ("unread"), while the same kind of id at index 1 is refused.
    struct Case {
        const char* key;
        const char* value;
        bool accepted;
        const char* why;  // part of the reason, for a refused value
    } cases[] = {
        {"max_camera_zoom", "0", false, "max_camera_zoom: must be positive (found 0)"},
        {"max_camera_zoom", "-2.5", false, "must be positive (found -2.5)"},
        {"camera_zoom_multiplier", "0", false, "camera_zoom_multiplier: must be positive"},
        {"start_camera_zoom_scale", "-1", false, "start_camera_zoom_scale: must be positive"},
        {"start_camera_zoom_scale", "\"wide\"", false, "expected a number"},
        {"sessionTutorial", R"({"FishId": ["nope"]})", false, "sessionTutorial.FishId[0]: \"nope\" is not a fish"},
        {"sessionTutorial", R"({"FishId": ["Ryu", "Iron"], "BladeId": ["x", "nope"]})", false,
         "sessionTutorial.BladeId[1]: \"nope\" is not a blade"},
        {"max_camera_zoom", "1.6", true, ""},
        {"camera_zoom_multiplier", "0.01", true, ""},
        {"sessionTutorial", R"({"FishId": ["nemo", "Iron"], "BladeId": ["unread", "Iron"]})", true, ""},
        {"sessionTutorial", R"({"FishId": []})", true, ""},
        {"AdsInterval", "30", true, ""},
        {"SomethingNew", "{\"x\": 1}", true, ""},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(FirebaseConfig::AcceptsRemoteValue(c.key, c.value, &fish, &why), c.accepted) << c.key << " " << c.value;
        // A reason is looked for on refusal only, and as a substring, so the wording around it may
        // change.
        if (!c.accepted) EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // Without a fish table the ids go unchecked; the zoom rule still holds.
    EXPECT_TRUE(FirebaseConfig::AcceptsRemoteValue("sessionTutorial", R"({"FishId": ["nope"]})", nullptr));
    // Both calls also leave out the reason pointer, which is optional.
    EXPECT_FALSE(FirebaseConfig::AcceptsRemoteValue("max_camera_zoom", "0", nullptr));
}

TEST(FirebaseConfig, ParsingWithTheRulesPutsTheFallbackInPlaceOfEachBadMember) {
    const FishDataConfig fish = DeliveredFish();
    // Parsed without rules, this gives the delivered values as they stand, to be compared with
    // what gets substituted below.
    FirebaseConfig fallback = FirebaseConfig::ParseConfig(*ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR));
    LogCapture log;
    FirebaseConfig c = FirebaseConfig::ParseConfig(
        R"({"AdsInterval": 44, "max_camera_zoom": -1, "sessionTutorial": {"FishId": ["Ryu", "nope"]}})", &fish, fallback);
    EXPECT_EQ(c.AdsInterval, 44);
    EXPECT_FLOAT_EQ(c.max_camera_zoom, fallback.max_camera_zoom);
    EXPECT_FLOAT_EQ(c.camera_zoom_multiplier, fallback.camera_zoom_multiplier) << "a zoom value the text lacks is 0 by default";
    // One unknown id costs the whole list: "Ryu" at index 0 is sound, but the result is the
    // fallback's list and not a shortened one.
    EXPECT_EQ(c.sessionTutorial.FishId, fallback.sessionTutorial.FishId);
    // The 1.6 is the delivered max_camera_zoom, so changing that content means changing this text
    // too.
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "ParseConfig: max_camera_zoom: must be positive (found -1); using max_camera_zoom 1.6"));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "ParseConfig: sessionTutorial.FishId[1]: \"nope\" is not a fish"));
    // The repaired record must itself meet the rules, which holds as long as the fallback does.
    EXPECT_TRUE(FirebaseConfig::Problems(c, &fish).empty());

    // A sound text passes untouched and quietly.
    LogCapture quiet;
    // The fallback here is a default record whose zoom values are 0, so any substitution would
    // show up in the comparison with the delivered record.
    FirebaseConfig same = FirebaseConfig::ParseConfig(*ContentFiles::ReadText("configs/firebaseconfig", REEF_SOURCE_CONTENT_DIR),
                                                      &fish, FirebaseConfig{});
    EXPECT_EQ(ToJsonText(same), ToJsonText(fallback));
    EXPECT_TRUE(quiet.lines.empty());
}

}  // namespace
}  // namespace reef

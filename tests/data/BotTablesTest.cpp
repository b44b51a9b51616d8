/*
 * Checks the two random draws behind a match: which species the bots use and what the bots are
 * called. RandomBotAppear fills botList with each eligible species repeated by its ratio, and
 * RandomBotId then picks from that list, so repetition acts as weight. RandomNewBotName fills
 * botNameList with up to twenty distinct names, two in a row from one country, and
 * GetDistinctBotName takes one from each pair. Random sources get fixed seeds, so the statistical
 * checks repeat exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/LogCapture.h"
#include "data/BotLevelConfig.h"
#include "data/BotNameConfig.h"
#include "platform/core/Random.h"

namespace reef {
namespace {

using test::LogCapture;

TEST(BotLevelConfig, LineUpTakesEligibleSpeciesByTheirRatio) {
    BotLevelConfig config;
    // Each row holds the id, the matches needed before the species appears, and its ratio.
    config.BotAppears = {{"Ryu", 0, 3}, {"nemo", 0, 1}, {"shark", 5, 4}, {"gold", 2, 2}};
    struct Case {
        int played;
        std::map<std::string, int> counts;
    };
    // After 2 matches gold qualifies but shark, which needs 5, does not: 3 + 1 + 2 = 6 lots. After
    // 9 all four are in, with 10 lots. Counts are compared because the order is shuffled.
    const Case cases[] = {
        {0, {{"Ryu", 3}, {"nemo", 1}}},
        {2, {{"Ryu", 3}, {"nemo", 1}, {"gold", 2}}},
        {9, {{"Ryu", 3}, {"nemo", 1}, {"gold", 2}, {"shark", 4}}},
    };
    Random random(3);
    for (const Case& c : cases) {
        config.RandomBotAppear(c.played, random);
        std::map<std::string, int> counts;
        for (const std::string& id : config.botList) ++counts[id];
        EXPECT_EQ(counts, c.counts) << c.played << " matches played";
    }
    // Below even the threshold of 0, so no species qualifies. The list must be emptied and not
    // keep the line-up of the previous draw.
    config.RandomBotAppear(-1, random);
    EXPECT_TRUE(config.botList.empty());
}

// A table that slipped past the content check (a stored override, an old file) still
// draws a bounded line-up: at most the cap of lots per species, and a warning.
TEST(BotLevelConfig, AHugeRatioIsCappedWithAWarning) {
    BotLevelConfig config;
    // The largest int as a ratio would ask for over two billion strings; the cap bounds it, while
    // nemo's 2 lies under the cap and stays as it is.
    config.BotAppears = {{"Ryu", 0, 2147483647}, {"nemo", 0, 2}};
    LogCapture log;
    Random random(7);
    config.RandomBotAppear(0, random);
    std::map<std::string, int> counts;
    for (const std::string& id : config.botList) ++counts[id];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"Ryu", BotAppearInfo::kMaxRatio}, {"nemo", 2}}));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "RandomBotAppear: Ryu has a Ratio of 2147483647"));
}

TEST(BotLevelConfig, LineUpHoldsAtMostTenSpeciesAndIsShuffled) {
    BotLevelConfig config;
    // Fifteen species qualify with ratio 1, so ten entries mean ten different species.
    for (int i = 0; i < 15; ++i) config.BotAppears.push_back({"f" + std::to_string(i), 0, 1});
    Random random(11);
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 20; ++round) {
        config.RandomBotAppear(0, random);
        EXPECT_EQ(config.botList.size(), 10u);
        EXPECT_EQ(std::set<std::string>(config.botList.begin(), config.botList.end()).size(), 10u);
        orders.insert(config.botList);
    }
    // Some repeats among the 20 rounds are tolerated; a line-up that was not shuffled would give
    // far fewer different orders.
    EXPECT_GT(orders.size(), 15u);
}

TEST(BotLevelConfig, RandomBotIdDrawsFromTheLineUp) {
    BotLevelConfig config;
    {
        LogCapture log;
        // With no line-up drawn yet the result is an empty id and a log line, not a failure.
        EXPECT_EQ(config.RandomBotId(), "");
        EXPECT_TRUE(log.ContainsPart("RandomBotId"));
    }
    // Filled by hand to test the pick alone: Ryu holds two of three places, so about 2000 of 3000
    // draws.
    config.botList = {"Ryu", "Ryu", "nemo"};
    Random random(5);
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[config.RandomBotId(random)];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts["Ryu"] / 3000.0, 2.0 / 3.0, 0.05);
}

// Builds test lists whose names start with the country code, so a name shows where it came from.
// The codes mix upper and lower case on purpose. At most six countries may be asked for, the
// length of codes.
BotNameConfig Names(int countries, int namesEach) {
    BotNameConfig config;
    const char* codes[] = {"us", "VN", "jp", "De", "fr", "br"};
    for (int c = 0; c < countries; ++c) {
        BotName list{codes[c], {}};
        for (int n = 0; n < namesEach; ++n) list.NameList.push_back(std::string(codes[c]) + "_" + std::to_string(n));
        config.BotNameList.push_back(list);
    }
    return config;
}

// States what holds for a full lobby: twenty entries, no name twice, upper-case countries and
// equal countries within each pair. A failed ASSERT leaves only this helper, and the calling test
// goes on.
void ExpectLobby(const BotNameConfig& config) {
    ASSERT_EQ(config.botNameList.size(), 20u);
    std::set<std::string> names;
    for (size_t i = 0; i < config.botNameList.size(); ++i) {
        const NameInfo& info = config.botNameList[i];
        names.insert(info.Name);
        // The lambda upper-cases a copy of the country; equality means it was already upper case.
        EXPECT_EQ(info.Country, [&] {
            std::string up = info.Country;
            std::transform(up.begin(), up.end(), up.begin(), ::toupper);
            return up;
        }());
        // Pairs are entries 0 and 1, 2 and 3 and so on, so each odd entry is compared with the one
        // before it.
        if (i % 2 == 1) EXPECT_EQ(info.Country, config.botNameList[i - 1].Country) << i;
    }
    EXPECT_EQ(names.size(), 20u);
}

TEST(BotNameConfig, TwentyDistinctNamesInCountryPairs) {
    BotNameConfig config = Names(6, 20);
    Random random(1);
    for (int round = 0; round < 50; ++round) {
        config.RandomNewBotName("VN", random);
        ExpectLobby(config);
        // Every name comes from its own country's list.
        for (const NameInfo& info : config.botNameList) {
            // The entry says US while the list is stored as us, so this relies on FindCountry
            // ignoring case.
            const BotName* list = config.FindCountry(info.Country);
            ASSERT_NE(list, nullptr);
            EXPECT_NE(std::find(list->NameList.begin(), list->NameList.end(), info.Name), list->NameList.end());
        }
    }
}

TEST(BotNameConfig, PlayersOwnCountryComesUpAboutOnePassInFive) {
    BotNameConfig config = Names(6, 20);
    Random random(2);
    int own = 0, passes = 0;
    for (int round = 0; round < 400; ++round) {
        config.RandomNewBotName("fr", random);
        // Steps by two to count each pair once: 10 passes a round, 4000 in all.
        for (size_t i = 0; i < 20; i += 2, ++passes) own += config.botNameList[i].Country == "FR";
    }
    // One pass in five asks for the player's country, plus one in six of the rest.
    EXPECT_NEAR(own / double(passes), 0.2 + 0.8 / 6, 0.03);
}

TEST(BotNameConfig, CountryWithoutListBorrowsUsNamesAndKeepsItsCode) {
    BotNameConfig config = Names(2, 20);  // "us" and "VN"
    Random random(4);
    bool sawPlayerCountry = false;
    for (int round = 0; round < 60; ++round) {
        config.RandomNewBotName("th", random);
        ExpectLobby(config);
        for (const NameInfo& info : config.botNameList)
            if (info.Country == "TH") {
                sawPlayerCountry = true;
                // rfind with position 0 can match only at the start, so this asks whether the name
                // begins with us_.
                EXPECT_EQ(info.Name.rfind("us_", 0), 0u) << info.Name;
            }
    }
    // Without this the test would also pass if TH had not come up at all.
    EXPECT_TRUE(sawPlayerCountry);
}

TEST(BotNameConfig, ShortListsBorrowFromOthersInsteadOfRunningDry) {
    // Four names a country: a lobby drawing one country three times would run dry.
    BotNameConfig config = Names(6, 4);
    Random random(9);
    for (int round = 0; round < 100; ++round) {
        config.RandomNewBotName("us", random);
        ExpectLobby(config);
    }
    // Only five names exist in total, so the lobby ends short at five with a log line; it must not
    // repeat names or loop forever.
    BotNameConfig tiny = Names(1, 5);
    LogCapture log;
    tiny.RandomNewBotName("us", random);
    EXPECT_EQ(tiny.botNameList.size(), 5u);
    EXPECT_TRUE(log.ContainsPart("not enough distinct bot names"));
}

TEST(BotNameConfig, DistinctNamesAreOnePerPair) {
    BotNameConfig config = Names(6, 20);
    Random random(8);
    config.RandomNewBotName("de", random);
    std::vector<NameInfo> distinct = config.GetDistinctBotName();
    ASSERT_EQ(distinct.size(), 10u);
    for (size_t i = 0; i < distinct.size(); ++i) {
        // Result i is the first entry of pair i: result 3 is entry 6.
        EXPECT_EQ(distinct[i].Name, config.botNameList[2 * i].Name);
        EXPECT_EQ(distinct[i].Country, config.botNameList[2 * i].Country);
    }
    EXPECT_TRUE(BotNameConfig{}.GetDistinctBotName().empty());
}

TEST(BotNameConfig, FindCountryIgnoresCase) {
    // The lists are us, VN, jp and De in this order, so the queries differ from the stored case in
    // both directions.
    BotNameConfig config = Names(4, 1);
    EXPECT_EQ(config.FindCountry("US"), &config.BotNameList[0]);
    EXPECT_EQ(config.FindCountry("vn"), &config.BotNameList[1]);
    EXPECT_EQ(config.FindCountry("de"), &config.BotNameList[3]);
    EXPECT_EQ(config.FindCountry("xx"), nullptr);
}

}  // namespace
}  // namespace reef

// The text the browser build keeps its preferences in: every kind survives a round
// trip, and stored texts that are broken or of the wrong shape fall back as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/web/PreferenceText.h"

namespace reef {
namespace {

// Checks that preferences written by Format and read back by Parse keep their keys, kinds and
// values, and how Parse treats text it cannot fully use. Text that is no JSON object fails the
// whole read, while a bad entry in a good object is dropped and its key reported, with the rest
// kept. Each stored value sits in a small object keyed by its kind, "i", "f" or "s", which keeps
// the text "5" apart from the number.
TEST(PreferenceTextTest, EveryKindComesBackAsItWasStored) {
    PreferenceText::Values values;
    values.emplace("isFirstOpen", 1);
    values.emplace("min", std::numeric_limits<int>::min());
    values.emplace("volume", 0.25f);
    values.emplace("tiny", 1.0e-30f);
    values.emplace("USER_DATA_PREF", std::string(R"({"UserPlayedCount":3,"name":"Nemo \"Jr\""})"));
    values.emplace("empty", std::string());
    values.emplace("five as text", std::string("5"));

    PreferenceText::Values back;
    ASSERT_TRUE(PreferenceText::Parse(PreferenceText::Format(values), back));
    EXPECT_EQ(back, values);
    // "5" stored as text stays a text, not an integer.
    EXPECT_TRUE(std::holds_alternative<std::string>(back.at("five as text")));
}

TEST(PreferenceTextTest, ATextThatIsNotAnObjectReadsAsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"", "not JSON"},
        {"{\"a\":", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"null", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a failed Parse empties the output, so no stale values
        // survive.
        PreferenceText::Values out{{"left over", 1}};
        std::string error;
        EXPECT_FALSE(PreferenceText::Parse(c.text, out, &error)) << c.text;
        EXPECT_TRUE(out.empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PreferenceTextTest, EntriesOfTheWrongShapeAreSkippedAndNamed) {
    // The integers lie just outside the int range or far beyond it: 4294967296 cut to 32 bits
    // would quietly become 0. Likewise 1e300 is finite as a double but too large for a float.
    const std::string text = R"({
        "ok": {"i": 7},
        "too big": {"i": 4294967296},
        "too small": {"i": -2147483649},
        "float overflow": {"f": 1e300},
        "text as int": {"i": "7"},
        "int as text": {"s": 7},
        "two kinds": {"i": 1, "s": "x"},
        "bare": 5,
        "unknown kind": {"b": true},
        "real as int": {"i": 1.5}
    })";
    PreferenceText::Values out;
    std::vector<std::string> skipped;
    // Skipped entries do not make Parse fail; the callback is the only sign of them here, as no
    // error text is asked for.
    ASSERT_TRUE(PreferenceText::Parse(text, out, nullptr, [&](const std::string& key) { skipped.push_back(key); }));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::get<int>(out.at("ok")), 7);
    EXPECT_EQ(skipped.size(), 9u);
    for (const char* key : {"too big", "too small", "float overflow", "text as int", "int as text", "two kinds",
                            "bare", "unknown kind", "real as int"})
        EXPECT_NE(std::find(skipped.begin(), skipped.end(), key), skipped.end()) << key;
}

TEST(PreferenceTextTest, StrayBytesAndNonFiniteNumbersStillGiveAText) {
    PreferenceText::Values values;
    values.emplace("name", std::string("caf\xc3\xa9 \xff"));
    values.emplace("nan", std::numeric_limits<float>::quiet_NaN());
    PreferenceText::Values back;
    ASSERT_TRUE(PreferenceText::Parse(PreferenceText::Format(values), back));
    // The valid é is kept and only the stray byte becomes U+FFFD.
    EXPECT_EQ(std::get<std::string>(back.at("name")), "caf\xc3\xa9 \xef\xbf\xbd");
    // JSON has no NaN, so it comes back as 0 and its key is not lost.
    EXPECT_EQ(std::get<float>(back.at("nan")), 0.0f);
}

}  // namespace
}  // namespace reef

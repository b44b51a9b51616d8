// The JSON door (platform/core/JsonText.h): the byte scan that measures nesting, and
// ParseJson, which refuses a text nesting deeper than the limit before parsing it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonText.h"

namespace reef {
namespace {

// Depth counts repetitions of the pair, not levels: a pair that opens an object and a list nests
// two levels each time, so ten repetitions give 20.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The escape rows tell a real scan from a naive one. In the escaped backslash row the string ends
// at the second quote, so the lists after it count and give 3; taking that quote as escaped would
// leave 1. In the stray brackets row a count allowed to fall to -5 would miss the two levels that
// follow.
TEST(JsonText, TheScanCountsNestingAndSkipsStrings) {
    struct Case {
        const char* name;
        std::string text;
        int depth;
    } cases[] = {
        {"empty", "", 0},
        {"a number", "12", 0},
        {"an empty list", "[]", 1},
        {"an object in a list", R"([{"a": 1}])", 2},
        {"siblings do not add up", R"({"a": [1], "b": {"c": []}})", 3},
        {"brackets inside a string", R"({"a": "[[[[{{{{"})", 1},
        {"an escaped quote keeps the string open", R"(["\"[[[["])", 1},
        {"an escaped backslash ends before the quote", R"(["\\", [[]]])", 3},
        {"a unicode escape", R"(["\u005b\u007b", []])", 2},
        {"stray closing brackets never go below zero", "]]]}}[[]]", 2},
        {"an unclosed text", "[[[[", 4},
        {"an unterminated string hides the rest", R"(["abc [[[[)", 1},
        {"mixed objects and lists", Nested(10, "{\"k\":[", "]}"), 20},
        {"a deep list", Nested(150000), 65},  // the scan stops just past the limit
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.name;
    // With a limit above the real depth the scan runs on and reports the true figure.
    EXPECT_EQ(JsonNestingDepth(Nested(150000), 1 << 30), 150000);
    // Past the limit the result is the limit plus one, here 3 + 1, whatever the real depth of ten.
    EXPECT_EQ(JsonNestingDepth(Nested(10), 3), 4);
}

TEST(JsonText, ParseJsonRefusesTextsNestedPastTheLimitAndNamesIt) {
    struct Case {
        const char* name;
        std::string text;
        bool parsed;
        const char* reasonHas;
    } cases[] = {
        {"at the limit", Nested(kJsonDepthLimit), true, ""},
        {"one past the limit", Nested(kJsonDepthLimit + 1), false, "deeper than 64 levels"},
        {"objects past the limit", "{\"a\":" + Nested(kJsonDepthLimit, "{\"b\":", "}") + "}", false, "deeper than 64 levels"},
        {"150,000 deep, 300 KB", R"({"a":)" + Nested(150000) + "}", false, "deeper than 64 levels"},
        {"not JSON", "<html>", false, "not valid JSON"},
        {"trailing text", "{} {}", false, "not valid JSON"},
    };
    // Refusal shows as a discarded value, not an exception. Both JSON types must agree on it, and
    // the second call also leaves out the reason.
    for (const Case& c : cases) {
        std::string why;
        nlohmann::json j = ParseJson<nlohmann::json>(c.text, &why);
        EXPECT_EQ(!j.is_discarded(), c.parsed) << c.name;
        EXPECT_NE(why.find(c.reasonHas), std::string::npos) << c.name << ": " << why;
        nlohmann::ordered_json o = ParseJson<nlohmann::ordered_json>(c.text);
        EXPECT_EQ(!o.is_discarded(), c.parsed) << c.name;
    }
    // Three levels against a limit of 2, with a null pointer for the reason.
    EXPECT_EQ(ParseJson<nlohmann::json>(Nested(3), nullptr, 2).is_discarded(), true) << "the limit can be given";
}

// The reason goes into log lines, so it never quotes the text: a secret from
// settings.json, a player's name, or a megabyte-long string.
TEST(JsonText, TheReasonNeverQuotesTheText) {
    // The texts fail in different ways: two end inside a string, one has a misspelt literal, and
    // one holds a well-formed number too large for a double.
    const std::string secrets[] = {
        R"({"cipher_passphrase": "hunter2-secret)",     // cut off inside a string
        R"({"PlayerName": "Anna Secret", "Level": tru})",  // a bad literal after a name
        R"({"n": 1e99999999999999, "k": "hunter2-secret"})",
        "[\"" + std::string(1 << 20, 'x') + "hunter2-secret",
    };
    for (const std::string& text : secrets) {
        std::string why;
        EXPECT_TRUE(ParseJson<nlohmann::json>(text, &why).is_discarded());
        EXPECT_EQ(why.find("hunter2"), std::string::npos) << why;
        EXPECT_EQ(why.find("Anna"), std::string::npos) << why;
        // The length bound catches what the word searches can't: an excerpt from the megabyte of
        // x's would contain neither marker.
        EXPECT_LT(why.size(), 300u) << why;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(why.rfind("not valid JSON", 0), 0u) << why;
    }
}

}  // namespace
}  // namespace reef

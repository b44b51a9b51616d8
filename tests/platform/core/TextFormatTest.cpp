/*
 * Pins down how values become text and how indexed placeholders are filled. ToText turns a single
 * value into text, Cat joins several, and Format puts them where a pattern says {0}, {1} and so
 * on; FormatIndexed does the same with texts that are ready made. A brace that does not form a
 * usable index is kept as plain text, without an error or a log line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/TextFormat.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// Floating values print with the fewest digits that identify them in their own type, so 0.1f gives
// 0.1 and not the longer digits it has as a double. The int64_t case is -(2^40), which does not
// fit in 32 bits, and a null C string becomes empty text.
TEST(TextFormat, NumbersPrintTheShortWayAndBooleansAsWords) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {text::ToText(3.0f), "3"},          {text::ToText(0.5f), "0.5"},      {text::ToText(3.7f), "3.7"},
        {text::ToText(3.7), "3.7"},         {text::ToText(-0.25), "-0.25"},   {text::ToText(100.0), "100"},
        {text::ToText(0.1f), "0.1"},        {text::ToText(1e20), "1e+20"},    {text::ToText(-7), "-7"},
        {text::ToText(42u), "42"},          {text::ToText(int64_t{-1} << 40), "-1099511627776"},
        {text::ToText(true), "True"},       {text::ToText(false), "False"},   {text::ToText('x'), "x"},
        {text::ToText(static_cast<const char*>(nullptr)), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TextFormat, CatJoinsMixedValues) {
    EXPECT_EQ(text::Cat("a", 1, ' ', 2.5f, std::string("b"), std::string_view("c"), false), "a1 2.5bcFalse");
    EXPECT_EQ(text::Cat(), "");
}

// An index may have several digits or leading zeros: {00} is index 0, and {10} takes the eleventh
// value instead of reading {1} and a stray 0. The same value may be used more than once.
TEST(TextFormat, IndexedPlaceholdersTakeTheValuesInAnyOrder) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {text::Format("{0}%", 90), "90%"},
        {text::Format("CurrentID Collect: {0} Index: {1}", "nemo", 0), "CurrentID Collect: nemo Index: 0"},
        {text::Format("{1} before {0}", "a", "b"), "b before a"},
        {text::Format("{0}{0}{0}", 7), "777"},
        {text::Format("{0} and {1}", 0.5f, true), "0.5 and True"},
        {text::Format("{0}", 3.0), "3"},
        {text::Format("no placeholders"), "no placeholders"},
        {text::Format(""), ""},
        {text::Format("{00} {01}", 'a', 'b'), "a b"},
        {text::Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
        // A value is not read as a pattern.
        {text::Format("{0}", "{1} {{ }"), "{1} {{ }"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// A placeholder is an opening brace, digits alone and a closing brace. So {{0}} with the value 1
// gives {1}: the inner {0} is replaced, the outer braces stay, and the result is not read again.
// An index too large for an integer stays as text like any other index past the values.
TEST(TextFormat, BadPlaceholdersAndOtherBracesStayAsTheyAre) {
    // Set up before the cases, because their Format calls run while the array is being built.
    test::LogCapture log;
    struct Case {
        std::string got, want;
    } cases[] = {
        // An index past the values, and the others are still replaced.
        {text::Format("{0} of {5}", "a"), "a of {5}"},
        {text::Format("{1}", "only one"), "{1}"},
        {text::Format("{0}"), "{0}"},
        {text::Format("{99999999999999999999} {0}", "x"), "{99999999999999999999} x"},
        // Not an index: names, empty braces, format specs, signs, spaces.
        {text::Format("{name} {0}", 1), "{name} 1"},
        {text::Format("{} {0}", 1), "{} 1"},
        {text::Format("{0:.2f}", 1.5), "{0:.2f}"},
        {text::Format("{-1} { 0} {0 }", 1), "{-1} { 0} {0 }"},
        // Unpaired and doubled braces are plain text, unlike in fmt's own syntax.
        {text::Format("{", 1), "{"},
        {text::Format("}", 1), "}"},
        {text::Format("{{0}}", 1), "{1}"},
        {text::Format("}{0}{", 2), "}2{"},
        {text::Format("{{}}", 1), "{{}}"},
        {text::Format("{\"a\": {0}}", 3), "{\"a\": 3}"},
        {text::Format("{0", 1), "{0"},
        {text::Format("{{0", 1), "{{0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(log.lines.empty()) << "patterns the formatter takes are no mistake to report";
}

TEST(TextFormat, FormatIndexedTakesPreparedTexts) {
    EXPECT_EQ(text::FormatIndexed("{0}-{1}", {"a", "b"}), "a-b");
    EXPECT_EQ(text::FormatIndexed("{2}", {"a", "b"}), "{2}");
    EXPECT_EQ(text::FormatIndexed("{0}", {}), "{0}");
    // The explicit lengths matter: built from the literal alone, both strings would stop at the
    // NUL, and text lost after it would go unnoticed.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(text::FormatIndexed("[{0}]", {withNul}), std::string("[a\0b]", 5));
}

}  // namespace
}  // namespace reef

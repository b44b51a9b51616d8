// The property every configuration table's reader must keep, whatever the text: it
// never crashes; a text that is not an object is refused with a reason; a text that
// reads gives a table whose written form reads back without a single fault and writes
// the same text again (reading is idempotent through the writer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataJson.h"

namespace reef::fuzz {

// Reads `text` like the game reads a delivered table (from the record's defaults);
// none when the text is not an object. Aborts when a property above breaks.
template <class Table>
std::optional<Table> ReadTable(std::string_view text) {
    Quiet();
    Table table;
    std::string error;
    std::vector<std::string> problems;
    JsonReadContext context{"fuzz", &problems, true, true};
    if (!FromJsonText(text, table, context, &error)) {
        FUZZ_CHECK(!error.empty());
        return std::nullopt;
    }
    const std::string written = ToJsonText(table);
    Table again;
    std::vector<std::string> againProblems;
    std::string againError;
    FUZZ_CHECK(FromJsonText(written, again, JsonReadContext{"fuzz-again", &againProblems, true, false}, &againError));
    FUZZ_CHECK(againProblems.empty());
    FUZZ_CHECK(ToJsonText(again) == written);
    // The pretty form the developer editor shows reads the same.
    Table pretty;
    FUZZ_CHECK(FromJsonText(ToJsonText(table, 2), pretty, JsonReadContext{"fuzz-pretty", nullptr, false, false}));
    FUZZ_CHECK(ToJsonText(pretty) == written);
    return table;
}

}  // namespace reef::fuzz

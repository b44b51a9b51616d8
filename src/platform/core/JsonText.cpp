/*
 * Measures how deeply a JSON text nests with one pass over its bytes, without building a tree, and
 * words the reasons for refusing a text so that they carry line and column but none of its
 * content.
 */
#include "platform/core/JsonText.h"

namespace reef {

int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Without the skip, an escaped quote would end the string early and brackets after it
            // would count. A backslash as the last byte just ends the loop.
            if (c == '\\') ++i;  // the escaped character, whatever it is, is part of the string
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAbove) return deepest;  // stopAbove + 1
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

std::string JsonTooDeepReason(int limit) {
    return "the text nests arrays and objects deeper than " + std::to_string(limit) + " levels (the limit); not read";
}

std::string JsonErrorWithoutText(std::string_view message) {
    // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error
    // while parsing value - invalid literal; last read: '<the text>'; expected ..."
    if (message.size() > 0 && message.front() == '[') {
        size_t close = message.find("] ");
        if (close != std::string_view::npos) message.remove_prefix(close + 2);
    }
    for (std::string_view quoting : {"; last read: '", " parsing '"}) {
        // The first match is the one to cut at, since the quoted text may itself hold the same
        // words. Everything after it goes too, including what the parser expected.
        size_t at = message.find(quoting);
        if (at != std::string_view::npos) message = message.substr(0, at);
    }
    constexpr size_t kMax = 200;
    std::string out = "not valid JSON: ";
    out += message.substr(0, kMax);
    if (message.size() > kMax) out += "...";
    return out;
}

}  // namespace reef
